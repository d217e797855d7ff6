/*
 * Exercises the NFC-e attach and its cancellation against one operation row in a scratch store. A
 * test creates the row, writes a variant of a fixture to a temporary file, loads it into the
 * document models and calls the attach with the operations query open on that row. It then
 * compares the columns, messages, dialogs and SQL script left behind. The row has to be created
 * first, because that also fixes which table the later steps read, and a cancellation passes only
 * after an authorisation with the same key. Loaded documents stay in the fixture between calls of
 * one test.
 */
#include "app/loja/AnexoNFCe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/loja/FiltroOperacoes.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "tests/app/loja/AnexoFixture.h"

namespace quorlen::test {
namespace {

using app::kAnexoAutorizacao;
using app::kAnexoCancelamento;

// One message serves two refusals: no authorisation attached yet, and an authorisation whose key
// differs from the event's.
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização da NFC-e ou as chaves de acesso são diferentes !";

// Operation 5 of store 1, an order or a closing, worth what the document holds (28.60).
class AnexoNFCeTest : public AnexoFixture {
protected:
    void SetUp() override {
        AnexoFixture::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the next line would dereference a connection that was never made.
        if (IsSkipped() || HasFatalFailure()) return;
        query_ = std::make_unique<platform::DbQuery>(*conexao_);
    }
    void TearDown() override {
        // The query was built on the connection, which the base TearDown destroys, so it has to go
        // first.
        query_.reset();
        AnexoFixture::TearDown();
    }

    struct Operacao {
        // Serves as the table name's middle and as the column suffix: "PED" gives TQPEDCFI and
        // CFICODPED.
        std::string origem = "PED";
        std::string tipo;             // CFITPN
        std::string status;           // CFISTA
        std::string numero = "NULL";  // CFINCF, as SQL
        std::string valor = "28.60";
        std::string anterior = "NULL";  // CFISTO, as SQL
    };
    // Empties both operation tables, the NFC-e records and the event rows before inserting, so
    // exactly one operation exists. The tests' queries have no WHERE and depend on that. Tipo and
    // status are put between quotes, while valor, numero and anterior go in as raw SQL, which is
    // how NULL can be given.
    void Criar(const Operacao& op) {
        const std::string o = op.origem;
        RunSql(
            "DELETE FROM TQPEDCFI; DELETE FROM TQFCOCFI; DELETE FROM TQNFCCFI; DELETE FROM TQMTCCFI; "
            "INSERT INTO TQ" +
            o + "CFI ( CFICOD" + o + ", CFINLJ" + o + ", CFIVAL" + o + ", CFITPN" + o + ", CFISTA" + o + ", CFINCF" +
            o + ", CFISTO" + o + " ) VALUES ( 5, 1, " + op.valor + ", '" + op.tipo + "', '" + op.status + "', " +
            op.numero + ", " + op.anterior + " )");
        origem_ = o;
    }
    // The operations query of the NFC-e page, on the operation's row.
    void AbrirOperacao() { query_->Open(app::SQLOperacoes(origem_, platform::DbStatement("1 = 1"), -1)); }

    // Attaches whatever documentos_ and arquivo_ hold from the last load. The query is reopened
    // each time so that a second attach sees the columns the first one wrote, and the dialogs are
    // cleared so that a test sees those of this call alone.
    bool Anexar(int tipo, bool interativo = true) {
        dialogs_.shown.clear();
        AbrirOperacao();
        return app::AnexarXMLNFCe(tipo, *query_, documentos_, arquivo_, *contexto_, mensagem_, script_, interativo);
    }
    bool AnexarNFCe(const Trocas& trocas = {}, bool interativo = true) {
        arquivo_ = Arquivo(kNFeAnexada, trocas, "nfce.xml");
        CarregarNFe(arquivo_);
        return Anexar(kAnexoAutorizacao, interativo);
    }
    // The event fixture names another note's key, which is replaced by the attached NFC-e's.
    // Passing kChaveDoCancelamentoNFe replaces the key by itself and so keeps the mismatch.
    bool AnexarCancelamento(const std::string& chave = kChaveNFe) {
        arquivo_ = Arquivo(kArquivoCancelamentoNFe, {{kChaveDoCancelamentoNFe, chave}}, "canc.xml");
        CarregarEvento(arquivo_);
        return Anexar(kAnexoCancelamento);
    }
    // Each "@" becomes the origin, so "CFISTA@" reads CFISTAPED for an order and CFISTAFCO for a
    // closing.
    std::string ColunasOperacao(const std::string& colunas) {
        return Linhas("SELECT " + platform::ReplaceAll(colunas, "@", origem_) + " FROM TQ" + origem_ + "CFI");
    }

