#pragma once
// The enumerations that the NF-e, the CF-e and the NF-e component share, each
// with its pair of converters to and from its XML code, and the state (UF)
// table. Every pair runs its table through the engine of ConversaoEngine.h:
// readers (TextoPara...) answer the value and set ok; writers (...ParaTexto)
// answer the code, the empty text for a value without a row.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlen::common {

enum class TpcnTipoImpressao { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };

enum class TpcnTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };

enum class TpcnTipoAmbiente { taProducao, taHomologacao };

enum class TpcnProcessoEmissao {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};

enum class TpcnOrigemMercadoria {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70,
    oeReservadoParaUsoFuturo,
    oeVazio
};

enum class TpcnCSTIcms {
    cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstPart10, cstPart90, cstRep41, cstVazio, cstICMSOutraUF, cstICMSSN, cstRep60,
    cst02, cst15, cst53, cst61, cst01, cst12, cst13, cst14, cst21, cst72, cst73, cst74
};

enum class TpcnCSOSNIcms {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};

enum class TpcnCstPis {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09,
    pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56,
    pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67,
    pis70, pis71, pis72, pis73, pis74, pis75,
    pis98, pis99
};

enum class TpcnCstCofins {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09,
    cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56,
    cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67,
    cof70, cof71, cof72, cof73, cof74, cof75,
    cof98, cof99
};

enum class TpcnRegTrib { RTSimplesNacional, RTRegimeNormal };

enum class TpcnRegTribISSQN {
    RTISSNenhum,
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP
};

enum class TpcnindRatISSQN { irSim, irNao };

enum class TpcnindRegra { irArredondamento, irTruncamento };

enum class TpcnCodigoMP {
    mpDinheiro, mpCheque, mpCartaodeCredito, mpCartaodeDebito, mpCreditoLoja, mpValeAlimentacao, mpValeRefeicao,
    mpValePresente, mpValeCombustivel, mpBoletoBancario, mpDepositoBancario, mpPagamentoInstantaneo,
    mpTransfBancario, mpProgramaFidelidade, mpSemPagamento, mpOutros
};

enum class TpcnindIEDest { inContribuinte, inIsento, inNaoContribuinte };

enum class TpcnindIncentivo { iiSim, iiNao };

enum class TpcteModal { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };

enum class TSituacaoDFe { snAutorizado, snDenegado, snCancelado, snEncerrado };

enum class TtpIntegra { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };

enum class TIndicadorEx { tieNenhum, tieSim, tieNao };

enum class TpcnTipoNFe { tnEntrada, tnSaida };

enum class TSchemaDFe {
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
    schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe, schprocGTVe
};

// The field kinds of the text field writer and reader.
enum class TpcnTipoCampo {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10, tcHor,
    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr, tcStrOrig, tcNumStr, tcInt64, tcDe1, tcDatBol
};

// Whether a table of rows with a `tipo` member holds one row per field kind
// in the kinds' order, so that a kind's value indexes its row.
template <class Tabela>
constexpr bool NaOrdemDosTipos(const Tabela& tabela) {
    for (size_t i = 0; i < tabela.size(); ++i)
        if (static_cast<size_t>(tabela[i].tipo) != i) return false;
    return tabela.size() == static_cast<size_t>(TpcnTipoCampo::tcDatBol) + 1;
}

