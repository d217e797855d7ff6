#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/nfe/support/EsquemaNFe.h"

namespace quorlen::test {
namespace {

using namespace common;
using namespace nfe;

// A code table as the check sees it: its writer and reader over the members'
// ordinals, and the fields whose codes it writes and reads: a field of the
// note's 4.00 layout by its path ("ide/tpNF"), or a bare name for the element
// of that name in every layout of the package (the event layouts' "tpAutor").
struct TabelaDeCodigos {
    std::string nome;
    std::vector<std::string> campos;
    int membros = 0;
    std::function<std::string(int)> escrever;
    std::function<int(bool&, std::string_view)> ler;
    // A text outside the table, and the member its first row holds, which
    // such a text reads as.
    std::string desconhecido;
    int primeiraLinha = 0;
    // The deliberate differences: codes the members write that the 4.00
    // layout does not have (the "not given" member's empty text, codes of
    // older layouts or of other documents the table also serves), and codes
    // of the 4.00 layout the table does not read.
    std::set<std::string> aMais;
    std::set<std::string> aMenos;
};

std::ostream& operator<<(std::ostream& os, const TabelaDeCodigos& tabela) { return os << tabela.nome; }

// The members from the first up to `ultimo` (a "not given" member of ordinal
// 255 stands apart and is reached through its empty text).
template <typename E>
TabelaDeCodigos Tabela(std::string nome, std::vector<std::string> campos, std::string (*escrever)(E),
                       E (*ler)(bool&, std::string_view), E ultimo, std::pair<std::string, E> desconhecido,
                       std::set<std::string> aMais = {}, std::set<std::string> aMenos = {}) {
    return {std::move(nome),
            std::move(campos),
            static_cast<int>(ultimo) + 1,
            [escrever](int ordinal) { return escrever(static_cast<E>(ordinal)); },
            [ler](bool& ok, std::string_view texto) { return static_cast<int>(ler(ok, texto)); },
            std::move(desconhecido.first),
            static_cast<int>(desconhecido.second),
            std::move(aMais),
            std::move(aMenos)};
}

std::vector<TabelaDeCodigos> Tabelas() {
    return {
        Tabela("TipoImpressao", {"ide/tpImp"}, TipoImpressaoParaTexto, TextoParaTipoImpressao,
               TpcnTipoImpressao::tiMsgEletronica, {"6", TpcnTipoImpressao::tiSemGeracao}),
        // 8 was the SVC-SP contingency of the older layouts.
        Tabela("TipoEmissao", {"ide/tpEmis"}, TipoEmissaoParaTexto, TextoParaTipoEmissao, TpcnTipoEmissao::teOffLine,
               {"0", TpcnTipoEmissao::teNormal}, {"8"}),
        Tabela("TipoAmbiente", {"ide/tpAmb"}, TipoAmbienteParaTexto, TextoParaTipoAmbiente,
               TpcnTipoAmbiente::taHomologacao, {"", TpcnTipoAmbiente::taProducao}),
        Tabela("ProcessoEmissao", {"ide/procEmi"}, ProcessoEmissaoParaTexto, TextoParaProcessoEmissao,
               TpcnProcessoEmissao::peContribuinteAplicativoFisco,
               {"4", TpcnProcessoEmissao::peAplicativoContribuinte}),
        Tabela("TipoNFe", {"ide/tpNF"}, TipoNFeParaTexto, TextoParaTipoNFe, TpcnTipoNFe::tnSaida,
               {"2", TpcnTipoNFe::tnEntrada}),
        Tabela("FinalidadeNFe", {"ide/finNFe"}, FinalidadeNFeParaTexto, TextoParaFinalidadeNFe,
               TpcnFinalidadeNFe::fnDevolucao, {"", TpcnFinalidadeNFe::fnNormal}),
        Tabela("DestinoOperacao", {"ide/idDest"}, DestinoOperacaoParaTexto, TextoParaDestinoOperacao,
               TpcnDestinoOperacao::doExterior, {"0", TpcnDestinoOperacao::doInterna}),
        Tabela("ConsumidorFinal", {"ide/indFinal"}, ConsumidorFinalParaTexto, TextoParaConsumidorFinal,
               TpcnConsumidorFinal::cfConsumidorFinal, {"2", TpcnConsumidorFinal::cfNao}),
        Tabela("PresencaComprador", {"ide/indPres"}, PresencaCompradorParaTexto, TextoParaPresencaComprador,
               TpcnPresencaComprador::pcOutros, {"6", TpcnPresencaComprador::pcNao}),
        Tabela("indIntermed", {"ide/indIntermed"}, indIntermedParaTexto, TextoParaindIntermed,
               TindIntermed::iiOperacaoComIntermediador, {"2", TindIntermed::iiSemOperacao}, {""}),
        Tabela("ModeloDF", {"ide/mod"}, ModeloDFParaTexto, TextoParaModeloDF, TpcnModeloDF::moNFCe,
               {"59", TpcnModeloDF::moNFe}),
        Tabela("ECFModRef", {"ide/NFref/refECF/mod"}, ECFModRefParaTexto, TextoParaECFModRef,
               TpcnECFModRef::ECFModRef2D, {"2E", TpcnECFModRef::ECFModRefVazio}, {""}),
        Tabela("CRT", {"emit/CRT"}, CRTParaTexto, TextoParaCRT, TpcnCRT::crtMEI, {"7", TpcnCRT::crtRegimeNormal}),
        Tabela("IndIEDest", {"dest/indIEDest"}, IndIEDestParaTexto, TextoParaIndIEDest,
               TpcnindIEDest::inNaoContribuinte, {"3", TpcnindIEDest::inContribuinte}),
        Tabela("indImport", {"det/prod/comb/origComb/indImport"}, indImportParaTexto, TextoParaindImport,
               TindImport::iiImportado, {"2", TindImport::iiNacional}),
        // The first row, not the first member.
        Tabela("IndicadorTotal", {"det/prod/indTot"}, IndicadorTotalParaTexto, TextoParaIndicadorTotal,
               TpcnIndicadorTotal::itNaoSomaTotalNFe, {"x", TpcnIndicadorTotal::itNaoSomaTotalNFe}),
        Tabela("IndEscala", {"det/prod/indEscala"}, IndEscalaParaTexto, TextoParaIndEscala, TpcnIndEscala::ieNenhum,
               {"X", TpcnIndEscala::ieRelevante}, {""}),
        Tabela("TipoViaTransp", {"det/prod/DI/tpViaTransp"}, TipoViaTranspParaTexto, TextoParaTipoViaTransp,
               TpcnTipoViaTransp::tvPorReboque, {"", TpcnTipoViaTransp::tvMaritima}),
        Tabela("TipoIntermedio", {"det/prod/DI/tpIntermedio"}, TipoIntermedioParaTexto, TextoParaTipoIntermedio,
               TpcnTipoIntermedio::tiEncomenda, {"", TpcnTipoIntermedio::tiContaPropria}),
        Tabela("TipoOperacao", {"det/prod/veicProd/tpOp"}, TipoOperacaoParaTexto, TextoParaTipoOperacao,
               TpcnTipoOperacao::toOutros, {"4", TpcnTipoOperacao::toVendaConcessionaria}),
        Tabela("CondicaoVeiculo", {"det/prod/veicProd/condVeic"}, CondicaoVeiculoParaTexto, TextoParaCondicaoVeiculo,
               TpcnCondicaoVeiculo::cvSemiAcabado, {"0", TpcnCondicaoVeiculo::cvAcabado}),
        Tabela("TipoArma", {"det/prod/arma/tpArma"}, TipoArmaParaTexto, TextoParaTipoArma, TpcnTipoArma::taUsoRestrito,
               {"2", TpcnTipoArma::taUsoPermitido}),
        // 9 is kept reserved for a future origin; the empty text is the
        // "not given" member.
        Tabela("OrigemMercadoria", {"det/imposto/ICMS/*/orig"}, OrigemMercadoriaParaTexto, TextoParaOrigemMercadoria,
               TpcnOrigemMercadoria::oeVazio, {"10", TpcnOrigemMercadoria::oeNacional}, {"", "9"}),
        // The table serves the CT-e too: 45, 80, 81 and SN are its situations,
        // and the members of the other documents' codes write nothing.
        Tabela("CSTIcms", {"det/imposto/ICMS/*/CST"}, CSTIcmsParaTexto, TextoParaCSTIcms, TpcnCSTIcms::cst74,
               {"99", TpcnCSTIcms::cstVazio}, {"", "45", "80", "81", "SN"}),
        Tabela("CSOSNIcms", {"det/imposto/ICMS/*/CSOSN"}, CSOSNIcmsParaTexto, TextoParaCSOSNIcms,
               TpcnCSOSNIcms::csosn900, {"104", TpcnCSOSNIcms::csosnVazio}, {""}),
        Tabela("DeterminacaoBaseIcms", {"det/imposto/ICMS/*/modBC"}, DeterminacaoBaseIcmsParaTexto,
               TextoParaDeterminacaoBaseIcms, TpcnDeterminacaoBaseIcms::dbiNenhum,
               {"4", TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado}, {""}),
        Tabela("DeterminacaoBaseIcmsST", {"det/imposto/ICMS/*/modBCST"}, DeterminacaoBaseIcmsSTParaTexto,
               TextoParaDeterminacaoBaseIcmsST, TpcnDeterminacaoBaseIcmsST::dbisValordaOperacao,
               {"7", TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado}),
        // 2 (a disabled buyer) left the layout with 4.00; the table still
        // reads and writes the notes of the older layouts.
        Tabela("MotivoDesoneracaoICMS", {"det/imposto/ICMS/*/motDesICMS"}, MotivoDesoneracaoICMSParaTexto,
               TextoParaMotivoDesoneracaoICMS, TpcnMotivoDesoneracaoICMS::mdiSolicitadoFisco,
               {"13", TpcnMotivoDesoneracaoICMS::mdiTaxi}, {"2"}),
        Tabela("motRedAdRem", {"det/imposto/ICMS/*/motRedAdRem"}, motRedAdRemParaTexto, TextoParamotRedAdRem,
               TmotRedAdRem::motOutros, {"2", TmotRedAdRem::motTranspColetivo}),
        Tabela("CstIpi", {"det/imposto/IPI/*/CST"}, CstIpiParaTexto, TextoParaCstIpi, TpcnCstIpi::ipi55,
               {"1", TpcnCstIpi::ipi00}),
        Tabela("CSTPis", {"det/imposto/PIS/*/CST"}, CSTPisParaTexto, TextoParaCSTPis, TpcnCstPis::pis99,
               {"10", TpcnCstPis::pis01}),
        Tabela("CSTCofins", {"det/imposto/COFINS/*/CST"}, CSTCofinsParaTexto, TextoParaCSTCofins, TpcnCstCofins::cof99,
               {"", TpcnCstCofins::cof01}),
        Tabela("IndSomaPISST", {"det/imposto/PISST/indSomaPISST"}, IndSomaPISSTParaTexto, TextoParaIndSomaPISST,
               TIndSomaPISST::ispPISSTCompoe, {"2", TIndSomaPISST::ispNenhum}, {""}),
        Tabela("IndSomaCOFINSST", {"det/imposto/COFINSST/indSomaCOFINSST"}, IndSomaCOFINSSTParaTexto,
               TextoParaIndSomaCOFINSST, TIndSomaCOFINSST::iscCOFINSSTCompoe, {"2", TIndSomaCOFINSST::iscNenhum}, {""}),
        Tabela("indISS", {"det/imposto/ISSQN/indISS"}, indISSParaTexto, TextoParaindISS,
               TpcnindISS::iiExigSuspProcessoAdm, {"", TpcnindISS::iiExigivel}),
        Tabela("IndIncentivo", {"det/imposto/ISSQN/indIncentivo"}, IndIncentivoParaTexto, TextoParaIndIncentivo,
               TpcnindIncentivo::iiNao, {"", TpcnindIncentivo::iiSim}),
        // 0 is no special regime in the CF-e, which shares the table.
        Tabela("RegTribISSQN", {"total/ISSQNtot/cRegTrib"}, RegTribISSQNParaTexto, TextoParaRegTribISSQN,
               TpcnRegTribISSQN::RTISSMEEPP, {"7", TpcnRegTribISSQN::RTISSNenhum}, {"0"}),
        Tabela("ModalidadeFrete", {"transp/modFrete"}, ModalidadeFreteParaTexto, TextoParaModalidadeFrete,
               TpcnModalidadeFrete::mfSemFrete, {"5", TpcnModalidadeFrete::mfContaEmitente}),
        // The empty text is a card payment with no integration given.
        Tabela("TpIntegra", {"pag/detPag/card/tpIntegra"}, TpIntegraParaTexto, TextoParaTpIntegra,
               TtpIntegra::tiPagNaoIntegrado, {"0", TtpIntegra::tiNaoInformado}, {""}),
        // 2 ("other") and the empty text are of the older layouts' ide/indPag.
        Tabela("IndicadorPagamento", {"pag/detPag/indPag"}, IndicadorPagamentoParaTexto, TextoParaIndicadorPagamento,
               TpcnIndicadorPagamento::ipNenhum, {"3", TpcnIndicadorPagamento::ipVista}, {"", "2"}),
        Tabela("IndicadorProcesso", {"infAdic/procRef/indProc"}, IndicadorProcessoParaTexto, TextoParaIndicadorProcesso,
               TpcnIndicadorProcesso::ipOutros, {"5", TpcnIndicadorProcesso::ipSEFAZ}),
        Tabela("tpAto", {"infAdic/procRef/tpAto"}, tpAtoParaTexto, TextoParatpAto, TtpAto::taConvenioICMS,
               {"8", TtpAto::taNenhum}, {""}),
        // 9 (another author) is the table's own: no event layout of the
        // package takes it.
        Tabela("TipoAutor", {"tpAutor"}, TipoAutorParaTexto, TextoParaTipoAutor, TpcnTipoAutor::taOutros,
               {"4", TpcnTipoAutor::taEmpresaEmitente}, {"9"}),
        Tabela("Autorizacao", {"tpAutorizacao"}, AutorizacaoParaTexto, TextoParaAutorizacao,
               TAutorizacao::taNaoInformar, {"2", TAutorizacao::taNaoPermite}, {""}),
        Tabela("tpMotivo", {"tpMotivo"}, tpMotivoParaTexto, TextoParatpMotivo, TtpMotivo::tmOutro,
               {"5", TtpMotivo::tmNaoEncontrado}),
    };
}

class ConversaoEsquema : public ::testing::TestWithParam<TabelaDeCodigos> {
protected:
    static void SetUpTestSuite() { esquema_ = new EsquemaNFe(); }
    static void TearDownTestSuite() {
        delete esquema_;
        esquema_ = nullptr;
    }
    static EsquemaNFe* esquema_;
};

EsquemaNFe* ConversaoEsquema::esquema_ = nullptr;

// The set of codes a table writes and reads is the set the schema package's
// enumeration allows, save the differences the table lists.
TEST_P(ConversaoEsquema, TheTableHoldsTheCodesOfTheSchemaEnumeration) {
    const TabelaDeCodigos& tabela = GetParam();
    std::set<std::string> doEsquema;
    for (const std::string& campo : tabela.campos) {
        const std::set<std::string> codigos =
            campo.find('/') == std::string::npos ? CodigosNoPacote(campo) : esquema_->Codigos(campo);
        ASSERT_FALSE(codigos.empty()) << campo;
        doEsquema.insert(codigos.begin(), codigos.end());
    }

    // Every code of the layout reads as a member that writes it back.
    for (const std::string& codigo : doEsquema) {
        SCOPED_TRACE("schema code \"" + codigo + "\"");
        bool ok = false;
        const int valor = tabela.ler(ok, codigo);
        if (tabela.aMenos.count(codigo)) {
            EXPECT_FALSE(ok) << "listed as not read, but read";
            continue;
        }
        EXPECT_TRUE(ok) << "not read";
        if (ok) {
            EXPECT_EQ(tabela.escrever(valor), codigo);
        }
    }
    for (const std::string& codigo : tabela.aMenos) {
        EXPECT_TRUE(doEsquema.count(codigo)) << "\"" << codigo << "\" listed as not read is not in the schema";
    }

    // Every member writes a code of the layout or one of the listed others,
    // and each listed other is written and reads back as itself.
    std::set<std::string> foraDoEsquema;
    for (int ordinal = 0; ordinal < tabela.membros; ++ordinal) {
        const std::string codigo = tabela.escrever(ordinal);
        if (!doEsquema.count(codigo)) foraDoEsquema.insert(codigo);
    }
    EXPECT_EQ(foraDoEsquema, tabela.aMais) << "codes written outside the schema";
    for (const std::string& codigo : tabela.aMais) {
        SCOPED_TRACE("listed code \"" + codigo + "\"");
        bool ok = false;
        const int valor = tabela.ler(ok, codigo);
        EXPECT_TRUE(ok);
        EXPECT_EQ(tabela.escrever(valor), codigo);
    }
}

TEST_P(ConversaoEsquema, ATextOutsideTheTableReadsAsItsFirstRowWithOkFalse) {
    const TabelaDeCodigos& tabela = GetParam();
    bool ok = true;
    EXPECT_EQ(tabela.ler(ok, tabela.desconhecido), tabela.primeiraLinha) << "\"" << tabela.desconhecido << "\"";
    EXPECT_FALSE(ok);
}

INSTANTIATE_TEST_SUITE_P(CodeTables, ConversaoEsquema, ::testing::ValuesIn(Tabelas()),
                         [](const ::testing::TestParamInfo<TabelaDeCodigos>& info) { return info.param.nome; });

}  // namespace
}  // namespace quorlen::test