    std::unique_ptr<platform::DbQuery> query_;
    std::string origem_;
    std::string arquivo_;
};

TEST_F(AnexoNFCeTest, TheOperationCarriesTheCouponAndGivesItBackOnTheCancellation) {
    // Attaching puts "CF" before the type unless it is already there, and cancelling takes it off.
    // An exact "Reser" becomes "Venda" and "Cupom" becomes "CupCF", while the longer "Reserva" is
    // left alone. The cancellation restores the earlier status where the type was empty; the
    // DELIVERY order keeps "Venda" although "Reser" was saved.
    const struct {
        const char* origem;
        const char* tipo;
        const char* status;
        const char* depoisAnexo;         // TPN|STA|STO
        const char* depoisCancelamento;  // TPN|STA
    } casos[] = {
        {"PED", "", "Reser", "CF|Venda|Reser", "|Reser"},
        {"PED", "", "Reserva", "CF|Reserva|Reserva", "|Reserva"},
        {"PED", "DELIVERY", "Reser", "CFDELIVERY|Venda|Reser", "DELIVERY|Venda"},
        {"PED", "CFDELIVERY", "Venda", "CFDELIVERY|Venda|Venda", "DELIVERY|Venda"},
        {"FCO", "", "Cupom", "CF|CupCF|Cupom", "|Cupom"},
        {"FCO", "", "Venda", "CF|Venda|Venda", "|Venda"},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.origem = c.origem;
        op.tipo = c.tipo;
        op.status = c.status;
        Criar(op);
        // The two tables name the coupon date differently beyond the suffix, so "@" cannot cover
        // it.
        const std::string data = origem_ == "PED" ? "CFIDTCPED" : "CFIDCFFCO";
        ASSERT_TRUE(AnexarNFCe()) << mensagem_;
        EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"XML anexado com sucesso !"});
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@, CFISTO@"), c.depoisAnexo) << c.origem << " " << c.tipo;
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@, CFINSE@, " + data), "NFC|1|123|1|15/01/2024");

        ASSERT_TRUE(AnexarCancelamento()) << mensagem_;
        EXPECT_EQ(ColunasOperacao("CFITPN@, CFISTA@"), c.depoisCancelamento) << c.origem << " " << c.tipo;
        // The number returns to 0, which the number check treats as no coupon.
        EXPECT_EQ(ColunasOperacao("CFITCF@, CFIECF@, CFINCF@"), "|0|0");
        EXPECT_EQ(Linhas("SELECT CFIPRCNFC, CFIDTCNFC, CFIHRCNFC, CFIPCNNFC FROM TQNFCCFI"),
                  "CC|12/03/2024|09:41:29|141240000456789");
        // The event row is filed under coupon number 123, not under operation code 5.
        EXPECT_EQ(Linhas("SELECT CFIARQMTC, CFIOPEMTC, CFINLJMTC, CFIDATMTC, CFIDESMTC FROM TQMTCCFI"),
                  "NFC|123|1|12/03/2024|Evento registrado e vinculado a NF-e");
        EXPECT_NE(script_.find("UPDATE TQ" + origem_ + "CFI SET CFITCF" + origem_ + " = ''"), std::string::npos);
    }
}

