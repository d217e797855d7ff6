// The general code tables shared by the NF-e, the CF-e and the services.
#include "fiscal/common/conversao/Conversao.h"

#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::common {
namespace {

using TI = TpcnTipoImpressao;
// The first row doubles as the answer for unknown text: "9" has no row, so it reads as
// tiSemGeracao with ok false. Reordering rows would change that fallback.
constexpr TLinhaConversao<TI> kTipoImpressao[] = {
    {"0", TI::tiSemGeracao}, {"1", TI::tiRetrato}, {"2", TI::tiPaisagem},
    {"3", TI::tiSimplificado}, {"4", TI::tiNFCe}, {"5", TI::tiMsgEletronica},
};

using TE = TpcnTipoEmissao;
// Codes run one ahead of the member ordinals (teNormal is ordinal 0 and writes "1", teOffLine is
// ordinal 8 and writes "9"), so a code must go through this table and not through a cast.
constexpr TLinhaConversao<TE> kTipoEmissao[] = {
    {"1", TE::teNormal}, {"2", TE::teContingencia}, {"3", TE::teSCAN}, {"4", TE::teDPEC}, {"5", TE::teFSDA},
    {"6", TE::teSVCAN}, {"7", TE::teSVCRS}, {"8", TE::teSVCSP}, {"9", TE::teOffLine},
};

using TA = TpcnTipoAmbiente;
// Unknown text still comes back as taProducao, with ok false, so a caller has to check ok before
// acting on the environment.
constexpr TLinhaConversao<TA> kTipoAmbiente[] = {{"1", TA::taProducao}, {"2", TA::taHomologacao}};

using PE = TpcnProcessoEmissao;
constexpr TLinhaConversao<PE> kProcessoEmissao[] = {
    {"0", PE::peAplicativoContribuinte}, {"1", PE::peAvulsaFisco},
    {"2", PE::peAvulsaContribuinte}, {"3", PE::peContribuinteAplicativoFisco},
};

using OM = TpcnOrigemMercadoria;
// The oeVazio row stands last so that oeNacional stays in the first row as the fallback: "X" reads
// as oeNacional with ok false.
constexpr TLinhaConversao<OM> kOrigemMercadoria[] = {
    {"0", OM::oeNacional},
    {"1", OM::oeEstrangeiraImportacaoDireta},
    {"2", OM::oeEstrangeiraAdquiridaBrasil},
    {"3", OM::oeNacionalConteudoImportacaoSuperior40},
    {"4", OM::oeNacionalProcessosBasicos},
    {"5", OM::oeNacionalConteudoImportacaoInferiorIgual40},
    {"6", OM::oeEstrangeiraImportacaoDiretaSemSimilar},
    {"7", OM::oeEstrangeiraAdquiridaBrasilSemSimilar},
    {"8", OM::oeNacionalConteudoImportacaoSuperior70},
    {"9", OM::oeReservadoParaUsoFuturo},
    {"", OM::oeVazio},
};

// "0" is the older code of the normal regime; "3" is the one written today.
using RT = TpcnRegTrib;
// Row order settles the written code, because the writer keeps the last row holding the value: for
// RTRegimeNormal it meets "0", then "3", and returns "3". Swapping those two rows would make it
// write "0". "2" has no row and falls back to RTRegimeNormal with ok false.
constexpr TLinhaConversao<RT> kRegTrib[] = {
    {"0", RT::RTRegimeNormal}, {"1", RT::RTSimplesNacional}, {"3", RT::RTRegimeNormal},
};

using RI = TpcnRegTribISSQN;
constexpr TLinhaConversao<RI> kRegTribISSQN[] = {
    {"0", RI::RTISSNenhum}, {"1", RI::RTISSMicroempresaMunicipal}, {"2", RI::RTISSEstimativa},
    {"3", RI::RTISSSociedadeProfissionais}, {"4", RI::RTISSCooperativa}, {"5", RI::RTISSMEI},
    {"6", RI::RTISSMEEPP},
};

// Reading ignores letter case, so "s" gives irSim, while writing always gives the capital letter
// held here.
constexpr TLinhaConversao<TpcnindRatISSQN> kIndRatISSQN[] = {
    {"S", TpcnindRatISSQN::irSim}, {"N", TpcnindRatISSQN::irNao},
};

constexpr TLinhaConversao<TpcnindRegra> kIndRegra[] = {
    {"A", TpcnindRegra::irArredondamento}, {"T", TpcnindRegra::irTruncamento},
};

using MP = TpcnCodigoMP;
// Codes are compared whole, without trimming or zero padding: "1" does not match "01" and yields
// mpDinheiro with ok false, as does the absent "14". The numbering has gaps, so the ordinal cannot
// stand in for the code. These 16 rows get an index of 64 places, the power of two at or above 2 *
// 16 + 2.
constexpr TLinhaConversao<MP> kCodigoMP[] = {
    {"01", MP::mpDinheiro}, {"02", MP::mpCheque}, {"03", MP::mpCartaodeCredito},
    {"04", MP::mpCartaodeDebito}, {"05", MP::mpCreditoLoja}, {"10", MP::mpValeAlimentacao},
    {"11", MP::mpValeRefeicao}, {"12", MP::mpValePresente}, {"13", MP::mpValeCombustivel},
    {"15", MP::mpBoletoBancario}, {"16", MP::mpDepositoBancario}, {"17", MP::mpPagamentoInstantaneo},
    {"18", MP::mpTransfBancario}, {"19", MP::mpProgramaFidelidade}, {"90", MP::mpSemPagamento},
    {"99", MP::mpOutros},
};

constexpr TLinhaConversao<TpcnindIEDest> kIndIEDest[] = {
    {"1", TpcnindIEDest::inContribuinte}, {"2", TpcnindIEDest::inIsento}, {"9", TpcnindIEDest::inNaoContribuinte},
};

// "No" is "2" here, unlike kIndicadorEx, where it is "0". A "0" read through this table has no row
// and returns iiSim with ok false.
constexpr TLinhaConversao<TpcnindIncentivo> kIndIncentivo[] = {
    {"1", TpcnindIncentivo::iiSim}, {"2", TpcnindIncentivo::iiNao},
};

using SD = TSituacaoDFe;
// Only a reader uses this table; there is no writer for the situation.
constexpr TLinhaConversao<SD> kSituacaoDFe[] = {
    {"1", SD::snAutorizado}, {"2", SD::snDenegado}, {"3", SD::snCancelado}, {"4", SD::snEncerrado},
};

using MC = TpcteModal;
constexpr TLinhaConversao<MC> kModalCTe[] = {
    {"01", MC::mdRodoviario}, {"02", MC::mdAereo}, {"03", MC::mdAquaviario},
    {"04", MC::mdFerroviario}, {"05", MC::mdDutoviario}, {"06", MC::mdMultimodal},
};

using TP = TtpIntegra;
// tiNaoInformado is also the fallback, so "3" returns it too, and only ok being false marks the
// text as unknown.
constexpr TLinhaConversao<TP> kTpIntegra[] = {
    {"", TP::tiNaoInformado}, {"1", TP::tiPagIntegrado}, {"2", TP::tiPagNaoIntegrado},
};

using IE = TIndicadorEx;
// Rows follow the member order but the codes do not follow the ordinals: tieNao is ordinal 2 and
// writes "0".
constexpr TLinhaConversao<IE> kIndicadorEx[] = {{"", IE::tieNenhum}, {"1", IE::tieSim}, {"0", IE::tieNao}};

constexpr TLinhaConversao<TpcnTipoNFe> kTipoNFe[] = {{"0", TpcnTipoNFe::tnEntrada}, {"1", TpcnTipoNFe::tnSaida}};

}  // namespace

