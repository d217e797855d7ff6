/*
 * Runs the NFC-e and SAT pages, which list operations, either orders (PED) or closings (FCO), each
 * joined to its fiscal record. SetUp fills one set of orders, closings, items and records that the
 * tests share, so their expected lists depend on it. Most tests pick the origin and options, click
 * the filter button and compare the grid with the logged SQL. One calls FiltrarOperacoes directly
 * with a query and condition of its own. The rest follow the current row into the download tab,
 * the clipboard and the log's colour.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>

#include "platform/db/DbQuery.h"
#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

using Strings = std::vector<std::string>;

class FiltroOperacoesTest : public quorlen::test::GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        // Without this, the inserts below would run even when the base had skipped or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
        // Orders 1 to 3 and closings 7 to 9 in March, one of each in April;
        // order 2 and closing 8 carry both an NFC-e and a CF-e record.
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFINCLPED, CFITCFPED, CFINCFPED ) "
            "VALUES ( 1, 1, '2024-03-01', 10.5, 'Ana', NULL, 0 ), ( 2, 1, '2024-03-02', 20, 'Bia', 'NFC', 151 ), "
            "( 3, 1, '2024-03-31', 30, 'Caio', '', 0 ), ( 4, 1, '2024-04-01', 40, 'Duda', NULL, 0 )");
        RunSql(
            "INSERT INTO TQFCOCFI ( CFICODFCO, CFINLJFCO, CFIDATFCO, CFIVALFCO, CFINCLFCO, CFITCFFCO, CFINCFFCO, "
            "CFISTAFCO, CFISTOFCO ) VALUES ( 7, 1, '2024-03-05', 70, 'Mesa 7', NULL, 0, 'Cupom', NULL ), "
            "( 8, 2, '2024-03-06', 80, 'Mesa 8', 'NFC', 152, 'CupCF', 'Cupom' ), "
            "( 9, 1, '2024-03-07', 90, 'Mesa 9', '', 0, 'Cupom', NULL ), "
            "( 10, 1, '2024-04-07', 100, 'Mesa 10', NULL, 0, 'Cupom', NULL )");
        // The counts differ on purpose. Order 1 has two items and order 3 none; order 2 and
        // closing 8 each have an item in both stores, so a count that ignored the store would give
        // 2 instead of 1.
        RunSql(
            "INSERT INTO TQITECFI ( CFIPEDITE, CFINLJITE ) VALUES ( 1, 1 ), ( 1, 1 ), ( 2, 1 ), ( 2, 2 );"
            "INSERT INTO TQIFCCFI ( CFICODIFC, CFINLJIFC ) VALUES ( 7, 1 ), ( 7, 1 ), ( 7, 1 ), ( 8, 2 ), ( 8, 1 )");
        // Order 2 and closing 8 match two records each, so a join that left out the type would
        // list them twice. The XML differs too: order 2 has text in both records, closing 8 an
        // empty string in one and NULL in the other.
        RunSql(
            "INSERT INTO TQNFCCFI ( CFITIPNFC, CFIORINFC, CFIOPENFC, CFINLJNFC, CFINCFNFC, CFICHVNFC, CFIXMLNFC ) "
            "VALUES ( 'NFC', 'PED', 2, 1, 151, '" +
            kChaveNFCe + "', '" + XmlNFe(kChaveNFCe) +
            "' ), "
            "( 'SAT', 'PED', 2, 1, 4521, '" +
            kChaveCFe +
            "', '<CFe><infCFe/></CFe>' ), "
            "( 'NFC', 'FCO', 8, 2, 152, 'K-FCO-NFC', '' ), ( 'SAT', 'FCO', 8, 2, 4522, 'K-FCO-SAT', NULL )");
    }

    // A stored NF-e whose root carries its namespace: its key stands at 78.
    static std::string XmlNFe(const std::string& chave) {
        // The first tag takes 48 characters and the text from there through the NFe prefix 29
        // more, 77 in all, so the key starts at 78. Changing an attribute moves the key away from
        // where the filter's SUBSTR reads it.
        return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave +
               "\"></infNFe></NFe>";
    }

    // A cursor reports the format of the character before it. Moving to the end of the last block
    // therefore reads the colour of the last character written there.
    std::string CorDaUltimaLinha() {
        const QTextBlock bloco = Componente<QTextEdit>("memLOG")->document()->lastBlock();
        QTextCursor cursor(bloco);
        cursor.movePosition(QTextCursor::EndOfBlock);
        return cursor.charFormat().foreground().color().name().toStdString();
    }

    // Both keys have 44 characters, the length the SQL cuts from the XML; with another length the
    // key read from the XML would not equal the stored one.
    const std::string kChaveNFCe = "35240311222333000181650010000001511000001518";
    const std::string kChaveCFe = "35240311222333000181599000040190045211234569";
};

TEST_F(FiltroOperacoesTest, OrdersShowTheirNFCeRecordAndItemCount) {
    Clicar("btNFC_Filtrar");
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Coluna("dgNFC", "Cód.Oper"), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Coluna("dgNFC", "Valor"), (Strings{"10.50", "20.00", "30.00"}));
    EXPECT_EQ(Coluna("dgNFC", "Tipo CFe"), (Strings{"", "NFC", ""}));
    EXPECT_EQ(Coluna("dgNFC", "Chave de Acesso"), (Strings{"", kChaveNFCe, ""}));
    // The key cut from the XML has to equal the one in the record's own column.
    EXPECT_EQ(Coluna("dgNFC", "Chave no XML do banco")[1], kChaveNFCe);
    // The filter stops on the last row, so the query goes back to order 1, which has the two
    // items.
    janela_->qryNFC.First();
    EXPECT_EQ(janela_->qryNFC.FieldByName("CFIITEPED").AsString(), "2");
    EXPECT_EQ(janela_->qryNFC.FieldByName("CFITIPPED").AsString(), "PED");
    EXPECT_EQ(Log(),
              "SELECT CAST( 'PED' AS CHAR(3) ) AS CFITIPPED, PED.CFISTOPED, PED.CFICODPED, PED.CFINLJPED, "
              "PED.CFIDTEPED, PED.CFIVALPED, PED.CFINCLPED, PED.CFITPNPED, PED.CFISTAPED, PED.CFINCFPED, "
              "NFC.CFITIPNFC, NFC.CFINCFNFC, NFC.CFIECFNFC, NFC.CFIDATNFC, NFC.CFIHORNFC, NFC.CFIDTCNFC, "
              "NFC.CFIHRCNFC, NFC.CFICHVNFC, ( SELECT COUNT(1) FROM TQITECFI WHERE CFIPEDITE = PED.CFICODPED AND "
              "CFINLJITE = PED.CFINLJPED ) AS CFIITEPED, CAST( ( CASE WHEN SUBSTR(NFC.CFIXMLNFC,1,6) = '<NFe x' "
              "THEN SUBSTR(NFC.CFIXMLNFC,78,44) ELSE '' END ) AS CHAR(44) ) AS CFIXMSNFC FROM TQPEDCFI PED LEFT "
              "OUTER JOIN TQNFCCFI NFC ON NFC.CFITIPNFC = 'NFC' AND NFC.CFIORINFC = 'PED' AND NFC.CFIOPENFC = "
              "PED.CFICODPED AND NFC.CFINLJNFC = PED.CFINLJPED WHERE PED.CFIDTEPED BETWEEN '2024-03-01' AND "
              "'2024-03-31' ORDER BY PED.CFICODPED, PED.CFINLJPED");
}

TEST_F(FiltroOperacoesTest, ClosingsReadUnderTheOrderNamesWithTheirItemCount) {
    // Closings come back under the order column names, through aliases such as CFICODFCO AS
    // CFICODPED. That lets the same grid and the same field names serve both origins.
    Marcar("rbNFC_Fechamentos");
    Clicar("btNFC_Filtrar");
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Coluna("dgNFC", "Cód.Oper"), (Strings{"7", "8", "9"}));
    EXPECT_EQ(Coluna("dgNFC", "Cliente"), (Strings{"Mesa 7", "Mesa 8", "Mesa 9"}));
    EXPECT_EQ(Coluna("dgNFC", "Data Oper"), (Strings{"05/03/2024", "06/03/2024", "07/03/2024"}));
    EXPECT_EQ(Coluna("dgNFC", "Chave de Acesso"), (Strings{"", "K-FCO-NFC", ""}));
    Strings itens;
    Strings origens;
    for (janela_->qryNFC.First(); !janela_->qryNFC.Eof(); janela_->qryNFC.Next()) {
        itens.push_back(janela_->qryNFC.FieldByName("CFIITEPED").AsString());
        // The name is in lower case here, so the lookup must not depend on case.
        origens.push_back(janela_->qryNFC.FieldByName("cfitipped").AsString());
    }
    // Closing 8 is in store 2: the item of store 1 with its code is not its own.
    EXPECT_EQ(itens, (Strings{"3", "1", "0"}));
    EXPECT_EQ(origens, (Strings{"FCO", "FCO", "FCO"}));
    EXPECT_NE(Log().find("SELECT CAST( 'FCO' AS CHAR(3) ) AS CFITIPPED, FCO.CFISTOFCO AS CFISTOPED, "
                         "FCO.CFICODFCO AS CFICODPED, FCO.CFINLJFCO AS CFINLJPED, FCO.CFIDATFCO AS CFIDTEPED, "),
              std::string::npos)
        << Log();
    EXPECT_NE(Log().find("( SELECT COUNT(1) FROM TQIFCCFI WHERE CFICODIFC = FCO.CFICODFCO AND CFINLJIFC = "
                         "FCO.CFINLJFCO ) AS CFIITEPED, "),
              std::string::npos);
    EXPECT_NE(Log().find("FROM TQFCOCFI FCO LEFT OUTER JOIN TQNFCCFI NFC ON NFC.CFITIPNFC = 'NFC' AND "
                         "NFC.CFIORINFC = 'FCO' AND NFC.CFIOPENFC = FCO.CFICODFCO AND NFC.CFINLJNFC = FCO.CFINLJFCO "
                         "WHERE FCO.CFIDATFCO BETWEEN '2024-03-01' AND '2024-03-31' ORDER BY FCO.CFICODFCO, "
                         "FCO.CFINLJFCO"),
              std::string::npos);
}

TEST_F(FiltroOperacoesTest, EachOptionOfTheNFCePageAddsItsConditionToTheFilter) {
    // A null option ticks no box and an empty number adds no condition, so each case tests one
    // condition by itself. The number is compared with the operation's own column: 151 is found in
    // CFINCFPED of order 2.
    const struct {
        const char* origem;
        const char* numero;
        const char* opcao;
        Strings operacoes;
        const char* condicao;
    } casos[] = {
        {"rbNFC_Reservas", "151", nullptr, {"2"}, " AND PED.CFINCFPED = 151"},
        {"rbNFC_Reservas", "", "ckNFC_SemCFe", {"1", "3"}, " AND ( PED.CFITCFPED = '' OR PED.CFITCFPED IS NULL )"},
        {"rbNFC_Reservas", "", "ckNFC_SemXML", {"1", "3"}, " AND ( NFC.CFIXMLNFC = '' OR NFC.CFIXMLNFC IS NULL )"},
        {"rbNFC_Fechamentos", "", "ckNFC_SemCFe", {"7", "9"}, " AND ( FCO.CFITCFFCO = '' OR FCO.CFITCFFCO IS NULL )"},
        {"rbNFC_Fechamentos", "152", nullptr, {"8"}, " AND FCO.CFINCFFCO = 152"},
    };
    for (const auto& caso : casos) {
        // The window lives through all the cases, so a box ticked by one would still narrow the
        // next.
        for (const char* caixa : {"ckNFC_SemCFe", "ckNFC_SemXML"}) Componente<QCheckBox>(caixa)->setChecked(false);
        Marcar(caso.origem);
        Escrever("edNFC_Numero", caso.numero);
        if (caso.opcao != nullptr) Marcar(caso.opcao);
        Clicar("btNFC_Filtrar");
        EXPECT_EQ(Coluna("dgNFC", "Cód.Oper"), caso.operacoes) << caso.condicao;
        EXPECT_NE(Log().find(caso.condicao), std::string::npos) << Log();
    }
}

TEST_F(FiltroOperacoesTest, TheDownloadTabFollowsTheCurrentOperation) {
    Clicar("btNFC_Filtrar");
    // Filtering alone fills the tab, because the last row, order 3, becomes current. Selecting
    // another row must fill it again.
    EXPECT_EQ(Texto("edOperCOD"), "3");
    EXPECT_EQ(Texto("edOperLOJ"), "1");
    EXPECT_EQ(Texto("edOperDAT"), "31/03/2024");
    EXPECT_EQ(LinhaAtual("dgNFC"), 2);
    EXPECT_EQ(janela_->focusWidget(), Componente<QTableView>("dgNFC"));
    Selecionar("dgNFC", 1);
    EXPECT_EQ(Texto("edOperCOD"), "2");
    EXPECT_EQ(Texto("edOperDAT"), "02/03/2024");

    Clicar("btNFC_CopiarChave");
    // Row 1 is still selected, so the copied key belongs to order 2.
    EXPECT_EQ(dialogs_.clipboard, kChaveNFCe);
}

TEST_F(FiltroOperacoesTest, ABadDateOnTheNFCePageGoesToTheLogInRed) {
    Clicar("btNFC_Filtrar");
    ASSERT_EQ(Coluna("dgNFC", "Cód.Oper").size(), 3u);
    // The date has a valid shape but no such day exists. It is sent on as '2024-02-31', and the
    // database refuses it.
    Escrever("edNFC_DatFim", "31/02/2024");
    Clicar("btNFC_Filtrar");
    // Unlike the issued notes page, this one shows no message: the error is written to the log
    // below the statement, and the query stays closed.
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_TRUE(Coluna("dgNFC", "Cód.Oper").empty());
    EXPECT_FALSE(janela_->qryNFC.Active());
    const std::string log = Log();
    // A position of 0 means that the log begins with the statement, with nothing left over from
    // the first filter.
    EXPECT_EQ(log.rfind("SELECT CAST( 'PED' AS CHAR(3) )", 0), 0u) << log;
    EXPECT_NE(log.find("'2024-02-31' ORDER BY PED.CFICODPED, PED.CFINLJPED\n"), std::string::npos) << log;
    EXPECT_EQ(CorDaUltimaLinha(), "#ff0000");
}

TEST_F(FiltroOperacoesTest, FiltrarOperacoesRunsOnAnyQueryWithALimit) {
    // The query belongs to the test but uses the window's connection, which has to be set up and
    // opened here since no filter button is clicked.
    quorlen::platform::DbQuery consulta(janela_->cncDV);
    janela_->cncDV.Settings() = Settings();
    janela_->cncDV.Connect();
    quorlen::platform::DbStatement where("PED.CFINCFPED = ");
    where.Value(quorlen::platform::DbValue::Integer(151));
    EXPECT_TRUE(janela_->FiltrarOperacoes(consulta, "PED", where, 1));
    EXPECT_EQ(consulta.RecordCount(), 1);
    EXPECT_EQ(consulta.FieldByName("CFICODPED").AsInteger(), 2);
    // The blank after LIMIT 1 keeps a limit such as 10 from matching.
    EXPECT_NE(Log().find("WHERE PED.CFINCFPED = 151 ORDER BY PED.CFICODPED, PED.CFINLJPED LIMIT 1 "), std::string::npos)
        << Log();
    // The rows go into the query passed in, and the page's own query stays closed.
    EXPECT_FALSE(janela_->qryNFC.Active());

    quorlen::platform::DbStatement desdeDia2("PED.CFIDTEPED >= '2024-03-02'");
    // Orders 2, 3 and 4 meet this condition, so the empty result comes from the limit of 0. The
    // call still returns true, as the statement ran.
    EXPECT_TRUE(janela_->FiltrarOperacoes(consulta, "PED", desdeDia2, 0));
    EXPECT_TRUE(consulta.IsEmpty());
    // A statement the database rejects is reported by the return value, with no message shown.
    EXPECT_FALSE(janela_->FiltrarOperacoes(consulta, "PED", quorlen::platform::DbStatement("NO_SUCH_COLUMN = 1"), -1));
    EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(FiltroOperacoesTest, TheSATPageShowsTheCFeRecordAndCopiesItsKey) {
    Clicar("btSAT_Filtrar");
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Coluna("dgSAT", "Tipo"), (Strings{"PED", "PED", "PED"}));
    // The join asks for 'SAT' here, so order 2 shows its other record, number 4521, and still
    // takes one row.
    EXPECT_EQ(Coluna("dgSAT", "Tipo CFe"), (Strings{"", "SAT", ""}));
    EXPECT_EQ(Coluna("dgSAT", "Número CFe"), (Strings{"", "4521", ""}));
    EXPECT_EQ(Log(),
              "SELECT CAST( 'PED' AS CHAR(3) ) AS CFITIPPED, CFISTOPED, CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, "
              "CFINCLPED, CFITPNPED, CFISTAPED, CFINCFPED, CFITIPNFC, CFINCFNFC, CFIECFNFC, CFIDATNFC, CFIHORNFC, "
              "CFIDTCNFC, CFIHRCNFC, CFICHVNFC, CAST( ( CASE WHEN SUBSTR(CFIXMLNFC,1,6) = '<NFe x' THEN "
              "SUBSTR(CFIXMLNFC,78,44) ELSE '' END ) AS CHAR(44) ) AS CFIXMSNFC FROM TQPEDCFI LEFT OUTER JOIN "
              "TQNFCCFI ON CFITIPNFC = 'SAT' AND CFIORINFC = 'PED' AND CFIOPENFC = CFICODPED AND CFINLJNFC = "
              "CFINLJPED WHERE CFIDTEPED BETWEEN '2024-03-01' AND '2024-03-31' ORDER BY CFICODPED, CFINLJPED");
    // Order 2 is the one order with a record, so it has to be current before its key can be
    // copied.
    Selecionar("dgSAT", 1);
    Clicar("btSAT_CopiarChave");
    EXPECT_EQ(dialogs_.clipboard, kChaveCFe);

    Marcar("rbSAT_Fechamentos");
    Marcar("ckSAT_SemXML");
    // 152 is the number held by closing 8 itself, while the grid shows 4522 from the joined
    // record. That record's XML is NULL, so the closing also passes the option for missing XML.
    Escrever("edSAT_Numero", "152");
    Clicar("btSAT_Filtrar");
    EXPECT_EQ(Coluna("dgSAT", "Tipo"), (Strings{"FCO"}));
    EXPECT_EQ(Coluna("dgSAT", "Número CFe"), (Strings{"4522"}));
    EXPECT_NE(Log().find("FROM TQFCOCFI LEFT OUTER JOIN TQNFCCFI ON CFITIPNFC = 'SAT' AND CFIORINFC = 'FCO' AND "
                         "CFIOPENFC = CFICODFCO AND CFINLJNFC = CFINLJFCO WHERE CFIDATFCO BETWEEN '2024-03-01' AND "
                         "'2024-03-31' AND CFINCFFCO = 152 AND ( CFIXMLNFC = '' OR CFIXMLNFC IS NULL ) ORDER BY "
                         "CFICODFCO, CFINLJFCO"),
              std::string::npos)
        << Log();
}

}  // namespace