TEST_F(AnexoNFCeTest, TheRecordHoldsTheDocumentAndASecondAttachUpdatesIt) {
    Operacao op;
    op.status = "Reser";
    op.valor = "12.50";
    Criar(op);
    // Order and document change value together, since the attach refuses a difference.
    const Trocas trocas = {{"<vNF>28.60<", "<vNF>12.50<"}};
    ASSERT_TRUE(AnexarNFCe(trocas)) << mensagem_;
    EXPECT_NE(script_.find("'1', 12.5, '135240000012345', 100, '1', 'Quorlen 1.22' );"), std::string::npos);
    // Marks a column so that the second attach has to overwrite it; an update that left it out
    // would still read "antigo".
    RunSql("UPDATE TQNFCCFI SET CFIRECNFC = 'antigo'");
    ASSERT_TRUE(AnexarNFCe(trocas)) << mensagem_;
    // The first 33 characters reach just into the first SET column, showing an UPDATE straight
    // after BEGIN instead of an INSERT.
    EXPECT_EQ(script_.substr(0, 33), "BEGIN;\r\nUPDATE TQNFCCFI SET CFIPR");
    EXPECT_EQ(Linhas("SELECT CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIPRCNFC, CFIAMBNFC, CFIECFNFC, CFINCFNFC, "
                     "CFIDATNFC, CFIHORNFC, CFICHVNFC, CFINSENFC, CFIVALNFC, CFIRECNFC, CFISTANFC, CFITPENFC, "
                     "CFIVSWNFC FROM TQNFCCFI"),
              std::string("NFC|PED|5|1|CE|2|1|123|15/01/2024|10:21:05|") + kChaveNFe +
                  "|1|12.5|135240000012345|100|1|Quorlen 1.22");
    // Quotes are stored in an escaped form, so the text is turned back before it is compared with
    // the file.
    EXPECT_EQ(app::TrocarAspasXML(Linhas("SELECT CFIXMLNFC FROM TQNFCCFI"), app::kLerXML),
              ComCRLFFinal(ReadFile(arquivo_)));
}

// The import hands the attach the bytes it loaded the documents from: the
// record keeps their text, the file is not read again (here it is gone).
TEST_F(AnexoNFCeTest, TheRecordKeepsTheBytesHandedOverWithoutReadingTheFileAgain) {
    Operacao op;
    op.status = "Reser";
    Criar(op);
    const struct {
        int tipo;
        const char* fixture;
        Trocas trocas;
        const char* coluna;
    } casos[] = {
        {kAnexoAutorizacao, kNFeAnexada, {}, "CFIXMLNFC"},
        {kAnexoCancelamento, kArquivoCancelamentoNFe, {{kChaveDoCancelamentoNFe, kChaveNFe}}, "CFIXMCNFC"},
    };
    // The authorisation runs first because the cancellation needs its record.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        arquivo_ = Arquivo(c.fixture, c.trocas, "lido.xml");
        if (c.tipo == kAnexoAutorizacao) CarregarNFe(arquivo_);
        else CarregarEvento(arquivo_);
        const std::string bytes = ReadFile(arquivo_);
        std::filesystem::remove(arquivo_);
        documentos_.Bytes = &bytes;
        ASSERT_TRUE(Anexar(c.tipo)) << mensagem_;
        EXPECT_EQ(app::TrocarAspasXML(Linhas(std::string("SELECT ") + c.coluna + " FROM TQNFCCFI"), app::kLerXML),
                  ComCRLFFinal(bytes));
        // The pointer refers to this iteration's local string, so it is cleared before the string
        // goes away.
        documentos_.Bytes = nullptr;
    }
}

TEST_F(AnexoNFCeTest, TheEarlierStatusIsSavedOnTheFirstAttachOnly) {
    Operacao op;
    op.status = "Reser";
    Criar(op);
    ASSERT_TRUE(AnexarNFCe()) << mensagem_;
    // Sets a status that neither attach writes, so the second attach would show if it changed it
    // or saved it over "Reser".
    RunSql("UPDATE TQPEDCFI SET CFISTAPED = 'Outro'");
    ASSERT_TRUE(AnexarNFCe()) << mensagem_;
    EXPECT_EQ(ColunasOperacao("CFISTA@, CFISTO@"), "Outro|Reser");
}

TEST_F(AnexoNFCeTest, TheCouponNumberTheOperationCarriesMustMatch) {
    const struct {
        const char* numeroGuardado;
        const char* numeroDocumento;
        bool aceito;
    } casos[] = {
        {"0", "124", true},
        {"NULL", "124", true},
        {"123", "123", true},
        {"123", "124", false},
    };
    for (const auto& c : casos) {
        Operacao op;
        op.numero = c.numeroGuardado;
        Criar(op);
        const bool resultado = AnexarNFCe({{"<nNF>123<", std::string("<nNF>") + c.numeroDocumento + "<"}});
        EXPECT_EQ(resultado, c.aceito) << c.numeroGuardado << " " << c.numeroDocumento;
        if (!c.aceito) {
            EXPECT_EQ(mensagem_, "O número da NFC-e não confere !");
            EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "0");
        }
    }
}

