/*
 * Covers the import of XML files in two parts. The first needs no database: folders, file names,
 * the document read out of a key and the SQL text of the look-up. The second runs that look-up on
 * a store database and checks which record it picks, that the row stays locked while its
 * transaction is open, and that the server's plan stays on the index. A look-up leaves its
 * transaction open, so the tests end it before starting on other rows.
 */
#include "app/loja/ImportacaoXML.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loja/AnexoNFe.h"
#include "app/loja/TorLibXE.h"
#include "platform/Exception.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "tests/support/StoreTestDatabase.h"

namespace quorlen::app {
namespace {

// The platform's separator in place of "/" in a layout written with "/".
std::string Caminho(const std::string& texto) {
    std::string caminho = texto;
    for (char& c : caminho)
        if (c == '/') c = SeparadorPasta;
    return caminho;
}

// With ferlane the first folder follows the type, NFCe or NFe, and the last is Enviados or
// Eventos. Without it the first is NFE for both types and the last is NFe or Eventos. The date
// folder is year, month and day in two digits each, and blanks around the base path are dropped.
TEST(ImportacaoXML, TheEmittersFoldersFollowTheirLayoutsAndTheDateOfTheDocument) {
    // One minute before midnight, so a date rounded up instead of cut would give 24-03-06.
    const platform::TDateTime cincoDeMarco = platform::EncodeDateTime(2024, 3, 5, 23, 59, 0);
    struct Caso {
        bool ferlane;
        bool evento;
        const char* tipo;
        const char* esperado;
    };
    // clang-format off
    const Caso casos[] = {
        {true,  false, "NFC", "/xml/NFCe/24-03-05/Enviados/"},
        {true,  false, "NFE", "/xml/NFe/24-03-05/Enviados/"},
        {true,  true,  "NFC", "/xml/NFCe/24-03-05/Eventos/"},
        {true,  true,  "NFE", "/xml/NFe/24-03-05/Eventos/"},
        {false, false, "NFC", "/xml/NFE/24-03-05/NFe/"},
        {false, false, "NFE", "/xml/NFE/24-03-05/NFe/"},
        {false, true,  "NFC", "/xml/NFE/24-03-05/Eventos/"},
    };
    // clang-format on
    for (const Caso& c : casos)
        EXPECT_EQ(PastaEmissor(c.ferlane, Caminho(" /xml "), c.evento, c.tipo, cincoDeMarco), Caminho(c.esperado))
            << c.ferlane << c.evento << c.tipo;
    // A base path that already ends in a separator does not get a second one.
    EXPECT_EQ(PastaEmissor(true, Caminho("/xml/"), false, "NFE", cincoDeMarco), Caminho("/xml/NFe/24-03-05/Enviados/"));
}

// After the first twenty digits come the model, 65 for NFC and 55 for NFE, three digits of series
// and nine of number. So "65", "001", "000000452" gives NFC, series "1" and number 452. Leading
// zeros are dropped, but series "000" still leaves "0".
TEST(ImportacaoXML, AnEventsKeyGivesItsDocumentAndOnlyFortyFourDigitsNameAFile) {
    struct Caso {
        const char* chave;
        const char* tipo;  // nullptr: not a key
        int64_t numero;
        const char* serie;
    };
    // clang-format off
    const Caso casos[] = {
        {"35240311222333000181650010000004521845127367", "NFC", 452, "1"},
        {"35240311222333000181550200000000071845127367", "NFE", 7, "20"},
        {"35240311222333000181559990123456781845127367", "NFE", 12345678, "999"},
        {"35240311222333000181650000000000011845127367", "NFC", 1, "0"},
        {"", nullptr, 0, ""},
        {"3524031122233300018165001000000452184512736", nullptr, 0, ""},
        {"352403112223330001816500100000045218451273670", nullptr, 0, ""},
        {"35240311222333000181650010000004521845127..7", nullptr, 0, ""},
        {"../../../../../../../../../../etc/passwd00000", nullptr, 0, ""},
    };
    // clang-format on
    for (const Caso& c : casos) {
        const auto documento = DocumentoDaChave(c.chave);
        ASSERT_EQ(documento.has_value(), c.tipo != nullptr) << c.chave;
        if (c.tipo == nullptr) {
            // DocumentoDaChave answers a bad key with an empty result, while the functions that
            // name a copy throw, so no file name is made from it.
            EXPECT_THROW(NomeCopiaNFe(c.chave), platform::Exception) << c.chave;
            EXPECT_THROW(NomeCopiaEvento(c.chave), platform::Exception) << c.chave;
            continue;
        }
        EXPECT_EQ(documento->Tipo, c.tipo) << c.chave;
        EXPECT_EQ(documento->Numero, c.numero) << c.chave;
        EXPECT_EQ(documento->Serie, c.serie) << c.chave;
        EXPECT_EQ(NomeCopiaNFe(c.chave), std::string(c.chave) + "-nfe.xml");
        EXPECT_EQ(NomeCopiaEvento(c.chave), "110111" + std::string(c.chave) + "01-procEventoNFe.xml");
    }
    try {
        NomeCopiaNFe("123");
        // Reached only when nothing was thrown.
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Chave de acesso inválida: '123'");
    }
}

// The word "evento" in the name decides, in capitals or not; a note's "-nfe.xml" does not contain
// it.
TEST(ImportacaoXML, AnEventFileIsKnownByItsOwnName) {
    EXPECT_TRUE(ArquivoDeEvento("110111352403112223330001816500100000045218451273670101-procEventoNFe.xml"));
    EXPECT_TRUE(ArquivoDeEvento("cancelamento-EVENTO.XML"));
    EXPECT_FALSE(ArquivoDeEvento("35240311222333000181650010000004521845127367-nfe.xml"));
}

TEST(ImportacaoXML, TheLookUpReadsTheCancellationColumnForCancellationStatuses) {
    struct Caso {
        int cStat;
        const char* coluna;
    };
    // 135 reads the cancellation column and 136 does not, so the choice goes by exact statuses and
    // not by a range.
    for (const Caso& c : {Caso{100, "CFIXMLNFC"}, Caso{101, "CFIXMCNFC"}, Caso{135, "CFIXMCNFC"},
                          Caso{150, "CFIXMLNFC"}, Caso{136, "CFIXMLNFC"}}) {
        EXPECT_EQ(ColunaXMLImportacao("NFC", c.cStat), c.coluna) << c.cStat;
        // The statement names its XML column as ColunaXMLImportacao does, which lets a caller read
        // the field by that function's answer.
        EXPECT_NE(SQLLocalizarOperacao("NFC", 5, "1", c.cStat).Text().find(std::string("AS ") + c.coluna),
                  std::string::npos);
    }
    // The series is trimmed before it is compared. With status 135 the look-up wants a note
    // already cancelled, and with 100 it wants one that is not; COALESCE gives a note without a
    // status an empty text to compare.
    const std::string nota = SQLLocalizarOperacao("NFE", 7, " 2 ", 135).Text();
    EXPECT_NE(nota.find("CFINUMNOT = 7 AND CFISERNOT = '2' AND COALESCE( CFISTANOT, '' ) = 'Cance'"), std::string::npos)
        << nota;
    EXPECT_NE(SQLLocalizarOperacao("NFE", 7, "2", 100).Text().find("<> 'Cance'"), std::string::npos);
}

// One statement finds the document's record: an account closing before an
// order of the same number and series, a note with what the attach needs.
class ImportacaoXMLBanco : public test::StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        conexao_ = std::make_unique<platform::DbConnection>(Settings());
        conexao_->Connect();
        consulta_ = std::make_unique<platform::DbQuery>(*conexao_);
    }
    // The query goes before the connection it was built on, and both before the base's own
    // clean-up, so no look-up transaction is still open by then.
    void TearDown() override {
        consulta_.reset();
        conexao_.reset();
        StoreTestDatabase::TearDown();
    }
    // The three letters name the table and end each column: "PED" gives TQPEDCFI and CFICODPED.
    // Store 2, type NFC and series 1 are fixed, so rows differ by code and number.
    void Operacao(const std::string& o, int codigo, int numero) {
        RunSql("INSERT INTO TQ" + o + "CFI ( CFICOD" + o + ", CFINLJ" + o + ", CFITCF" + o + ", CFINCF" + o +
               ", CFINSE" + o + " ) VALUES ( " + std::to_string(codigo) + ", 2, 'NFC', " + std::to_string(numero) +
               ", '1' )");
    }
    // ORI, code and store of the row found; "" when none. The look-up's
    // transaction is left open on it.
    std::string Localizar(const std::string& tipo, int64_t numero) {
        // Ends the previous look-up's transaction, so its row is no longer held when the next one
        // starts.
        conexao_->RollbackWithoutWaiting();
        AbrirLocalizacao(*consulta_, tipo, numero, "1", 100);
        if (consulta_->IsEmpty()) return "";
        return consulta_->FieldByName("ORI").AsString() + " " + consulta_->Fields(1).AsString() + " " +
               consulta_->Fields(2).AsString();
    }
    std::unique_ptr<platform::DbConnection> conexao_;
    std::unique_ptr<platform::DbQuery> consulta_;
};

