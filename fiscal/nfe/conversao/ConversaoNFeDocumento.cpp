// The NF-e codes of the document as a whole, its parties, its model and layout
// version, and of the event and service messages.
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;

using IP = TpcnIndicadorPagamento;
// clang-format off
constexpr TLinhaConversao<IP> kIndicadorPagamento[] = {
    {"0", IP::ipVista}, {"1", IP::ipPrazo}, {"2", IP::ipOutras}, {"", IP::ipNenhum},
};
// clang-format on

using FN = TpcnFinalidadeNFe;
// clang-format off
constexpr TLinhaConversao<FN> kFinalidadeNFe[] = {
    {"1", FN::fnNormal}, {"2", FN::fnComplementar}, {"3", FN::fnAjuste}, {"4", FN::fnDevolucao},
};
// clang-format on

using DO = TpcnDestinoOperacao;
// clang-format off
constexpr TLinhaConversao<DO> kDestinoOperacao[] = {
    {"1", DO::doInterna}, {"2", DO::doInterestadual}, {"3", DO::doExterior},
};
// clang-format on

using CF = TpcnConsumidorFinal;
constexpr TLinhaConversao<CF> kConsumidorFinal[] = {{"0", CF::cfNao}, {"1", CF::cfConsumidorFinal}};

using PC = TpcnPresencaComprador;
// clang-format off
constexpr TLinhaConversao<PC> kPresencaComprador[] = {
    {"0", PC::pcNao}, {"1", PC::pcPresencial}, {"2", PC::pcInternet}, {"3", PC::pcTeleatendimento},
    {"4", PC::pcEntregaDomicilio}, {"5", PC::pcPresencialForaEstabelecimento}, {"9", PC::pcOutros},
};
// clang-format on

using II = TindIntermed;
// clang-format off
constexpr TLinhaConversao<II> kIndIntermed[] = {
    {"", II::iiSemOperacao}, {"0", II::iiOperacaoSemIntermediador}, {"1", II::iiOperacaoComIntermediador},
};
// clang-format on

// The normal regime stands twice: documents that leave CRT out read as normal
// regime, and it is written with its own code "3".
using CRT = TpcnCRT;
// clang-format off
constexpr TLinhaConversao<CRT> kCRT[] = {
    {"", CRT::crtRegimeNormal}, {"1", CRT::crtSimplesNacional}, {"2", CRT::crtSimplesExcessoReceita},
    {"3", CRT::crtRegimeNormal}, {"4", CRT::crtMEI},
};
// clang-format on

using EM = TpcnECFModRef;
// clang-format off
constexpr TLinhaConversao<EM> kECFModRef[] = {
    {"", EM::ECFModRefVazio}, {"2B", EM::ECFModRef2B}, {"2C", EM::ECFModRef2C}, {"2D", EM::ECFModRef2D},
};
// clang-format on

using MD = TpcnModeloDF;
// The model code is looked up here in both directions, while the short name used in
// ModeloDFParaSigla is chosen apart from the table, so a new model needs a change in both places.
constexpr TLinhaConversao<MD> kModeloDF[] = {{"55", MD::moNFe}, {"65", MD::moNFCe}};

using VD = TpcnVersaoDF;
// clang-format off
constexpr TLinhaConversao<VD> kVersaoDF[] = {
    {"2.00", VD::ve200}, {"3.00", VD::ve300}, {"3.10", VD::ve310}, {"4.00", VD::ve400},
};
// clang-format on

using VQ = TpcnVersaoQrCode;
// These texts are whole numbers without decimals, unlike the "4.00" style of kVersaoDF.
// VersaoQrCodeParaNumero repeats the same three versions as numbers and must be kept in step.
constexpr TLinhaConversao<VQ> kVersaoQrCode[] = {{"0", VQ::veqr000}, {"1", VQ::veqr100}, {"2", VQ::veqr200}};

