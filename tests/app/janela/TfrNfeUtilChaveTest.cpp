/*
 * Drives the access-key tab through its widgets and checks the keys it composes, splits and
 * simulates. The calculator tests type fields and read back the label, the edits and the
 * clipboard, while the simulation tests insert configuration and a note or orders by SQL, connect,
 * filter a grid and generate a key from its current row. Messages, typed answers and clipboard
 * text all pass through the fixture's scripted dialogs, whose state lasts through a test, so steps
 * clear it before checking for something new.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "fiscal/common/ChaveAcesso.h"
#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

// The expected keys embed these 14 digits at offset 6, so a change here also changes those
// literals and their check digits.
constexpr const char* kCNPJ = "11222333000181";

class TfrNfeUtilChaveTest : public quorlen::test::GradeJanelaFixture {
protected:
    std::string Detalhes() { return Componente<QLabel>("lbChaveDetalhes")->text().toStdString(); }
    void Calculadora(const char* uf, const char* data, const char* serie, const char* numero, const char* codigo) {
        Escrever("edCalcUF", uf);
        Escrever("edCalcData", data);
        Escrever("edCalcCNPJ", kCNPJ);
        Escrever("edCalcSerieDoc", serie);
        Escrever("edCalcNumeroDoc", numero);
        Escrever("edCalcCodigoDoc", codigo);
    }
    // Needs an empty message list on entry: an earlier expected message must be cleared first, or
    // the assertion takes it for a filter error.
    void Filtrar(const char* botao) {
        PeriodoMarco2024();
        Clicar(botao);
        ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    }
};

TEST_F(TfrNfeUtilChaveTest, TheCalculatorComposesSplitsAndShowsTheGroups) {
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    Escrever("edCalcChave", "3524");
    // Short input is padded with zeros on the left to 44 digits, so the final 4 lands in the check
    // digit and 352 ends the code group.
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000352.4");

    Marcar("ckNFCe");
    Calculadora("SP", "05/03/2024", "1", "", "12345678");
    Clicar("btProximaChave");
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    // With the number left blank, the next key starts at 1.
    EXPECT_EQ(Texto("edCalcNumeroDoc"), "1");
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181650010000000011123456788");
    EXPECT_EQ(Texto("edCalcChave"), "3524.0311.2223.3300.0181.6500.1000.0000.0111.2345.6788");
    EXPECT_EQ(Detalhes(), "35.2403.11222333000181.65.001.000000001.1.12345678.8");

    Marcar("ckSAT");
    // A SAT key splits differently after model 59: 900004019 is the equipment series, 004521 the
    // number, 123456 the code and 9 the check digit.
    Escrever("edCalcChave", "35240311222333000181599000040190045211234569");
    Clicar("btDesmembraChave");
    EXPECT_EQ(Texto("edCalcUF"), "SP");
    // The key holds only year and month (2403), so the day comes back as 01.
    EXPECT_EQ(Texto("edCalcData"), "01/03/2024");
    EXPECT_EQ(Texto("edCalcCNPJ"), kCNPJ);
    EXPECT_EQ(Texto("edCalcSerieDoc"), "900004019");
    EXPECT_EQ(Texto("edCalcNumeroDoc"), "004521");
    EXPECT_EQ(Texto("edCalcCodigoDoc"), "123456");

    Marcar("ckNFe");
    Escrever("edCalcData", "5/3/2024x");
    // Emptied so that a key copied earlier can't be mistaken for one made from the bad date.
    dialogs_.clipboard.clear();
    Clicar("btCalc");
    EXPECT_EQ(dialogs_.clipboard, "");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0], "'5/3/2024x' is not a valid date");

    Clicar("btLimpaDados");
    EXPECT_EQ(Texto("edCalcUF"), "");
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
}

TEST_F(TfrNfeUtilChaveTest, TheNFeSimulationUsesTheCurrentNote) {
    Clicar("btNFE_GerarChave");
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Banco não conectado ou filtro não iniciado !"}));
    dialogs_.shown.clear();

    // The blanks around SP must be trimmed for the key to start with 35.
    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), ( 'CFINCGCFG', '" +
           std::string(kCNPJ) + "' )");
    RunSql("INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT ) VALUES ( 1, 1, 1502, '2024-03-04' )");
    Clicar("btConectaBD");
    Filtrar("btNFE_Filtrar");
    Clicar("btNFE_GerarChave");
    // The code is "1" and the first seven of the number's eight digits.
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181550010000015021100001500");
    EXPECT_TRUE(quorlen::common::ChaveAcessoValida(dialogs_.clipboard));
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"35240311222333000181550010000015021100001500"}));
}

TEST_F(TfrNfeUtilChaveTest, TheNFCeSimulationAsksForAMissingNumber) {
    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', 'SP' ), ( 'CFINCGCFG', '" +
           std::string(kCNPJ) + "' )");
    RunSql(
        "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFINCFPED ) VALUES ( 1, 1, '2024-03-04', 151 ), "
        "( 2, 1, '2024-03-04', 0 )");
    Clicar("btConectaBD");
    Clicar("btNFC_GerarChave");
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Filtro não iniciado !"}));
    dialogs_.shown.clear();

    Filtrar("btNFC_Filtrar");
    // One answer for each of the next two clicks: 57 with blanks to trim, then a blank one that
    // counts as empty.
    dialogs_.inputs = {std::string(" 57 "), std::string("  ")};
    Clicar("btNFC_GerarChave");
    // Number 000000057 gives code 10000005: a 1 and the first seven digits of 00000057.
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181650010000000571100000058");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0], dialogs_.clipboard);

    // An empty answer ends the simulation.
    dialogs_.clipboard.clear();
    Clicar("btNFC_GerarChave");
    // An empty queue proves that the second click did ask and used up the blank answer.
    EXPECT_TRUE(dialogs_.inputs.empty());
    EXPECT_EQ(dialogs_.clipboard, "");
    EXPECT_EQ(dialogs_.shown.size(), 1u);

    // An operation with its number asks nothing.
    Selecionar("dgNFC", 0);
    Clicar("btNFC_GerarChave");
    // Offset 20 skips state, year and month, and CNPJ (2 + 4 + 14); the 14 digits are model 65,
    // series 001 and number 000000151.
    EXPECT_EQ(dialogs_.clipboard.substr(20, 14), "65001000000151");
    EXPECT_TRUE(quorlen::common::ChaveAcessoValida(dialogs_.clipboard));
}

}  // namespace
