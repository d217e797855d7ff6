#include <gtest/gtest.h>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/common/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

TEST(ConversaoNFeImpostos, EveryMemberRoundTrips) {
    using DB = TpcnDeterminacaoBaseIcms;
    ConferirIdaEVolta("DeterminacaoBaseIcms",
                      {{DB::dbiMargemValorAgregado, "0"},
                       {DB::dbiPauta, "1"},
                       {DB::dbiPrecoTabelado, "2"},
                       {DB::dbiValorOperacao, "3"},
                       {DB::dbiNenhum, ""}},
                      DeterminacaoBaseIcmsParaTexto, TextoParaDeterminacaoBaseIcms, 5);
    ConferirDesconhecido("DeterminacaoBaseIcms", TextoParaDeterminacaoBaseIcms, "4", DB::dbiMargemValorAgregado);

    using DS = TpcnDeterminacaoBaseIcmsST;
    ConferirIdaEVolta("DeterminacaoBaseIcmsST",
                      {{DS::dbisPrecoTabelado, "0"},
                       {DS::dbisListaNegativa, "1"},
                       {DS::dbisListaPositiva, "2"},
                       {DS::dbisListaNeutra, "3"},
                       {DS::dbisMargemValorAgregado, "4"},
                       {DS::dbisPauta, "5"},
                       {DS::dbisValordaOperacao, "6"},
                       {DS::dbisNenhum, ""}},
                      DeterminacaoBaseIcmsSTParaTexto, TextoParaDeterminacaoBaseIcmsST, 7);
    ConferirDesconhecido("DeterminacaoBaseIcmsST", TextoParaDeterminacaoBaseIcmsST, "7", DS::dbisPrecoTabelado);

    using MD = TpcnMotivoDesoneracaoICMS;
    ConferirIdaEVolta("MotivoDesoneracaoICMS",
                      {{MD::mdiTaxi, "1"},
                       {MD::mdiDeficienteFisico, "2"},
                       {MD::mdiProdutorAgropecuario, "3"},
                       {MD::mdiFrotistaLocadora, "4"},
                       {MD::mdiDiplomaticoConsular, "5"},
                       {MD::mdiAmazoniaLivreComercio, "6"},
                       {MD::mdiSuframa, "7"},
                       {MD::mdiVendaOrgaosPublicos, "8"},
                       {MD::mdiOutros, "9"},
                       {MD::mdiDeficienteCondutor, "10"},
                       {MD::mdiDeficienteNaoCondutor, "11"},
                       {MD::mdiOrgaoFomento, "12"},
                       {MD::mdiOlimpiadaRio2016, "16"},
                       {MD::mdiSolicitadoFisco, "90"},
                       {MD::mdiNenhum, ""}},
                      MotivoDesoneracaoICMSParaTexto, TextoParaMotivoDesoneracaoICMS, 14);
    ConferirDesconhecido("MotivoDesoneracaoICMS", TextoParaMotivoDesoneracaoICMS, "13", MD::mdiTaxi);

    using IPI = TpcnCstIpi;
    ConferirIdaEVolta("CstIpi",
                      {{IPI::ipi00, "00"},
                       {IPI::ipi49, "49"},
                       {IPI::ipi50, "50"},
                       {IPI::ipi99, "99"},
                       {IPI::ipi01, "01"},
                       {IPI::ipi02, "02"},
                       {IPI::ipi03, "03"},
                       {IPI::ipi04, "04"},
                       {IPI::ipi05, "05"},
                       {IPI::ipi51, "51"},
                       {IPI::ipi52, "52"},
                       {IPI::ipi53, "53"},
                       {IPI::ipi54, "54"},
                       {IPI::ipi55, "55"}},
                      CstIpiParaTexto, TextoParaCstIpi, 14);
    ConferirDesconhecido("CstIpi", TextoParaCstIpi, "1", IPI::ipi00);

    using IT = TpcnIndicadorTotal;
    ConferirIdaEVolta("IndicadorTotal", {{IT::itSomaTotalNFe, "1"}, {IT::itNaoSomaTotalNFe, "0"}},
                      IndicadorTotalParaTexto, TextoParaIndicadorTotal, 2);
    // The first row, not the first member.
    ConferirDesconhecido("IndicadorTotal", TextoParaIndicadorTotal, "x", IT::itNaoSomaTotalNFe);

    using ST = TpcnISSQNcSitTrib;
    ConferirIdaEVolta("ISSQNcSitTrib",
                      {{ST::ISSQNcSitTribVazio, ""},
                       {ST::ISSQNcSitTribNORMAL, "N"},
                       {ST::ISSQNcSitTribRETIDA, "R"},
                       {ST::ISSQNcSitTribSUBSTITUTA, "S"},
                       {ST::ISSQNcSitTribISENTA, "I"}},
                      ISSQNcSitTribParaTexto, TextoParaISSQNcSitTrib, 5);
    ConferirDesconhecido("ISSQNcSitTrib", TextoParaISSQNcSitTrib, "X", ST::ISSQNcSitTribVazio);

    using IS = TpcnindISS;
    ConferirIdaEVolta("indISS",
                      {{IS::iiExigivel, "1"},
                       {IS::iiNaoIncidencia, "2"},
                       {IS::iiIsencao, "3"},
                       {IS::iiExportacao, "4"},
                       {IS::iiImunidade, "5"},
                       {IS::iiExigSuspDecisaoJudicial, "6"},
                       {IS::iiExigSuspProcessoAdm, "7"}},
                      indISSParaTexto, TextoParaindISS, 7);
    ConferirDesconhecido("indISS", TextoParaindISS, "", IS::iiExigivel);

    using SP = TIndSomaPISST;
    ConferirIdaEVolta("IndSomaPISST", {{SP::ispNenhum, ""}, {SP::ispPISSTNaoCompoe, "0"}, {SP::ispPISSTCompoe, "1"}},
                      IndSomaPISSTParaTexto, TextoParaIndSomaPISST, 3);
    ConferirDesconhecido("IndSomaPISST", TextoParaIndSomaPISST, "2", SP::ispNenhum);

    using SC = TIndSomaCOFINSST;
    ConferirIdaEVolta("IndSomaCOFINSST",
                      {{SC::iscNenhum, ""}, {SC::iscCOFINSSTNaoCompoe, "0"}, {SC::iscCOFINSSTCompoe, "1"}},
                      IndSomaCOFINSSTParaTexto, TextoParaIndSomaCOFINSST, 3);
    ConferirDesconhecido("IndSomaCOFINSST", TextoParaIndSomaCOFINSST, "2", SC::iscNenhum);

    using MR = TmotRedAdRem;
    ConferirIdaEVolta("motRedAdRem", {{MR::motTranspColetivo, "1"}, {MR::motOutros, "9"}}, motRedAdRemParaTexto,
                      TextoParamotRedAdRem, 2);
    ConferirDesconhecido("motRedAdRem", TextoParamotRedAdRem, "2", MR::motTranspColetivo);

    using PR = TpcnIndicadorProcesso;
    ConferirIdaEVolta("IndicadorProcesso",
                      {{PR::ipSEFAZ, "0"},
                       {PR::ipJusticaFederal, "1"},
                       {PR::ipJusticaEstadual, "2"},
                       {PR::ipSecexRFB, "3"},
                       {PR::ipCONFAZ, "4"},
                       {PR::ipOutros, "9"}},
                      IndicadorProcessoParaTexto, TextoParaIndicadorProcesso, 6);
    ConferirDesconhecido("IndicadorProcesso", TextoParaIndicadorProcesso, "5", PR::ipSEFAZ);

    using AT = TtpAto;
    ConferirIdaEVolta("tpAto",
                      {{AT::taNenhum, ""},
                       {AT::taTermoAcordo, "08"},
                       {AT::taRegimeEspecial, "10"},
                       {AT::taAutorizacaoEspecifica, "12"},
                       {AT::taAjusteSNIEF, "14"},
                       {AT::taConvenioICMS, "15"}},
                      tpAtoParaTexto, TextoParatpAto, 6);
    ConferirDesconhecido("tpAto", TextoParatpAto, "8", AT::taNenhum);
}