// The look-up holds what it finds until its transaction ends.
TEST_F(ImportacaoXMLBanco, TheLookUpTakesTheClosingBeforeTheOrderAndTheNoteWithItsColumns) {
    // Number 77 exists as an order, a closing and a note, 78 only as an order, and 79 not at all.
    Operacao("PED", 40, 77);
    Operacao("FCO", 30, 77);
    Operacao("PED", 41, 78);
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIFLGNOT ) VALUES "
        "( 123, 3, 77, '1', 28.60, 'ABCDEFGHIJ' )");
    EXPECT_EQ(Localizar("NFC", 77), "FCO 30 2");
    // 55P03 is PostgreSQL's state for a lock that is not available, so another session cannot take
    // the row the look-up found.
    EXPECT_EQ(TryToHold("TQFCOCFI", "CFICODFCO = 30"), "55P03");
    EXPECT_EQ(Localizar("NFC", 78), "PED 41 2");
    EXPECT_EQ(TryToHold("TQPEDCFI", "CFICODPED = 41"), "55P03");
    EXPECT_EQ(Localizar("NFC", 79), "");
    // The same number asked for as NFE finds the note, with its own store 3, and neither the
    // closing nor the order.
    EXPECT_EQ(Localizar("NFE", 77), "NOT 123 3");
    EXPECT_EQ(TryToHold("TQNOTCFI", "CFICODNOT = 123"), "55P03");
    // The query still stands on the note's row, so the attach gets its data from the locked row
    // without reading again.
    const TNotaAnexo nota = NotaDaLinha(*consulta_);
    EXPECT_EQ(nota.CFINUMNOT, 77);
    EXPECT_EQ(nota.CFISERNOT, "1");
    EXPECT_EQ(nota.CFIVALNOT, platform::Currency::FromDouble(28.60));
    EXPECT_EQ(nota.CFIFLGNOT, "ABCDEFGHIJ");
    conexao_->Rollback();
    // The condition covers the whole table, so nothing of it stays locked after the rollback.
    EXPECT_EQ(TryToHold("TQNOTCFI", "TRUE"), "free");
}