using TA = TpcnTipoAutor;
// clang-format off
constexpr TLinhaConversao<TA> kTipoAutor[] = {
    {"1", TA::taEmpresaEmitente}, {"2", TA::taEmpresaDestinataria}, {"3", TA::taEmpresa},
    {"5", TA::taFisco}, {"6", TA::taRFB}, {"9", TA::taOutros},
};
// clang-format on

using AU = TAutorizacao;
// clang-format off
constexpr TLinhaConversao<AU> kAutorizacao[] = {
    {"0", AU::taNaoPermite}, {"1", AU::taPermite}, {"", AU::taNaoInformar},
};
// clang-format on

using TM = TtpMotivo;
// clang-format off
constexpr TLinhaConversao<TM> kTpMotivo[] = {
    {"1", TM::tmNaoEncontrado}, {"2", TM::tmRecusa}, {"3", TM::tmInexistente}, {"4", TM::tmOutro},
};
// clang-format on

using IO = TpcnIndOperacao;
// clang-format off
constexpr TLinhaConversao<IO> kIndOperacao[] = {
    {"1", IO::ioConsultaCSC}, {"2", IO::ioNovoCSC}, {"3", IO::ioRevogaCSC},
};
// clang-format on

}  // namespace

using common::EnumeradoParaTexto;
using common::TextoParaEnumerado;

// ipNenhum has a row with empty text, so "no indicator" is a listed value here and not a failed
// lookup.
std::string IndicadorPagamentoParaTexto(IP valor) { return EnumeradoParaTexto(valor, kIndicadorPagamento); }
// The table goes in as a template argument, so it has to stay a constexpr array with static
// storage; an ordinary local array would not compile here. The writing direction takes the same
// table as a plain argument.
IP TextoParaIndicadorPagamento(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kIndicadorPagamento>(ok, texto);
}

std::string FinalidadeNFeParaTexto(FN valor) { return EnumeradoParaTexto(valor, kFinalidadeNFe); }
FN TextoParaFinalidadeNFe(bool& ok, std::string_view texto) { return TextoParaEnumerado<kFinalidadeNFe>(ok, texto); }

std::string DestinoOperacaoParaTexto(DO valor) { return EnumeradoParaTexto(valor, kDestinoOperacao); }
// There is no row for empty text, so a document without this code has no member of its own. Only
// ok can tell that case from a real "1".
DO TextoParaDestinoOperacao(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kDestinoOperacao>(ok, texto);
}

std::string ConsumidorFinalParaTexto(CF valor) { return EnumeradoParaTexto(valor, kConsumidorFinal); }
CF TextoParaConsumidorFinal(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kConsumidorFinal>(ok, texto);
}

// The codes jump from "5" to "9", so the text has to come from the row; the position of pcOutros,
// the seventh row, is not its code.
std::string PresencaCompradorParaTexto(PC valor) { return EnumeradoParaTexto(valor, kPresencaComprador); }
PC TextoParaPresencaComprador(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kPresencaComprador>(ok, texto);
}

// iiSemOperacao is written as empty text, which keeps "not stated" apart from the explicit "0" of
// an operation without intermediary.
std::string indIntermedParaTexto(II valor) { return EnumeradoParaTexto(valor, kIndIntermed); }
II TextoParaindIntermed(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndIntermed>(ok, texto); }

// Reading and writing are not exact inverses here: empty text reads as crtRegimeNormal, which is
// then written as "3". A document that left the code out therefore gains it when written again.
std::string CRTParaTexto(CRT valor) { return EnumeradoParaTexto(valor, kCRT); }
CRT TextoParaCRT(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCRT>(ok, texto); }

std::string ECFModRefParaTexto(EM valor) { return EnumeradoParaTexto(valor, kECFModRef); }
EM TextoParaECFModRef(bool& ok, std::string_view texto) { return TextoParaEnumerado<kECFModRef>(ok, texto); }

// moNFe gives "55" and moNFCe gives "65". Use ModeloDFParaSigla where the letters are wanted
// instead of the number.
std::string ModeloDFParaTexto(MD valor) { return EnumeradoParaTexto(valor, kModeloDF); }
MD TextoParaModeloDF(bool& ok, std::string_view texto) { return TextoParaEnumerado<kModeloDF>(ok, texto); }

