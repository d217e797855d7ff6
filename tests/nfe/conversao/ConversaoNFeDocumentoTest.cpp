#include <gtest/gtest.h>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/common/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

TEST(ConversaoNFeDocumento, EveryMemberRoundTrips) {
    using IP = TpcnIndicadorPagamento;
    ConferirIdaEVolta("IndicadorPagamento",
                      {{IP::ipVista, "0"}, {IP::ipPrazo, "1"}, {IP::ipOutras, "2"}, {IP::ipNenhum, ""}},
                      IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento, 4);
    ConferirDesconhecido("IndicadorPagamento", TextoParaIndicadorPagamento, "3", IP::ipVista);

    using FN = TpcnFinalidadeNFe;
    ConferirIdaEVolta("FinalidadeNFe",
                      {{FN::fnNormal, "1"}, {FN::fnComplementar, "2"}, {FN::fnAjuste, "3"}, {FN::fnDevolucao, "4"}},
                      FinalidadeNFeParaTexto, TextoParaFinalidadeNFe, 4);
    ConferirDesconhecido("FinalidadeNFe", TextoParaFinalidadeNFe, "", FN::fnNormal);

    using DO = TpcnDestinoOperacao;
    ConferirIdaEVolta("DestinoOperacao", {{DO::doInterna, "1"}, {DO::doInterestadual, "2"}, {DO::doExterior, "3"}},
                      DestinoOperacaoParaTexto, TextoParaDestinoOperacao, 3);
    ConferirDesconhecido("DestinoOperacao", TextoParaDestinoOperacao, "0", DO::doInterna);

    using CF = TpcnConsumidorFinal;
    ConferirIdaEVolta("ConsumidorFinal", {{CF::cfNao, "0"}, {CF::cfConsumidorFinal, "1"}}, ConsumidorFinalParaTexto,
                      TextoParaConsumidorFinal, 2);
    ConferirDesconhecido("ConsumidorFinal", TextoParaConsumidorFinal, "2", CF::cfNao);

    using PC = TpcnPresencaComprador;
    ConferirIdaEVolta("PresencaComprador",
                      {{PC::pcNao, "0"},
                       {PC::pcPresencial, "1"},
                       {PC::pcInternet, "2"},
                       {PC::pcTeleatendimento, "3"},
                       {PC::pcEntregaDomicilio, "4"},
                       {PC::pcPresencialForaEstabelecimento, "5"},
                       {PC::pcOutros, "9"}},
                      PresencaCompradorParaTexto, TextoParaPresencaComprador, 7);
    ConferirDesconhecido("PresencaComprador", TextoParaPresencaComprador, "6", PC::pcNao);

    using II = TindIntermed;
    ConferirIdaEVolta(
        "indIntermed",
        {{II::iiSemOperacao, ""}, {II::iiOperacaoSemIntermediador, "0"}, {II::iiOperacaoComIntermediador, "1"}},
        indIntermedParaTexto, TextoParaindIntermed, 3);
    ConferirDesconhecido("indIntermed", TextoParaindIntermed, "2", II::iiSemOperacao);

    using EM = TpcnECFModRef;
    ConferirIdaEVolta(
        "ECFModRef",
        {{EM::ECFModRefVazio, ""}, {EM::ECFModRef2B, "2B"}, {EM::ECFModRef2C, "2C"}, {EM::ECFModRef2D, "2D"}},
        ECFModRefParaTexto, TextoParaECFModRef, 4);
    ConferirDesconhecido("ECFModRef", TextoParaECFModRef, "2E", EM::ECFModRefVazio);

    using MD = TpcnModeloDF;
    ConferirIdaEVolta("ModeloDF", {{MD::moNFe, "55"}, {MD::moNFCe, "65"}}, ModeloDFParaTexto, TextoParaModeloDF, 2);
    ConferirDesconhecido("ModeloDF", TextoParaModeloDF, "59", MD::moNFe);

    using VD = TpcnVersaoDF;
    ConferirIdaEVolta<VD>("VersaoDF",
                          {{VD::ve200, "2.00"}, {VD::ve300, "3.00"}, {VD::ve310, "3.10"}, {VD::ve400, "4.00"}},
                          VersaoDFParaTexto, nullptr, 4);

    using VQ = TpcnVersaoQrCode;
    ConferirIdaEVolta<VQ>("VersaoQrCode", {{VQ::veqr000, "0"}, {VQ::veqr100, "1"}, {VQ::veqr200, "2"}},
                          VersaoQrCodeParaTexto, nullptr, 3);

    using TA = TpcnTipoAutor;
    ConferirIdaEVolta("TipoAutor",
                      {{TA::taEmpresaEmitente, "1"},
                       {TA::taEmpresaDestinataria, "2"},
                       {TA::taEmpresa, "3"},
                       {TA::taFisco, "5"},
                       {TA::taRFB, "6"},
                       {TA::taOutros, "9"}},
                      TipoAutorParaTexto, TextoParaTipoAutor, 6);
    ConferirDesconhecido("TipoAutor", TextoParaTipoAutor, "4", TA::taEmpresaEmitente);

    using AU = TAutorizacao;
    ConferirIdaEVolta("Autorizacao", {{AU::taNaoPermite, "0"}, {AU::taPermite, "1"}, {AU::taNaoInformar, ""}},
                      AutorizacaoParaTexto, TextoParaAutorizacao, 3);
    ConferirDesconhecido("Autorizacao", TextoParaAutorizacao, "2", AU::taNaoPermite);

    using TM = TtpMotivo;
    ConferirIdaEVolta("tpMotivo",
                      {{TM::tmNaoEncontrado, "1"}, {TM::tmRecusa, "2"}, {TM::tmInexistente, "3"}, {TM::tmOutro, "4"}},
                      tpMotivoParaTexto, TextoParatpMotivo, 4);
    ConferirDesconhecido("tpMotivo", TextoParatpMotivo, "5", TM::tmNaoEncontrado);

    using IO = TpcnIndOperacao;
    ConferirIdaEVolta("IndOperacao", {{IO::ioConsultaCSC, "1"}, {IO::ioNovoCSC, "2"}, {IO::ioRevogaCSC, "3"}},
                      IndOperacaoParaTexto, TextoParaIndOperacao, 3);
    ConferirDesconhecido("IndOperacao", TextoParaIndOperacao, "0", IO::ioConsultaCSC);
}

