// The NF-e codes of the item taxes and of the referenced processes.
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;

using DB = TpcnDeterminacaoBaseIcms;
// clang-format off
constexpr TLinhaConversao<DB> kDeterminacaoBaseIcms[] = {
    {"0", DB::dbiMargemValorAgregado}, {"1", DB::dbiPauta}, {"2", DB::dbiPrecoTabelado},
    {"3", DB::dbiValorOperacao}, {"", DB::dbiNenhum},
};
// clang-format on

using DS = TpcnDeterminacaoBaseIcmsST;
// clang-format off
constexpr TLinhaConversao<DS> kDeterminacaoBaseIcmsST[] = {
    {"0", DS::dbisPrecoTabelado}, {"1", DS::dbisListaNegativa}, {"2", DS::dbisListaPositiva},
    {"3", DS::dbisListaNeutra}, {"4", DS::dbisMargemValorAgregado}, {"5", DS::dbisPauta},
    {"6", DS::dbisValordaOperacao}, {"", DS::dbisNenhum},
};
// clang-format on

using MD = TpcnMotivoDesoneracaoICMS;
// clang-format off
constexpr TLinhaConversao<MD> kMotivoDesoneracaoICMS[] = {
    {"1", MD::mdiTaxi}, {"2", MD::mdiDeficienteFisico}, {"3", MD::mdiProdutorAgropecuario},
    {"4", MD::mdiFrotistaLocadora}, {"5", MD::mdiDiplomaticoConsular}, {"6", MD::mdiAmazoniaLivreComercio},
    {"7", MD::mdiSuframa}, {"8", MD::mdiVendaOrgaosPublicos}, {"9", MD::mdiOutros},
    {"10", MD::mdiDeficienteCondutor}, {"11", MD::mdiDeficienteNaoCondutor}, {"12", MD::mdiOrgaoFomento},
    {"16", MD::mdiOlimpiadaRio2016}, {"90", MD::mdiSolicitadoFisco}, {"", MD::mdiNenhum},
};
// clang-format on

using IPI = TpcnCstIpi;
// The rows are not in numeric order: "49", "50" and "99" come before "01". The codes are two
// characters long and the leading zero is part of the text, so ipi01 is written "01" and not "1".
constexpr TLinhaConversao<IPI> kCstIpi[] = {
    {"00", IPI::ipi00}, {"49", IPI::ipi49}, {"50", IPI::ipi50}, {"99", IPI::ipi99}, {"01", IPI::ipi01},
    {"02", IPI::ipi02}, {"03", IPI::ipi03}, {"04", IPI::ipi04}, {"05", IPI::ipi05}, {"51", IPI::ipi51},
    {"52", IPI::ipi52}, {"53", IPI::ipi53}, {"54", IPI::ipi54}, {"55", IPI::ipi55},
};

// The first row is "does not enter the total", so that is what an unknown
// code reads as, though new products enter the total.
using IT = TpcnIndicadorTotal;
constexpr TLinhaConversao<IT> kIndicadorTotal[] = {{"0", IT::itNaoSomaTotalNFe}, {"1", IT::itSomaTotalNFe}};

using ST = TpcnISSQNcSitTrib;
// clang-format off
constexpr TLinhaConversao<ST> kISSQNcSitTrib[] = {
    {"", ST::ISSQNcSitTribVazio}, {"N", ST::ISSQNcSitTribNORMAL}, {"R", ST::ISSQNcSitTribRETIDA},
    {"S", ST::ISSQNcSitTribSUBSTITUTA}, {"I", ST::ISSQNcSitTribISENTA},
};
// clang-format on

using IS = TpcnindISS;
// clang-format off
constexpr TLinhaConversao<IS> kIndISS[] = {
    {"1", IS::iiExigivel}, {"2", IS::iiNaoIncidencia}, {"3", IS::iiIsencao}, {"4", IS::iiExportacao},
    {"5", IS::iiImunidade}, {"6", IS::iiExigSuspDecisaoJudicial}, {"7", IS::iiExigSuspProcessoAdm},
};
// clang-format on

using SP = TIndSomaPISST;
// clang-format off
constexpr TLinhaConversao<SP> kIndSomaPISST[] = {
    {"", SP::ispNenhum}, {"0", SP::ispPISSTNaoCompoe}, {"1", SP::ispPISSTCompoe},
};
// clang-format on

using SC = TIndSomaCOFINSST;
// clang-format off
constexpr TLinhaConversao<SC> kIndSomaCOFINSST[] = {
    {"", SC::iscNenhum}, {"0", SC::iscCOFINSSTNaoCompoe}, {"1", SC::iscCOFINSSTCompoe},
};
// clang-format on

using MR = TmotRedAdRem;
// Only "1" and "9" exist and empty text has no row, so a caller must decide for itself whether the
// reason is present before it converts.
constexpr TLinhaConversao<MR> kMotRedAdRem[] = {{"1", MR::motTranspColetivo}, {"9", MR::motOutros}};

using PR = TpcnIndicadorProcesso;
// clang-format off
constexpr TLinhaConversao<PR> kIndicadorProcesso[] = {
    {"0", PR::ipSEFAZ}, {"1", PR::ipJusticaFederal}, {"2", PR::ipJusticaEstadual},
    {"3", PR::ipSecexRFB}, {"4", PR::ipCONFAZ}, {"9", PR::ipOutros},
};
// clang-format on

// clang-format off
constexpr TLinhaConversao<PR> kDescricaoIndicadorProcesso[] = {
    {"SEFAZ", PR::ipSEFAZ}, {"JUSTIÇA FEDERAL", PR::ipJusticaFederal}, {"JUSTIÇA ESTADUAL", PR::ipJusticaEstadual},
    {"SECEX / RFB", PR::ipSecexRFB}, {"CONFAZ", PR::ipCONFAZ}, {"OUTROS", PR::ipOutros},
};
// clang-format on

