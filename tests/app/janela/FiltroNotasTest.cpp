/*
 * Drives the filter pages for issued and received notes against a real database and checks the
 * rows, the logged SQL, the messages and the clipboard. A test inserts its rows, fills in the
 * page's fields, clicks the filter button and then reads the grid by column title. The fixture
 * sets the period to March 2024 first, so a note dated outside that month tests the date range. A
 * filter leaves the last row current, and the copy button depends on that.
 */
#include <gtest/gtest.h>

#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

using Strings = std::vector<std::string>;

class FiltroNotasTest : public quorlen::test::GradeJanelaFixture {
protected:
    void SetUp() override {
        GradeJanelaFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this
        // override has to stop by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        PeriodoMarco2024();
    }
};

TEST_F(FiltroNotasTest, OnlyWithoutNFeListsTheNotesWhoseThirdFlagIsEmptyOrBlank) {
    // The third character decides: 'ab c' has a blank there and is listed, 'a' ends before it and
    // is listed, '  C 1' has a C and is left out. Note 108 would pass on its flags but is dated in
    // April.
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT, CFIFLGNOT ) VALUES "
        "( 1, 1, 101, '2024-03-02', NULL ), ( 2, 1, 102, '2024-03-02', '' ), ( 3, 1, 103, '2024-03-02', '  S' ), "
        "( 4, 1, 104, '2024-03-02', 'ab c' ), ( 5, 1, 105, '2024-03-02', 'a' ), "
        "( 6, 1, 106, '2024-03-02', '  C 1' ), ( 7, 1, 107, '2024-03-02', '   1' ), "
        "( 8, 1, 108, '2024-04-01', NULL ), ( 9, 1, 109, '2024-03-02', '   ' )");
    Marcar("ckNOT_SemNFe");
    Clicar("btNFE_Filtrar");
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Coluna("dgNFE", "Número"), (Strings{"101", "102", "104", "105", "107", "109"}));
    EXPECT_NE(Log().find(" AND COALESCE( TRIM( SUBSTR( CFIFLGNOT, 3, 1 ) ), '' ) = ''"), std::string::npos) << Log();

    Componente<QCheckBox>("ckNOT_SemNFe")->setChecked(false);
    Clicar("btNFE_Filtrar");
    // Without the option, all the March notes come back: nine rows less the one of April.
    EXPECT_EQ(Coluna("dgNFE", "Número").size(), 8u);
}

TEST_F(FiltroNotasTest, TheLogShowsTheIssuedNotesStatementAndTheLastRowIsCurrent) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIDTENOT ) VALUES "
        "( 1, 1, 7, '1', '2024-03-01' ), ( 2, 1, 7, '1', '2024-03-31' ), ( 3, 2, 7, '1', '2024-03-15' ), "
        "( 4, 1, 8, '1', '2024-03-15' ), ( 5, 1, 7, '1', '2024-02-29' )");
    // Note 3 has a record, but of type CCE. The join asks for 'NFE', so its XML reads as NULL and
    // the note counts as having none.
    RunSql(
        "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFICHVNFE, CFIXMLNFE ) VALUES "
        "( 1, 1, 'NFE', 'K1', '<NFe/>' ), ( 3, 2, 'CCE', 'K3', '' )");
    Escrever("edNFE_Numero", " 7 ");
    Marcar("ckNOT_SemXML");
    Clicar("btNFE_Filtrar");
    ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Log(),
              "SELECT CFINUMNOT, CFISERNOT, CFINLJNOT, CFIVALNOT, CFICCLNOT, CFIFANNOT, CFIDTENOT, CFIDSANOT, "
              "CFINFENOT, CFIFLGNOT, CFICODNOT, CFICHVNFE FROM TQNOTCFI LEFT OUTER JOIN TQNFECFI ON CFITIPNFE = "
              "'NFE' AND CFICODNFE = CFICODNOT AND CFINLJNFE = CFINLJNOT WHERE CFIDTENOT BETWEEN '2024-03-01' AND "
              "'2024-03-31' AND CFINUMNOT = 7 AND ( CFIXMLNFE = '' OR CFIXMLNFE IS NULL ) ORDER BY CFINUMNOT, "
              "CFINLJNOT");
    // Both ends of the range count; the note with its XML and the other number do not.
    EXPECT_EQ(Coluna("dgNFE", "Controle"), (Strings{"2", "3"}));
    // The order is by number and then store, not by date: both notes are number 7, and store 1
    // comes before store 2.
    EXPECT_EQ(Coluna("dgNFE", "Data emissão"), (Strings{"31/03/2024", "15/03/2024"}));
    EXPECT_EQ(LinhaAtual("dgNFE"), 1);
    // RecNo counts from one and the view's rows from zero, so record 2 is row 1.
    EXPECT_EQ(janela_->qryNFE.RecNo(), 2);
    EXPECT_EQ(janela_->focusWidget(), Componente<QTableView>("dgNFE"));
}