TEST(ConversaoNFeDocumento, CRTNormalRegimeHasTwoCodes) {
    using CRT = TpcnCRT;
    ConferirIdaEVolta("CRT",
                      {{CRT::crtSimplesNacional, "1"},
                       {CRT::crtSimplesExcessoReceita, "2"},
                       {CRT::crtRegimeNormal, "3"},
                       {CRT::crtMEI, "4"}},
                      CRTParaTexto, TextoParaCRT, 4);
    bool ok = false;
    EXPECT_EQ(TextoParaCRT(ok, ""), CRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    ConferirDesconhecido("CRT", TextoParaCRT, "7", CRT::crtRegimeNormal);
}

TEST(ConversaoNFeDocumento, ModelsGiveTheirAbbreviationsAndVersionsTheirNumbersBothWays) {
    EXPECT_EQ(ModeloDFParaSigla(TpcnModeloDF::moNFe), "NFe");
    EXPECT_EQ(ModeloDFParaSigla(TpcnModeloDF::moNFCe), "NFCe");

    using VD = TpcnVersaoDF;
    EXPECT_EQ(VersaoDFParaNumero(VD::ve200), 2.0);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve300), 3.0);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve310), 3.1);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve400), 4.0);
    EXPECT_EQ(VersaoDFParaNumero(static_cast<VD>(7)), 0.0);

    const struct {
        double numero;
        VD versao;
        // clang-format off
    } casos[] = {
        {0, VD::ve200},    {2.5, VD::ve200},  {2.9999, VD::ve200}, {3, VD::ve300},   {3.05, VD::ve300},
        // clang-format on
        {3.1, VD::ve310},
        {3.10, VD::ve310},
        {3.99, VD::ve310},
        {4, VD::ve400},
        {4.5, VD::ve400},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        bool ok = false;
        EXPECT_EQ(NumeroParaVersaoDF(ok, caso.numero), caso.versao);
        EXPECT_TRUE(ok);
    }
    // The round trip that the component relies on: a version's number gives
    // the version back.
    for (VD versao : {VD::ve200, VD::ve300, VD::ve310, VD::ve400}) {
        bool ok = false;
        EXPECT_EQ(NumeroParaVersaoDF(ok, VersaoDFParaNumero(versao)), versao);
    }

    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr000), 0.0);
    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr100), 1.0);
    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr200), 2.0);
}

}  // namespace
}  // namespace quorlen::nfe