// When the document writers put the Signature element out.
enum class TpcnTagAssinatura { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

// State table: abbreviation and IBGE code, compared exactly (letter case
// included), first match. -1 and the empty text answer an unknown entry.
int UFParaCodigoUF(std::string_view uf);
std::string CodigoUFParaUF(int codigo);

std::string TipoImpressaoParaTexto(TpcnTipoImpressao valor);
TpcnTipoImpressao TextoParaTipoImpressao(bool& ok, std::string_view texto);

std::string TipoEmissaoParaTexto(TpcnTipoEmissao valor);
TpcnTipoEmissao TextoParaTipoEmissao(bool& ok, std::string_view texto);

std::string TipoAmbienteParaTexto(TpcnTipoAmbiente valor);
TpcnTipoAmbiente TextoParaTipoAmbiente(bool& ok, std::string_view texto);

std::string ProcessoEmissaoParaTexto(TpcnProcessoEmissao valor);
TpcnProcessoEmissao TextoParaProcessoEmissao(bool& ok, std::string_view texto);

std::string OrigemMercadoriaParaTexto(TpcnOrigemMercadoria valor);
TpcnOrigemMercadoria TextoParaOrigemMercadoria(bool& ok, std::string_view texto);

// The writer and the reader of the ICMS situation use different columns:
// several members write one plain code, while each reads from its own code
// ("91", "10part", "41rep"...). Members without a row write the empty text.
std::string CSTIcmsParaTexto(TpcnCSTIcms valor);
TpcnCSTIcms TextoParaCSTIcms(bool& ok, std::string_view texto);

std::string CSOSNIcmsParaTexto(TpcnCSOSNIcms valor);
TpcnCSOSNIcms TextoParaCSOSNIcms(bool& ok, std::string_view texto);

std::string CSTPisParaTexto(TpcnCstPis valor);
TpcnCstPis TextoParaCSTPis(bool& ok, std::string_view texto);

std::string CSTCofinsParaTexto(TpcnCstCofins valor);
TpcnCstCofins TextoParaCSTCofins(bool& ok, std::string_view texto);

// "0" and "3" both read as RTRegimeNormal, which writes "3".
std::string RegTribParaTexto(TpcnRegTrib valor);
TpcnRegTrib TextoParaRegTrib(bool& ok, std::string_view texto);

std::string RegTribISSQNParaTexto(TpcnRegTribISSQN valor);
TpcnRegTribISSQN TextoParaRegTribISSQN(bool& ok, std::string_view texto);

std::string IndRatISSQNParaTexto(TpcnindRatISSQN valor);
TpcnindRatISSQN TextoParaIndRatISSQN(bool& ok, std::string_view texto);

std::string IndRegraParaTexto(TpcnindRegra valor);
TpcnindRegra TextoParaIndRegra(bool& ok, std::string_view texto);

std::string CodigoMPParaTexto(TpcnCodigoMP valor);
TpcnCodigoMP TextoParaCodigoMP(bool& ok, std::string_view texto);

std::string IndIEDestParaTexto(TpcnindIEDest valor);
TpcnindIEDest TextoParaIndIEDest(bool& ok, std::string_view texto);

std::string IndIncentivoParaTexto(TpcnindIncentivo valor);
TpcnindIncentivo TextoParaIndIncentivo(bool& ok, std::string_view texto);

TSituacaoDFe TextoParaSituacaoDFe(bool& ok, std::string_view texto);

TpcteModal TextoParaModalCTe(bool& ok, std::string_view texto);

std::string TpIntegraParaTexto(TtpIntegra valor);
TtpIntegra TextoParaTpIntegra(bool& ok, std::string_view texto);

std::string IndicadorExParaTexto(TIndicadorEx valor);
TIndicadorEx TextoParaIndicadorEx(bool& ok, std::string_view texto);

std::string TipoNFeParaTexto(TpcnTipoNFe valor);
TpcnTipoNFe TextoParaTipoNFe(bool& ok, std::string_view texto);

// Suffix of the ICMSSN group that carries the CSOSN ("ICMSSN" + suffix).
std::string CSOSNParaGrupoICMSSN(TpcnCSOSNIcms valor);
// Field-identifier suffix of that group ("N" + suffix).
std::string CSOSNParaIdCampoICMSSN(TpcnCSOSNIcms valor);
// Field-identifier suffix of the ICMS group of a CST; empty for a CST without one.
std::string CSTIcmsParaIdCampo(TpcnCSTIcms valor);

// The schema of a document of the distribution service, from its schema file
// name ("resNFe_v1.01.xsd") or its bare name. Raises EDAZoException
// "\"<name>\" não é um valor TSchemaDFe válido." for a name it does not know.
TSchemaDFe TextoParaSchemaDFe(std::string_view texto);

}  // namespace quorlen::common