TEST_F(FiltroNotasTest, ANumberThatIsEmptyZeroOrNoNumberFiltersNothing) {
    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT ) VALUES "
        "( 1, 1, 501, '2024-03-10' ), ( 2, 1, 502, '2024-03-11' )");
    // The third number is typed with the letter O, so it is not a number and adds no condition.
    // Blanks around a valid number are dropped.
    const struct {
        const char* numero;
        Strings notas;
    } casos[] = {{"", {"501", "502"}}, {"0", {"501", "502"}}, {"5O2", {"501", "502"}}, {" 502 ", {"502"}}};
    for (const auto& caso : casos) {
        Escrever("edNFE_Numero", caso.numero);
        Clicar("btNFE_Filtrar");
        EXPECT_EQ(Coluna("dgNFE", "Número"), caso.notas) << caso.numero;
        // One expected note means the number was used, so the list's size also tells whether the
        // condition must be in the log.
        EXPECT_EQ(Log().find("CFINUMNOT = ") != std::string::npos, caso.notas.size() == 1) << caso.numero;
    }
}

TEST_F(FiltroNotasTest, AnUnfilledDateIsRefusedByTheDatabaseAndLeavesTheGridEmpty) {
    RunSql("INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT ) VALUES ( 1, 1, 1, '2024-03-10' )");
    Clicar("btNFE_Filtrar");
    // Shows that the grid held a row beforehand, so the empty grid at the end comes from the
    // refused filter.
    ASSERT_EQ(Coluna("dgNFE", "Número").size(), 1u);
    Componente<QLineEdit>("edNFE_DatIni")->clear();
    Clicar("btNFE_Filtrar");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_NE(dialogs_.shown[0].find("date"), std::string::npos) << dialogs_.shown[0];
    EXPECT_FALSE(janela_->qryNFE.Active());
    EXPECT_TRUE(Coluna("dgNFE", "Número").empty());
}

TEST_F(FiltroNotasTest, ReceivedNotesCompareTheirNumberAsTextAndCanAskForAnNFe) {
    RunSql(
        "INSERT INTO TQNOECFI ( CFICODNOE, CFINLJNOE, CFINOTNOE, CFIDATNOE ) VALUES "
        "( 11, 1, '0042', '2024-03-05' ), ( 12, 1, '42', '2024-03-06' ), ( 13, 1, '77', '2024-03-07' ), "
        "( 14, 1, '78', '2024-03-08' )");
    RunSql(
        "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFICHVNFE ) VALUES "
        "( 13, 1, 'NFI', '35240311222333000181550010000000771000000771' ), ( 14, 1, 'NFI', '' ), "
        "( 12, 1, 'NFE', 'not a received note' )");
    // The zeros typed in front are dropped and the rest is compared as text: '42' finds note 12,
    // while note 11, stored as '0042', does not match.
    Escrever("edNOE_Numero", "0042");
    Clicar("btNOE_Filtrar");
    EXPECT_EQ(Coluna("dgNOE", "Controle"), (Strings{"12"}));
    EXPECT_NE(Log().find(" AND CFINOTNOE = '42' ORDER BY CFICODNOE, CFINLJNOE"), std::string::npos) << Log();

    Escrever("edNOE_Numero", "");
    Marcar("ckNOE_NFeRelacionada");
    Clicar("btNOE_Filtrar");
    // Notes 11 and 12 have no 'NFI' record, so their key is NULL, and NULL <> '' is not true. Note
    // 14 has a record with an empty key. That leaves 13.
    EXPECT_EQ(Coluna("dgNOE", "Controle"), (Strings{"13"}));
    EXPECT_EQ(Coluna("dgNOE", "Chave de acesso"), (Strings{"35240311222333000181550010000000771000000771"}));
    EXPECT_NE(Log().find("LEFT OUTER JOIN TQNFECFI ON CFITIPNFE = 'NFI' AND CFICODNFE = CFICODNOE AND "
                         "CFINLJNFE = CFINLJNOE WHERE CFIDATNOE BETWEEN '2024-03-01' AND '2024-03-31' AND "
                         "CFICHVNFE <> ''"),
              std::string::npos)
        << Log();
}

TEST_F(FiltroNotasTest, TheCopyButtonCopiesTheKeyOfTheCurrentNote) {
    Clicar("btNFE_CopiarChave");
    // No filter has run yet, so the button shows a message. It stays in the list, which is why the
    // count at the end is one and not zero.
    EXPECT_EQ(dialogs_.shown, (Strings{"Banco não conectado ou filtro não iniciado !"}));

    RunSql(
        "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT ) VALUES "
        "( 1, 1, 1, '2024-03-10' ), ( 2, 1, 2, '2024-03-11' )");
    RunSql(
        "INSERT INTO TQNFECFI ( CFICODNFE, CFINLJNFE, CFITIPNFE, CFICHVNFE ) VALUES "
        "( 1, 1, 'NFE', '35240311222333000181550010000000011000000013' ), "
        "( 2, 1, 'NFE', '35240311222333000181550010000000021000000029' )");
    Clicar("btNFE_Filtrar");
    Clicar("btNFE_CopiarChave");
    // The last row is current after the filter, so the key is that of note 2.
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181550010000000021000000029");
    Selecionar("dgNFE", 0);
    // Selecting a row in the view also moves the query, and the copied key follows the query's
    // record.
    EXPECT_EQ(janela_->qryNFE.RecNo(), 1);
    Clicar("btNFE_CopiarChave");
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181550010000000011000000013");
    EXPECT_EQ(dialogs_.shown.size(), 1u);
}

}  // namespace