using AT = TtpAto;
// clang-format off
constexpr TLinhaConversao<AT> kTpAto[] = {
    {"", AT::taNenhum}, {"08", AT::taTermoAcordo}, {"10", AT::taRegimeEspecial},
    {"12", AT::taAutorizacaoEspecifica}, {"14", AT::taAjusteSNIEF}, {"15", AT::taConvenioICMS},
};
// clang-format on

}  // namespace

using common::EnumeradoParaTexto;
using common::TextoParaEnumerado;

// These codes must not be mixed with those of kDeterminacaoBaseIcmsST, though both describe how a
// tax base is set. The added-value margin is "0" here and "4" there, and the fixed "pauta" value
// is "1" here and "5" there.
std::string DeterminacaoBaseIcmsParaTexto(DB valor) { return EnumeradoParaTexto(valor, kDeterminacaoBaseIcms); }
DB TextoParaDeterminacaoBaseIcms(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kDeterminacaoBaseIcms>(ok, texto);
}

std::string DeterminacaoBaseIcmsSTParaTexto(DS valor) { return EnumeradoParaTexto(valor, kDeterminacaoBaseIcmsST); }
// "0" means a listed price in this table but the added-value margin in the one for the plain ICMS,
// so the reader has to be picked by the field the text came from. Empty text reads as dbisNenhum.
DS TextoParaDeterminacaoBaseIcmsST(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kDeterminacaoBaseIcmsST>(ok, texto);
}

// The codes run from "1" to "12", then jump to "16" and "90", and they are written without a
// leading zero. mdiNenhum gives empty text. The alias MD names another type in
// ConversaoNFeDocumento.cpp; the unnamed namespaces keep the two apart as long as the files are
// compiled separately.
std::string MotivoDesoneracaoICMSParaTexto(MD valor) { return EnumeradoParaTexto(valor, kMotivoDesoneracaoICMS); }
MD TextoParaMotivoDesoneracaoICMS(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kMotivoDesoneracaoICMS>(ok, texto);
}

std::string CstIpiParaTexto(IPI valor) { return EnumeradoParaTexto(valor, kCstIpi); }
IPI TextoParaCstIpi(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCstIpi>(ok, texto); }

std::string IndicadorTotalParaTexto(IT valor) { return EnumeradoParaTexto(valor, kIndicadorTotal); }
// An unknown code and a real "0" give the same member, itNaoSomaTotalNFe. The value alone cannot
// tell them apart, so look at ok before letting it keep an item out of the total.
IT TextoParaIndicadorTotal(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndicadorTotal>(ok, texto); }

// The codes are letters, not digits, and ISSQNcSitTribVazio stands for a situation that is not
// stated and is written as empty text.
std::string ISSQNcSitTribParaTexto(ST valor) { return EnumeradoParaTexto(valor, kISSQNcSitTrib); }
ST TextoParaISSQNcSitTrib(bool& ok, std::string_view texto) { return TextoParaEnumerado<kISSQNcSitTrib>(ok, texto); }

// The seven codes have no row for empty text, so unlike the ISSQN situation above there is no
// member for "not stated".
std::string indISSParaTexto(IS valor) { return EnumeradoParaTexto(valor, kIndISS); }
IS TextoParaindISS(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndISS>(ok, texto); }

// Three states are kept apart: empty text for not stated, "0" for an ST amount that does not count
// and "1" for one that does. Reducing this to a bool would turn an absent indicator into an
// explicit "0".
std::string IndSomaPISSTParaTexto(SP valor) { return EnumeradoParaTexto(valor, kIndSomaPISST); }
SP TextoParaIndSomaPISST(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndSomaPISST>(ok, texto); }

// The COFINS counterpart of the PIS conversion above uses the same three texts but a separate
// enumeration, so a change to one table has to be weighed for the other too.
std::string IndSomaCOFINSSTParaTexto(SC valor) { return EnumeradoParaTexto(valor, kIndSomaCOFINSST); }
SC TextoParaIndSomaCOFINSST(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kIndSomaCOFINSST>(ok, texto);
}

std::string motRedAdRemParaTexto(MR valor) { return EnumeradoParaTexto(valor, kMotRedAdRem); }
MR TextoParamotRedAdRem(bool& ok, std::string_view texto) { return TextoParaEnumerado<kMotRedAdRem>(ok, texto); }

// The code here and the wording in IndicadorProcessoParaDescricao come from two tables over the
// same members. A new member needs a row in both. The codes go from "4" straight to "9" for
// ipOutros.
std::string IndicadorProcessoParaTexto(PR valor) { return EnumeradoParaTexto(valor, kIndicadorProcesso); }
PR TextoParaIndicadorProcesso(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kIndicadorProcesso>(ok, texto);
}

// This wording is for display, and there is no conversion back from it: ipSecexRFB gives "SECEX /
// RFB", while the code for the document is "3". Two of the texts hold "Ç", which lies outside
// ASCII, so their bytes depend on the encoding and may outnumber their characters.
std::string IndicadorProcessoParaDescricao(PR valor) { return EnumeradoParaTexto(valor, kDescricaoIndicadorProcesso); }

// The codes are two characters with the leading zero kept, so taTermoAcordo is written "08". They
// skip "09", "11" and "13", and taNenhum is written as empty text.
std::string tpAtoParaTexto(AT valor) { return EnumeradoParaTexto(valor, kTpAto); }
AT TextoParatpAto(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTpAto>(ok, texto); }

}  // namespace quorlen::nfe