TEST_F(AnexoNFCeTest, ANonInteractiveRefusalOnlyGivesItsMessage) {
    Criar(Operacao{});
    // One cent of difference is enough for the refusal.
    EXPECT_FALSE(AnexarNFCe({{"<vNF>28.60<", "<vNF>28.61<"}}, false));
    EXPECT_EQ(mensagem_, "O valor da NFC-e não confere !");
    EXPECT_EQ(script_, "");
    EXPECT_TRUE(dialogs_.shown.empty());
    // COALESCE tells a column never written from the empty text a cancellation puts there.
    EXPECT_EQ(ColunasOperacao("COALESCE( CFITCF@, 'nulo' )"), "nulo");

    EXPECT_TRUE(AnexarNFCe({}, false)) << mensagem_;
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_EQ(log_, script_);
}

TEST_F(AnexoNFCeTest, MissingOrMismatchedDocumentsAreRefused) {
    Criar(Operacao{});
    // Nothing is loaded yet, so the first two calls meet missing documents; the order of the steps
    // in this test matters.
    EXPECT_FALSE(Anexar(kAnexoAutorizacao));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O XML da NFCe não foi carregado corretamente !"});
    EXPECT_FALSE(Anexar(kAnexoCancelamento));
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{"O XML de evento da NFC-e não foi carregado corretamente !"});
    EXPECT_FALSE(AnexarCancelamento());
    EXPECT_EQ(dialogs_.shown, std::vector<std::string>{kSemAutorizacao});
    ASSERT_TRUE(AnexarNFCe()) << mensagem_;
    EXPECT_FALSE(AnexarCancelamento(kChaveDoCancelamentoNFe));
    EXPECT_EQ(mensagem_, kSemAutorizacao);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQMTCCFI"), "0");
}

TEST_F(AnexoNFCeTest, AnOriginOtherThanOrderOrClosingIsRefusedBeforeAnythingRuns) {
    Criar(Operacao{});
    arquivo_ = Arquivo(kNFeAnexada, {}, "nfce.xml");
    CarregarNFe(arquivo_);
    // Only the origin column is made up; the document and the other columns fit, so the refusal
    // can come from the origin alone. The attach is called directly because Anexar would reopen
    // the normal query.
    query_->Open(platform::DbStatement(
        "SELECT CAST( 'NOT' AS CHAR(3) ) AS CFITIPPED, CFICODPED, CFINLJPED, CFIVALPED, CFINCFPED, CFITPNPED, "
        "CFISTAPED, CFISTOPED FROM TQPEDCFI"));
    EXPECT_FALSE(
        app::AnexarXMLNFCe(kAnexoAutorizacao, *query_, documentos_, arquivo_, *contexto_, mensagem_, script_, false));
    EXPECT_EQ(mensagem_, "A origem da operação não é reconhecida: 'NOT' !");
    EXPECT_EQ(script_, "");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "0");
}

// An operation the grid shows but the store no longer holds (another
// workstation removed it) gets no record of its own, and the attach leaves no
// transaction open behind it.
TEST_F(AnexoNFCeTest, AnOperationNoLongerInTheStoreIsRefusedAndGetsNoRecord) {
    Criar(Operacao{});
    arquivo_ = Arquivo(kNFeAnexada, {}, "nfce.xml");
    CarregarNFe(arquivo_);
    AbrirOperacao();
    // The row goes after the query was opened, so the attach still works from the row the query
    // read. Anexar would reopen it and find none.
    RunSql("DELETE FROM TQPEDCFI");
    EXPECT_FALSE(
        app::AnexarXMLNFCe(kAnexoAutorizacao, *query_, documentos_, arquivo_, *contexto_, mensagem_, script_, false));
    EXPECT_EQ(mensagem_, "A operação não foi encontrada no banco de dados !");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TQNFCCFI"), "0");
    EXPECT_FALSE(conexao_->InTransaction());
}

}  // namespace
}  // namespace quorlen::test