// The text keeps two decimals, so ve310 gives "3.10". Formatting the result of VersaoDFParaNumero
// would give 3.1 and lose the final zero. The way back goes through NumeroParaVersaoDF, not
// through this table.
std::string VersaoDFParaTexto(VD valor) { return EnumeradoParaTexto(valor, kVersaoDF); }

std::string VersaoQrCodeParaTexto(VQ valor) { return EnumeradoParaTexto(valor, kVersaoQrCode); }

// Codes "4", "7" and "8" have no row, so a member must not be turned into its code by counting.
std::string TipoAutorParaTexto(TA valor) { return EnumeradoParaTexto(valor, kTipoAutor); }
TA TextoParaTipoAutor(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoAutor>(ok, texto); }

std::string AutorizacaoParaTexto(AU valor) { return EnumeradoParaTexto(valor, kAutorizacao); }
// Empty text has its own member, taNaoInformar, and must not be merged with "0", which is an
// explicit refusal by taNaoPermite.
AU TextoParaAutorizacao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kAutorizacao>(ok, texto); }

std::string tpMotivoParaTexto(TM valor) { return EnumeradoParaTexto(valor, kTpMotivo); }
TM TextoParatpMotivo(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTpMotivo>(ok, texto); }

std::string IndOperacaoParaTexto(IO valor) { return EnumeradoParaTexto(valor, kIndOperacao); }
IO TextoParaIndOperacao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndOperacao>(ok, texto); }

// Only moNFCe is tested, so every other value, including one outside the enumeration, gives "NFe".
std::string ModeloDFParaSigla(MD valor) { return valor == MD::moNFCe ? "NFCe" : "NFe"; }

// The results are the lower bounds that NumeroParaVersaoDF compares with, so each of the four
// versions survives the trip to a number and back: ve310 gives 3.1, which is not below 3.1 but is
// below 4, and so reads as ve310 again.
double VersaoDFParaNumero(VD valor) {
    switch (valor) {
        case VD::ve200:
            return 2;
        case VD::ve300:
            return 3;
        case VD::ve310:
            return 3.1;
        case VD::ve400:
            return 4;
    }
    // Reached only by a value that is none of the four members. The switch has no default, so a
    // compiler that warns about unhandled members can point out a new version left out above. Note
    // that 0 passed to NumeroParaVersaoDF reads as ve200.
    return 0;
}

TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero) {
    // No number is refused: each falls into one of the bands below, so ok says nothing about
    // whether the version exists. For example, 1 reads as ve200, 3.05 as ve300, 3.5 as ve310 and 5
    // as ve400.
    ok = true;
    // 3.1 read from "3.10" is the double nearest to 3.1, which lies above the
    // decimal 3.1; it must count as 3.10, and in double arithmetic it does.
    if (numero < 3) return VD::ve200;
    // The tests must stay in ascending order, since each relies on the ones before it for its
    // lower bound. The number must also have been a double all along: 3.1 kept in a float is about
    // 3.0999999, which would stop here and read as ve300.
    if (numero < 3.1) return VD::ve300;
    if (numero < 4) return VD::ve310;
    // Everything from 4 upwards ends here, so a later layout version would read as ve400 until it
    // gets a band of its own.
    return VD::ve400;
}

// Gives the QR Code version as a number for comparisons: veqr100 becomes 1 and veqr200 becomes 2.
double VersaoQrCodeParaNumero(VQ valor) {
    switch (valor) {
        case VQ::veqr100:
            return 1;
        case VQ::veqr200:
            return 2;
        // Listed although it only leaves the switch, so that all three members are handled by
        // name. Its result is the 0 at the end, which is also what a value outside the enumeration
        // gives, so 0 alone does not prove veqr000.
        case VQ::veqr000:
            break;
    }
    return 0;
}

}  // namespace quorlen::nfe