TEST(ConversaoNFeImpostos, NotGivenIs255) {
    EXPECT_EQ(static_cast<int>(TpcnDeterminacaoBaseIcmsST::dbisNenhum), 255);
    EXPECT_EQ(static_cast<int>(TpcnMotivoDesoneracaoICMS::mdiNenhum), 255);
    // What the model stores as a raw byte answers like the named member.
    EXPECT_EQ(DeterminacaoBaseIcmsSTParaTexto(static_cast<TpcnDeterminacaoBaseIcmsST>(255)), "");
    EXPECT_EQ(MotivoDesoneracaoICMSParaTexto(static_cast<TpcnMotivoDesoneracaoICMS>(255)), "");
    bool ok = false;
    EXPECT_EQ(static_cast<int>(TextoParaMotivoDesoneracaoICMS(ok, "")), 255);
    EXPECT_TRUE(ok);
}

TEST(ConversaoNFeImpostos, TextsReadInAnyLetterCaseAndProcessIndicatorsHaveTheirDescriptions) {
    bool ok = false;
    EXPECT_EQ(TextoParaISSQNcSitTrib(ok, "n"), TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL);
    EXPECT_TRUE(ok);

    using PR = TpcnIndicadorProcesso;
    const struct {
        PR valor;
        const char* descricao;
    } casos[] = {
        {PR::ipSEFAZ, "SEFAZ"},
        {PR::ipJusticaFederal, "JUSTIÇA FEDERAL"},
        {PR::ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
        {PR::ipSecexRFB, "SECEX / RFB"},
        {PR::ipCONFAZ, "CONFAZ"},
        {PR::ipOutros, "OUTROS"},
    };
    for (const auto& caso : casos) EXPECT_EQ(IndicadorProcessoParaDescricao(caso.valor), caso.descricao);
}

}  // namespace
}  // namespace quorlen::nfe