// The look-up's plan, made for the session while the record table was empty
// (and so were its statistics), still reaches a document's record through the
// table's index on the document's own code and store once the import has
// filled the table, never by walking every record of the kind.
TEST_F(ImportacaoXMLBanco, TheLookUpsPlanReadsTheRecordsThroughTheirIndexWhateverTheStatisticsSay) {
    struct Caso {
        const char* tipo;
        const char* documentos;
        const char* registros;  // the records' insert, less the series of their codes
        const char* tabela;
        const char* indice;
        const char* codigo;  // the record's column of the document's code
    };
    const Caso casos[] = {
        {"NFE",
         "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT ) SELECT g, 1, g, '1', 28.60 "
         "FROM generate_series( 1, 1000 ) g",
         "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFIXMLNFE ) SELECT g, 1, 'NFE', '<x/>' FROM "
         "generate_series",
         "tqnfecfi", "tqnfecfi_registro", "cficodnfe"},
        {"NFC",
         "INSERT INTO TQFCOCFI ( CFICODFCO, CFINLJFCO, CFITCFFCO, CFINCFFCO, CFINSEFCO ) SELECT g, 1, 'NFC', g, '1' "
         "FROM generate_series( 1, 1000 ) g",
         "INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFIXMLNFC ) SELECT 'NFC', 'FCO', g, 1, "
         "'<x/>' FROM generate_series",
         "tqnfccfi", "tqnfccfi_registro", "cfiopenfc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Codes and numbers both run from 1 to 1000, so one value serves below as the number
        // looked up and as the code its record points to.
        RunSql(std::string(c.documentos) + "; ANALYZE");
        // Completes the insert with the bounds of the series: "3, 3" adds one record and "9, 1000"
        // adds the rest.
        const auto registros = [&c](const std::string& codigos) {
            return std::string(c.registros) + "( " + codigos + " ) g";
        };
        const std::string coluna = ColunaXMLImportacao(c.tipo, 100);
        platform::DbQuery anexo(*conexao_);
        // Past the runs after which the server keeps one plan for the session.
        for (int numero = 1; numero <= 8; ++numero) {
            // PostgreSQL plans a prepared statement anew for its first five runs and may then
            // settle on one generic plan; eight runs go past that point.
            AbrirLocalizacao(*consulta_, c.tipo, numero, "1", 100);
            // The record is added after its look-up, so the document is found here but its XML is
            // still empty.
            EXPECT_EQ(consulta_->FieldByName(coluna).AsString(), "");
            const std::string codigo = std::to_string(numero);
            anexo.ExecScript({platform::DbStatement(registros(codigo + ", " + codigo))});
        }
        // The loop added codes 1 to 8, so this fills the table without repeating one.
        RunSql(registros("9, 1000"));
        AbrirLocalizacao(*consulta_, c.tipo, 500, "1", 100);
        EXPECT_EQ(consulta_->FieldByName(coluna).AsString(), "<x/>");
        conexao_->RollbackWithoutWaiting();

        const platform::DbStatement busca = SQLLocalizarOperacao(c.tipo, 500, "1", 100);
        // pg_prepared_statements shows the statements of the session that asks, so this query has
        // to use the same connection.
        platform::DbQuery consulta(*conexao_);
        consulta.Open(platform::DbStatement("SELECT name FROM pg_prepared_statements WHERE statement = ")
                          .Value(platform::DbValue::Text(busca.ParameterisedSql())));
        // Exactly one match shows that the text is the same for any number and that the look-up
        // was prepared once.
        ASSERT_EQ(consulta.RecordCount(), 1);
        std::string valores;
        for (const auto& valor : busca.Parameters()) valores += (valores.empty() ? "'" : ", '") + valor.value() + "'";
        // Explains the statement the session already holds; explaining its text instead could show
        // a different, freshly made plan.
        consulta.Open(platform::DbStatement("EXPLAIN EXECUTE " + consulta.FieldByName("name").AsString() + " ( " +
                                            valores + " )"));
        std::vector<std::string> plano;
        std::string texto;
        // Each row is one line of the plan, kept apart for the search below and joined for the
        // failure messages.
        for (; !consulta.Eof(); consulta.Next()) {
            plano.push_back(consulta.Fields(0).AsString());
            texto += plano.back() + "\n";
        }
        EXPECT_EQ(texto.find(std::string("Seq Scan on ") + c.tabela), std::string::npos) << texto;
        // Every walk of the record index is bounded by the document's code.
        int buscas = 0;
        // Stops one line early because a line that names the index is judged by the one after it,
        // where the index condition is printed. Writing it as i + 1 also keeps an empty plan from
        // wrapping the unsigned size.
        for (size_t i = 0; i + 1 < plano.size(); ++i) {
            if (plano[i].find(c.indice) == std::string::npos) continue;
            ++buscas;
            EXPECT_NE(plano[i + 1].find(std::string("Index Cond: ")), std::string::npos) << texto;
            EXPECT_NE(plano[i + 1].find(std::string("(") + c.codigo + " = "), std::string::npos) << texto;
        }
        // Without this a plan that never touches the index would pass the loop unchecked.
        EXPECT_GT(buscas, 0) << texto;
        // Nor is the plan compiled to machine code, as the price of a seq scan
        // would have it.
        EXPECT_EQ(texto.find("JIT"), std::string::npos) << texto;
    }
}

TEST(ImportacaoXML, TheLogFileLivesUnderTheSourceFolder) {
    // The moment of the import names the log, 5 March 2024 at 07:08:09 giving 20240305_070809, so
    // names sort in order of time.
    EXPECT_EQ(NomeLogImportacao(Caminho("/xml"), platform::EncodeDateTime(2024, 3, 5, 7, 8, 9)),
              Caminho("/xml/LOGs/quoImpXML_20240305_070809.log"));
}

}  // namespace
}  // namespace quorlen::app
