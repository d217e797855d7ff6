/*
 * Drives the two attach buttons of the CF-e grid, for a coupon and for its cancellation, from the
 * click to the rows in the store. Each test connects, filters and selects an order, then attaches
 * a sample file, altered where the case needs it. The outcome is read from the messages shown,
 * from the grid and its current row, and from the tables themselves, so a refusal must also prove
 * that it wrote nothing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "tests/app/janela/AnexoJanelaFixture.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {
namespace {

constexpr const char* kSucesso = "XML anexado com sucesso !";
constexpr const char* kChave = "35240327345678000162599000040190000877304216";
// The key the cancellation sample names; a test replaces it with kChave so that the cancellation
// speaks of the coupon just attached.
constexpr const char* kChaveCancelada = "35240347382916000117590001234560001226543217";

// Orders 4, 5 and 6 of March 2024 on the CF-e grid; order 5 is worth what the
// hand-made coupon holds (147.48).
class TfrNfeUtilAnexosSATTest : public AnexoJanelaFixture {
protected:
    void SetUp() override {
        AnexoJanelaFixture::SetUp();
        // A skip or failure in the base SetUp returns only from that call, so it is asked for here
        // before the store is used.
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFITPNPED, CFISTAPED ) VALUES "
            "( 4, 1, '2024-03-15', 10.00, '', 'Reser' ), ( 5, 1, '2024-03-15', 147.48, '', 'Reser' ), "
            "( 6, 1, '2024-03-15', 20.00, '', 'Reser' )");
    }

    // The steps depend on each other: connect, fill the grid, then select. Rows count from 0, so
    // among orders 4, 5 and 6 row 1 is order 5.
    void FiltrarNaOperacao5() {
        Clicar("btConectaBD");
        Clicar("btSAT_Filtrar");
        Selecionar("dgSAT", 1);
    }
};

TEST_F(TfrNfeUtilAnexosSATTest, BothButtonsRefuseBeforeTheStoreIsConnected) {
    for (const char* botao : {"btSAT_AnexarXML", "btSAT_AnexarXML_Cancelamento"}) {
        // Emptied for each button, so that the second one's message is compared alone.
        dialogs_.shown.clear();
        Clicar(botao);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O banco de dados ainda não foi conectado !"}) << botao;
    }
    EXPECT_TRUE(dialogs_.files.empty());
}

// The CF-e attach's boxes come once its transaction has ended: another
// workstation takes the order at once while a refusal or the success is on
// screen.
TEST_F(TfrNfeUtilAnexosSATTest, NoOrderIsHeldWhileAnAttachsMessageIsOnScreen) {
    const struct {
        const char* valor;
        const char* mensagem;
    } casos[] = {{"147.49", "O valor do CF-e não confere !"}, {"147.48", kSucesso}};
    // The coupon holds 147.48, so an order of 147.49 is refused over a single cent and one of
    // 147.48 is accepted.
    const std::string cupom = Arquivo("cfe/cfe-dispositivo-assinado.xml");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Each case starts with no coupon stored and with the order at its own value; the grid is
        // then filtered again, so that it shows that value.
        RunSql(std::string("DELETE FROM TQNFCCFI; UPDATE TQPEDCFI SET CFIVALPED = ") + c.valor +
               " WHERE CFICODPED = 5");
        FiltrarNaOperacao5();
        std::string outraEstacao;
        // Runs while the message is up and tries to take order 5 as another workstation would. If
        // no message came, outraEstacao would stay empty and fail the check for "free".
        dialogs_.whileShown = [&](const std::string&) { outraEstacao = TryToHold("TQPEDCFI", "CFICODPED = 5"); };
        Anexar("btSAT_AnexarXML", cupom);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{c.mensagem});
        EXPECT_EQ(outraEstacao, "free");
    }
}

TEST_F(TfrNfeUtilAnexosSATTest, TheGridStaysOnTheOperationAndShowsTheCouponAndItsCancellation) {
    FiltrarNaOperacao5();
    Anexar("btSAT_AnexarXML", Arquivo("cfe/cfe-dispositivo-assinado.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    // The grid now shows the new data, yet the current row must still be order 5 and not the first
    // one.
    EXPECT_EQ(LinhaAtual("dgSAT"), 1);
    EXPECT_EQ(Coluna("dgSAT", "Número CFe"), (std::vector<std::string>{"", "87", ""}));
    EXPECT_EQ(Coluna("dgSAT", "Chave de Acesso")[1], kChave);
    EXPECT_EQ(Coluna("dgSAT", "Status")[1], "Venda");
    // The 31 characters are the 7 of "BEGIN;" with its line end and the 24 that open the insert.
    EXPECT_EQ(Log().substr(0, 31), "BEGIN;\nINSERT INTO TQNFCCFI ( C");
    // The CF-e attach keeps no script of its own for later.
    EXPECT_EQ(janela_->ScriptAnexo, "");

    Anexar("btSAT_AnexarXML_Cancelamento", Arquivo("cfe/CFeCanc-dispositivo.xml", kChaveCancelada, kChave));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(LinhaAtual("dgSAT"), 1);
    // The attach had turned the status from "Reser" to "Venda"; the cancellation must turn it
    // back.
    EXPECT_EQ(Coluna("dgSAT", "Status")[1], "Reser");
    EXPECT_EQ(Coluna("dgSAT", "Data Canc CFe")[1], "05/03/2024");
    // The row in TQMTCCFI carries 87, the number the grid shows for the coupon, and not the
    // order's 5.
    EXPECT_EQ(Valor("SELECT CFIOPEMTC FROM TQMTCCFI"), "87");
}

TEST_F(TfrNfeUtilAnexosSATTest, ARefusedAttachShowsItsReasonAndKeepsTheRow) {
    FiltrarNaOperacao5();
    // Row 2 is order 6, worth 20.00, so the coupon of 147.48 cannot match it.
    Selecionar("dgSAT", 2);
    Anexar("btSAT_AnexarXML", Arquivo("cfe/cfe-dispositivo-assinado.xml"));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O valor do CF-e não confere !"});
    EXPECT_EQ(LinhaAtual("dgSAT"), 2);

    Selecionar("dgSAT", 1);
    // The sample goes in with its own key, and order 5 has no coupon attached, so there is nothing
    // for it to cancel.
    Anexar("btSAT_AnexarXML_Cancelamento", Arquivo("cfe/CFeCanc-dispositivo.xml"));
    EXPECT_EQ(dialogs_.shown,
              std::vector<std::string>{
                  "Ainda não foi anexado o XML de autorização do SATCF-e ou as chaves de acesso são diferentes !"});
    EXPECT_EQ(LinhaAtual("dgSAT"), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "0");
}

TEST_F(TfrNfeUtilAnexosSATTest, AFileThatIsNotASignedCouponIsRefusedAtTheButton) {
    FiltrarNaOperacao5();
    // The same coupon with its signature value emptied: the element is still there, so its mere
    // presence must not be enough.
    const std::string semAssinatura = Arquivo("cfe/cfe-dispositivo-assinado.xml",
                                              "<SignatureValue>ZGlzcG9zaXRpdm8gU0FUIGRlIHRlc3RlIGFzc2luYXR1cmEgZml"
                                              "jdGljaWE=</SignatureValue>",
                                              "<SignatureValue></SignatureValue>");
    const std::string vendaSemDispositivo = Arquivo("cfe/cfe-normal-dadosvenda.xml");
    for (const std::string& arquivo : {semAssinatura, vendaSemDispositivo}) {
        Anexar("btSAT_AnexarXML", arquivo);
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"Não foi possível carregar o XML ou o XML não é válido !"})
            << arquivo;
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TQNFCCFI"), "0");
    // The order must keep its status as well, since a refusal may not leave half of an attach
    // behind.
    EXPECT_EQ(Valor("SELECT CFISTAPED FROM TQPEDCFI WHERE CFICODPED = 5"), "Reser");
}

TEST_F(TfrNfeUtilAnexosSATTest, ACouponInIso88591AttachesAndIsStoredWithItsAccents) {
    FiltrarNaOperacao5();
    // The declaration is changed first and the whole text converted after it, so that the bytes
    // agree with the encoding the file names.
    const std::optional<std::string> latin1 =
        InLatin1(DeclaringEncoding(ReadFile(FixturePath("cfe/cfe-dispositivo-assinado.xml")), "ISO-8859-1"));
    ASSERT_TRUE(latin1);
    const std::string arquivo = (dir_ / "cfe-latin1.xml").string();
    // Binary mode writes the converted bytes exactly as they are.
    std::ofstream(arquivo, std::ios::binary) << *latin1;
    Anexar("btSAT_AnexarXML", arquivo);
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSucesso});
    EXPECT_EQ(Coluna("dgSAT", "Número CFe")[1], "87");
    sat::TCFe guardado;
    // The stored text goes through TrocarAspasXML with kLerXML before it is parsed, and the names
    // are then compared as the parser gives them.
    guardado.SetXMLString(app::TrocarAspasXML(Valor("SELECT CFIXMLNFC FROM TQNFCCFI"), app::kLerXML));
    // "ç" is one byte in ISO-8859-1 and two in UTF-8, so a conversion left out or done twice would
    // show in these names.
    EXPECT_EQ(guardado.Emit.xNome, "Mercearia Bom Preço Ltda");
    EXPECT_EQ(guardado.Emit.EnderEmit.xMun, "São Paulo");
}

}  // namespace
}  // namespace quorlen::test