// The writers scan the whole table at run time; a value cast from outside the enumeration matches
// no row and gives the empty text.
std::string TipoImpressaoParaTexto(TI valor) { return EnumeradoParaTexto(valor, kTipoImpressao); }
// Passing the table as a template argument selects the overload with an index built at compile
// time, which needs a constexpr table. Every call overwrites ok, with true as well as false, so it
// must be checked before the next read reuses the same variable.
TI TextoParaTipoImpressao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoImpressao>(ok, texto); }

std::string TipoEmissaoParaTexto(TE valor) { return EnumeradoParaTexto(valor, kTipoEmissao); }
TE TextoParaTipoEmissao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoEmissao>(ok, texto); }

std::string TipoAmbienteParaTexto(TA valor) { return EnumeradoParaTexto(valor, kTipoAmbiente); }
TA TextoParaTipoAmbiente(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoAmbiente>(ok, texto); }

std::string ProcessoEmissaoParaTexto(PE valor) { return EnumeradoParaTexto(valor, kProcessoEmissao); }
PE TextoParaProcessoEmissao(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kProcessoEmissao>(ok, texto);
}

std::string OrigemMercadoriaParaTexto(OM valor) { return EnumeradoParaTexto(valor, kOrigemMercadoria); }
OM TextoParaOrigemMercadoria(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kOrigemMercadoria>(ok, texto);
}

