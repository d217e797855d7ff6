#include <gtest/gtest.h>

#include <fstream>

#include "platform/Text.h"
#include "platform/db/DbQuery.h"
#include "tests/app/janela/AnexoJanelaFixture.h"

namespace quorlen::test {
namespace {

constexpr const char* kSucesso = "XML anexado com sucesso !";
constexpr const char* kChave = "35240111222333000181550010000001231123456780";

// Note 123 (number 123, series 1, 28.60) and order 5 (28.60, "Reser") of
// March 2024, on their grids, with the documents of the NF-e fixtures.
class TfrNfeUtilAnexosTest : public AnexoJanelaFixture {
protected:
    void SetUp() override {
        AnexoJanelaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIDTENOT ) "
            "VALUES ( 123, 1, 123, '1', 28.60, '2024-03-02' ); "
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) "
            "VALUES ( 5, 1, '2024-03-02', 28.60, '', 'Reser' )");
    }

    void Conectar() {
        Clicar("btConectaBD");
        Clicar("btNFE_Filtrar");
        Clicar("btNFC_Filtrar");
    }
};

TEST_F(TfrNfeUtilAnexosTest, EveryAttachButtonRefusesBeforeTheStoreIsConnected) {
    for (const char* botao : {"btNFE_AnexarXML", "btNFE_AnexarXML_Cancelamento", "btNFE_AnexarXML_CartaCorrecao",
                              "btNFC_AnexarXML", "btNFC_AnexarXML_Cancelamento"}) {
        dialogs_.shown.clear();
        Clicar(botao);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O banco de dados ainda não foi conectado !"}) << botao;
    }
    EXPECT_TRUE(dialogs_.files.empty());
}

TEST_F(TfrNfeUtilAnexosTest, TheNFeButtonsAttachToTheGridsCurrentNote) {
    Conectar();
    dialogs_.files.push_back(std::nullopt);
    Clicar("btNFE_AnexarXML");
    EXPECT_TRUE(dialogs_.shown.empty());

    Anexar("btNFE_AnexarXML", Arquivo("nfe/nfeProc-55-v400.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(janela_->ScriptAnexo.substr(0, 30), "BEGIN;\r\nINSERT INTO TQNFECFI (");
    EXPECT_EQ(Log(), platform::ReplaceAll(janela_->ScriptAnexo, "\r\n", "\n"));
    EXPECT_EQ(Valor("SELECT CFICHVNFE FROM TQNFECFI WHERE CFITIPNFE = 'NFE'"), kChave);

    Anexar("btNFE_AnexarXML_Cancelamento", Arquivo("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml",
                                                   "41240311222333000181550010000045211845127367", kChave));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFIPCNNFE FROM TQNFECFI WHERE CFITIPNFE = 'NFE'"), "141240000456789");

    Anexar("btNFE_AnexarXML_CartaCorrecao", Arquivo("nfe/eventos/procEventoNFe-cce.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFISEQNFE FROM TQNFECFI WHERE CFITIPNFE = 'CCE'"), "1");
}

TEST_F(TfrNfeUtilAnexosTest, ADocumentDeclaringADocumentTypeIsRefusedWithItsMessageAndNothingStored) {
    Conectar();
    Anexar("btNFE_AnexarXML",
           Arquivo("nfe/nfeProc-55-v400.xml", "<nfeProc", "<!DOCTYPE nfeProc [<!ENTITY x \"FORJADO\">]>\n<nfeProc"));
    EXPECT_EQ(dialogs_.shown,
              std::vector<std::string>{
                  "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI"), "0");
}

TEST_F(TfrNfeUtilAnexosTest, ADeniedDocumentIsReadAgainWithItsQuotesBack) {
    Conectar();
    const struct {
        const char* cStat;
        const char* infCpl;
    } casos[] = {{"110", "PEDIDO 'A'"},
                 {"100",
                  "PEDIDO \xC2\xBD"
                  "A\xC2\xBD"}};
    for (const auto& c : casos) {
        std::string texto = platform::ReplaceAll(ReadFile(FixturePath("nfe/nfeProc-55-v400.xml")), "<cStat>100<",
                                                 std::string("<cStat>") + c.cStat + "<");
        texto = platform::ReplaceAll(texto, "PEDIDO 77",
                                     "PEDIDO \xC2\xBD"
                                     "A\xC2\xBD");
        const std::string arquivo = (dir_ / "denegada.xml").string();
        std::ofstream(arquivo, std::ios::binary) << texto;
        Anexar("btNFE_AnexarXML", arquivo);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
        EXPECT_EQ(Valor("SELECT CFIINFNFE FROM TQNFECFI"), std::string(c.infCpl) + "; ENTREGA COMERCIAL") << c.cStat;
    }
}

TEST_F(TfrNfeUtilAnexosTest, AFileThatIsNoNFeWritesNothing) {
    Conectar();
    const std::string arquivo = (dir_ / "texto.xml").string();
    std::ofstream(arquivo) << "isto não é uma NF-e";
    Anexar("btNFE_AnexarXML", arquivo);
    EXPECT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFECFI"), "0");
    EXPECT_EQ(Valor("SELECT COALESCE( CFIFLGNOT, 'nulo' ) FROM TQNOTCFI"), "nulo");
}

TEST_F(TfrNfeUtilAnexosTest, TheNFCeButtonsAttachToTheGridsCurrentOperation) {
    Conectar();
    Anexar("btNFC_AnexarXML", Arquivo("nfe/nfeProc-55-v400.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Venda|CF|123");
    EXPECT_EQ(Log(), platform::ReplaceAll(janela_->ScriptAnexo, "\r\n", "\n"));

    // The grid shows the new status after the next filter only.
    Clicar("btNFC_Filtrar");
    Anexar("btNFC_AnexarXML_Cancelamento", Arquivo("nfe/eventos/procEventoNFe-canc-sefaz-crlf.xml",
                                                   "41240311222333000181550010000045211845127367", kChave));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Valor("SELECT CFISTAPED || '|' || CFITPNPED || '|' || CFINCFPED FROM TQPEDCFI"), "Reser||0");
}

}  // namespace
}  // namespace quorlen::test
