#pragma once
// The enumerations of the NF-e and NFC-e (document, operation and version
// codes; tax codes; payment, card, transport and product codes; layouts,
// services and schemas) with their converters to and from the XML codes. The
// table converters follow the engine's rule (ConversaoEngine.h); the one that
// raises is TextoParatpGuia.
#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"

namespace quorlen::nfe {

// ---- document, operation and version codes ----

enum class TpcnIndicadorPagamento { ipVista, ipPrazo, ipOutras, ipNenhum };
enum class TpcnFinalidadeNFe { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
enum class TpcnDestinoOperacao { doInterna, doInterestadual, doExterior };
enum class TpcnConsumidorFinal { cfNao, cfConsumidorFinal };
enum class TpcnPresencaComprador {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
enum class TindIntermed { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
enum class TpcnCRT { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TpcnECFModRef { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum class TpcnModeloDF { moNFe, moNFCe };
enum class TpcnVersaoDF { ve200, ve300, ve310, ve400 };
enum class TpcnVersaoQrCode { veqr000, veqr100, veqr200 };
enum class TpcnTipoAutor { taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros };
enum class TAutorizacao { taNaoPermite, taPermite, taNaoInformar };
enum class TtpMotivo { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum class TpcnIndOperacao { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };

std::string IndicadorPagamentoParaTexto(TpcnIndicadorPagamento valor);
TpcnIndicadorPagamento TextoParaIndicadorPagamento(bool& ok, std::string_view texto);
std::string FinalidadeNFeParaTexto(TpcnFinalidadeNFe valor);
TpcnFinalidadeNFe TextoParaFinalidadeNFe(bool& ok, std::string_view texto);
std::string DestinoOperacaoParaTexto(TpcnDestinoOperacao valor);
TpcnDestinoOperacao TextoParaDestinoOperacao(bool& ok, std::string_view texto);
std::string ConsumidorFinalParaTexto(TpcnConsumidorFinal valor);
TpcnConsumidorFinal TextoParaConsumidorFinal(bool& ok, std::string_view texto);
std::string PresencaCompradorParaTexto(TpcnPresencaComprador valor);
TpcnPresencaComprador TextoParaPresencaComprador(bool& ok, std::string_view texto);
std::string indIntermedParaTexto(TindIntermed valor);
TindIntermed TextoParaindIntermed(bool& ok, std::string_view texto);
// The empty code and "3" both read as crtRegimeNormal, which writes "3".
std::string CRTParaTexto(TpcnCRT valor);
TpcnCRT TextoParaCRT(bool& ok, std::string_view texto);
std::string ECFModRefParaTexto(TpcnECFModRef valor);
TpcnECFModRef TextoParaECFModRef(bool& ok, std::string_view texto);
std::string ModeloDFParaTexto(TpcnModeloDF valor);
TpcnModeloDF TextoParaModeloDF(bool& ok, std::string_view texto);
std::string VersaoDFParaTexto(TpcnVersaoDF valor);
std::string VersaoQrCodeParaTexto(TpcnVersaoQrCode valor);
std::string TipoAutorParaTexto(TpcnTipoAutor valor);
TpcnTipoAutor TextoParaTipoAutor(bool& ok, std::string_view texto);
std::string AutorizacaoParaTexto(TAutorizacao valor);
TAutorizacao TextoParaAutorizacao(bool& ok, std::string_view texto);
std::string tpMotivoParaTexto(TtpMotivo valor);
TtpMotivo TextoParatpMotivo(bool& ok, std::string_view texto);
std::string IndOperacaoParaTexto(TpcnIndOperacao valor);
TpcnIndOperacao TextoParaIndOperacao(bool& ok, std::string_view texto);

// The document kind's name: "NFCe" for moNFCe, "NFe" otherwise.
std::string ModeloDFParaSigla(TpcnModeloDF valor);
// 2, 3, 3.1 or 4; 0 for a value outside the members.
double VersaoDFParaNumero(TpcnVersaoDF valor);
// The version of a layout number: below 3 ve200, below 3.1 ve300, below 4
// ve310, else ve400. Every number converts, so ok is always true.
TpcnVersaoDF NumeroParaVersaoDF(bool& ok, double numero);
// 1 or 2; 0 for veqr000.
double VersaoQrCodeParaNumero(TpcnVersaoQrCode valor);

// ---- tax codes ----

enum class TpcnDeterminacaoBaseIcms { dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum };
// dbisNenhum (255) is the base that is not given: it writes the empty code.
enum class TpcnDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao,
    dbisNenhum = 255
};
// mdiNenhum (255) is the reason that is not given: it writes the empty code.
enum class TpcnMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco,
    mdiNenhum = 255
};
// clang-format off
enum class TpcnCstIpi {
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
// clang-format on
enum class TpcnIndicadorTotal { itSomaTotalNFe, itNaoSomaTotalNFe };
enum class TpcnISSQNcSitTrib {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};
enum class TpcnindISS {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
enum class TpcnindISSRet { iirSim, iirNao };
enum class TIndSomaPISST { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TmotRedAdRem { motTranspColetivo, motOutros };
enum class TpcnIndicadorProcesso { ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros };
enum class TtpAto { taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS };

std::string DeterminacaoBaseIcmsParaTexto(TpcnDeterminacaoBaseIcms valor);
TpcnDeterminacaoBaseIcms TextoParaDeterminacaoBaseIcms(bool& ok, std::string_view texto);
std::string DeterminacaoBaseIcmsSTParaTexto(TpcnDeterminacaoBaseIcmsST valor);
TpcnDeterminacaoBaseIcmsST TextoParaDeterminacaoBaseIcmsST(bool& ok, std::string_view texto);
std::string MotivoDesoneracaoICMSParaTexto(TpcnMotivoDesoneracaoICMS valor);
TpcnMotivoDesoneracaoICMS TextoParaMotivoDesoneracaoICMS(bool& ok, std::string_view texto);
std::string CstIpiParaTexto(TpcnCstIpi valor);
TpcnCstIpi TextoParaCstIpi(bool& ok, std::string_view texto);
std::string IndicadorTotalParaTexto(TpcnIndicadorTotal valor);
TpcnIndicadorTotal TextoParaIndicadorTotal(bool& ok, std::string_view texto);
std::string ISSQNcSitTribParaTexto(TpcnISSQNcSitTrib valor);
TpcnISSQNcSitTrib TextoParaISSQNcSitTrib(bool& ok, std::string_view texto);
std::string indISSParaTexto(TpcnindISS valor);
TpcnindISS TextoParaindISS(bool& ok, std::string_view texto);
std::string IndSomaPISSTParaTexto(TIndSomaPISST valor);
TIndSomaPISST TextoParaIndSomaPISST(bool& ok, std::string_view texto);
std::string IndSomaCOFINSSTParaTexto(TIndSomaCOFINSST valor);
TIndSomaCOFINSST TextoParaIndSomaCOFINSST(bool& ok, std::string_view texto);
std::string motRedAdRemParaTexto(TmotRedAdRem valor);
TmotRedAdRem TextoParamotRedAdRem(bool& ok, std::string_view texto);
std::string IndicadorProcessoParaTexto(TpcnIndicadorProcesso valor);
TpcnIndicadorProcesso TextoParaIndicadorProcesso(bool& ok, std::string_view texto);
std::string tpAtoParaTexto(TtpAto valor);
TtpAto TextoParatpAto(bool& ok, std::string_view texto);

// The origin of a referenced process as the printed documents show it.
std::string IndicadorProcessoParaDescricao(TpcnIndicadorProcesso valor);

// ---- payment, card, transport and product codes ----

enum class TpcnFormaPagamento {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro,
    fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao,
    fpFalhaHardware
};
// bcNenhum (255) is "no brand", what a new payment carries: it writes the empty code.
// clang-format off
enum class TpcnBandeiraCartao : std::uint8_t {
    bcVisa, bcMasterCard, bcAmericanExpress, bcSorocred, bcDinersClub, bcElo, bcHipercard, bcAura, bcCabal,
    bcAlelo, bcBanesCard, bcCalCard, bcCredz, bcDiscover, bcGoodCard, bcGreenCard, bcHiper, bcJcB, bcMais,
    bcMaxVan, bcPolicard, bcRedeCompras, bcSodexo, bcValeCard, bcVerocheque, bcVR, bcTicket, bcOutros,
    bcNenhum = 255
};
// clang-format on
enum class TpcnModalidadeFrete {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};
// clang-format off
enum class TpcnTipoViaTransp {
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto,
    tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
// clang-format on
enum class TpcnTipoIntermedio { tiContaPropria, tiContaOrdem, tiEncomenda };
enum class TpcnTipoOperacao { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum class TpcnCondicaoVeiculo { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TpcnTipoArma { taUsoPermitido, taUsoRestrito };
enum class TpcnIndEscala { ieRelevante, ieNaoRelevante, ieNenhum };
enum class TindImport { iiNacional, iiImportado };
enum class TtpGuia { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };

std::string FormaPagamentoParaTexto(TpcnFormaPagamento valor);
TpcnFormaPagamento TextoParaFormaPagamento(bool& ok, std::string_view texto);
std::string BandeiraCartaoParaTexto(TpcnBandeiraCartao valor);
TpcnBandeiraCartao TextoParaBandeiraCartao(bool& ok, std::string_view texto);
std::string ModalidadeFreteParaTexto(TpcnModalidadeFrete valor);
TpcnModalidadeFrete TextoParaModalidadeFrete(bool& ok, std::string_view texto);
std::string TipoViaTranspParaTexto(TpcnTipoViaTransp valor);
TpcnTipoViaTransp TextoParaTipoViaTransp(bool& ok, std::string_view texto);
std::string TipoIntermedioParaTexto(TpcnTipoIntermedio valor);
TpcnTipoIntermedio TextoParaTipoIntermedio(bool& ok, std::string_view texto);
std::string TipoOperacaoParaTexto(TpcnTipoOperacao valor);
TpcnTipoOperacao TextoParaTipoOperacao(bool& ok, std::string_view texto);
std::string CondicaoVeiculoParaTexto(TpcnCondicaoVeiculo valor);
TpcnCondicaoVeiculo TextoParaCondicaoVeiculo(bool& ok, std::string_view texto);
std::string TipoArmaParaTexto(TpcnTipoArma valor);
TpcnTipoArma TextoParaTipoArma(bool& ok, std::string_view texto);
std::string IndEscalaParaTexto(TpcnIndEscala valor);
TpcnIndEscala TextoParaIndEscala(bool& ok, std::string_view texto);
std::string indImportParaTexto(TindImport valor);
TindImport TextoParaindImport(bool& ok, std::string_view texto);

// The transit-guide type is matched exactly (letter case counts, no trimming);
// a text that is no code raises EDAZoException
// "Valor string inválido para TtpGuia: <text>".
std::string tpGuiaParaTexto(TtpGuia valor);
TtpGuia TextoParatpGuia(std::string_view texto);

// ---- layouts, services and schemas ----

enum class TLayOut {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC,
    LayNFeURLQRCode,
    LayURLConsultaNFe,
    LayURLConsultaNFCe
};

enum class TSchemaNFe {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC,
    schCancSubst,
    schPedProrrog1,
    schPedProrrog2,
    schCanPedProrrog1,
    schCanPedProrrog2,
    schManifDestConfirmacao,
    schManifDestCiencia,
    schManifDestDesconhecimento,
    schManifDestOperNaoRealizada,
    schCompEntrega,
    schCancCompEntrega,
    schAtorInteressadoNFe,
    schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe,
    schConcFinanceira,
    schCancConcFinanceira
};

enum class TStatusDAZoNFe {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};

enum class TForcarGeracaoTag { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

// The service name of a layout in the service-address table; empty for the
// layouts that are addresses rather than services. "RecepcaoEvento" serves
// three layouts and reads back as LayNFeEventoAN.
std::string LayOutParaServico(TLayOut valor);
TLayOut ServicoParaLayOut(bool& ok, std::string_view texto);
// The schema that validates a layout's request; schErro for a layout without one.
TSchemaNFe LayOutParaSchemaNFe(TLayOut valor);
// The schema's name without its "sch" prefix ("Nfe", "consReciNFe").
std::string SchemaNFeParaTexto(TSchemaNFe valor);
// The schema prefix of an event kind ("e" + the event code); empty for the
// schemas that are not events.
std::string SchemaNFeParaSchemaEvento(TSchemaNFe valor);

}  // namespace quorlen::nfe