std::string RegTribParaTexto(RT valor) { return EnumeradoParaTexto(valor, kRegTrib); }
RT TextoParaRegTrib(bool& ok, std::string_view texto) { return TextoParaEnumerado<kRegTrib>(ok, texto); }

std::string RegTribISSQNParaTexto(RI valor) { return EnumeradoParaTexto(valor, kRegTribISSQN); }
RI TextoParaRegTribISSQN(bool& ok, std::string_view texto) { return TextoParaEnumerado<kRegTribISSQN>(ok, texto); }

std::string IndRatISSQNParaTexto(TpcnindRatISSQN valor) { return EnumeradoParaTexto(valor, kIndRatISSQN); }
TpcnindRatISSQN TextoParaIndRatISSQN(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kIndRatISSQN>(ok, texto);
}

std::string IndRegraParaTexto(TpcnindRegra valor) { return EnumeradoParaTexto(valor, kIndRegra); }
TpcnindRegra TextoParaIndRegra(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndRegra>(ok, texto); }

std::string CodigoMPParaTexto(MP valor) { return EnumeradoParaTexto(valor, kCodigoMP); }
// The lookup key packs the length in the low byte and the characters above it: "01" becomes
// 0x313002, so "1" and "01" can never share a key.
MP TextoParaCodigoMP(bool& ok, std::string_view texto) { return TextoParaEnumerado<kCodigoMP>(ok, texto); }

std::string IndIEDestParaTexto(TpcnindIEDest valor) { return EnumeradoParaTexto(valor, kIndIEDest); }
TpcnindIEDest TextoParaIndIEDest(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndIEDest>(ok, texto); }

std::string IndIncentivoParaTexto(TpcnindIncentivo valor) { return EnumeradoParaTexto(valor, kIndIncentivo); }
TpcnindIncentivo TextoParaIndIncentivo(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kIndIncentivo>(ok, texto);
}

// Text longer than seven characters gets no key and is answered at once as unknown: snAutorizado
// with ok false.
SD TextoParaSituacaoDFe(bool& ok, std::string_view texto) { return TextoParaEnumerado<kSituacaoDFe>(ok, texto); }

MC TextoParaModalCTe(bool& ok, std::string_view texto) { return TextoParaEnumerado<kModalCTe>(ok, texto); }

std::string TpIntegraParaTexto(TP valor) { return EnumeradoParaTexto(valor, kTpIntegra); }
TP TextoParaTpIntegra(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTpIntegra>(ok, texto); }

std::string IndicadorExParaTexto(IE valor) { return EnumeradoParaTexto(valor, kIndicadorEx); }
IE TextoParaIndicadorEx(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndicadorEx>(ok, texto); }

std::string TipoNFeParaTexto(TpcnTipoNFe valor) { return EnumeradoParaTexto(valor, kTipoNFe); }
// Text other than "0" or "1" returns tnEntrada with ok false, so the value alone does not prove an
// entry document.
TpcnTipoNFe TextoParaTipoNFe(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoNFe>(ok, texto); }

}  // namespace quorlen::common
