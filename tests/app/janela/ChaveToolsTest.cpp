/*
 * Checks how access keys are composed, split and shown, first through plain functions and then
 * through the window's calculator and simulation buttons. A key is state, year and month, CNPJ,
 * model, series, number, a 1, code and check digit, in groups of 2, 4, 14, 2, 3, 9, 1, 8 and 1
 * digits; SAT keys differ after the model. The window tests read the scripted dialogs' clipboard
 * and message list, which keep their content between clicks and are cleared where an old value
 * could pass for a new one.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/loja/FerramentasChave.h"
#include "fiscal/common/ChaveAcesso.h"
#include "platform/Exception.h"
#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

using quorlen::app::TCamposChave;
using quorlen::app::TModeloChave;

constexpr const char* kCNPJ = "11222333000181";

TCamposChave Campos(const char* uf, const char* data, const char* serie, const char* numero, const char* codigo) {
    return TCamposChave{uf, data, kCNPJ, serie, numero, codigo};
}

TEST(ChaveToolsTest, CalculatedKeys) {
    // In the first row SP gives 35, 05/03/2024 gives 2403 and loses its day, series 1 gives 001
    // and number 123 gives 000000123. Changing the model alone turns 55 into 65 and the check
    // digit from 8 to 0. In the last row the unknown state gives -1 and the number 7 leaves no
    // trace.
    const struct {
        TCamposChave campos;
        TModeloChave modelo;
        const char* chave;
    } casos[] = {
        {Campos("SP", "05/03/2024", "1", "123", "12345678"), TModeloChave::mcNFe,
         "35240311222333000181550010000001231123456788"},
        {Campos("SP", "05/03/2024", "1", "123", "12345678"), TModeloChave::mcNFCe,
         "35240311222333000181650010000001231123456780"},
        // Fields are trimmed, and a longer code keeps its first eight digits.
        {Campos(" SP ", "05/03/2024", " 1 ", " 123 ", " 1234567890 "), TModeloChave::mcNFe,
         "35240311222333000181550010000001231123456788"},
        // The SAT key: the fields as typed, the SAT serial after the model,
        // the coupon number and code, then a literal 9.
        {Campos("SP", "05/03/2024", "900004019", "", "004521123456"), TModeloChave::mcSAT,
         "35240311222333000181599000040190045211234569"},
        {Campos("XX", "05/03/2024", "900004019", "7", "004521123456"), TModeloChave::mcSAT,
         "-1240311222333000181599000040190045211234569"},
    };
    for (const auto& caso : casos) {
        const std::string chave = CalcularChave(caso.campos, caso.modelo);
        EXPECT_EQ(chave, caso.chave);
        // SAT keys end in the fixed 9 instead of a calculated digit, so the validity check is left
        // to the other models.
        if (caso.modelo != TModeloChave::mcSAT) {
            EXPECT_TRUE(quorlen::common::ChaveAcessoValida(chave)) << chave;
        }
    }
}

TEST(ChaveToolsTest, AFieldThatIsNoNumberOrNoDateEndsTheCalculation) {
    // One field is wrong in each row: a day that does not exist, no date, a letter as series, a
    // number with a stray letter, no code.
    const TCamposChave casos[] = {
        Campos("SP", "31/02/2024", "1", "1", "1"), Campos("SP", "", "1", "1", "1"),
        Campos("SP", "05/03/2024", "A", "1", "1"), Campos("SP", "05/03/2024", "1", "12x", "1"),
        Campos("SP", "05/03/2024", "1", "1", ""),
    };
    for (const TCamposChave& campos : casos) {
        EXPECT_THROW(CalcularChave(campos, TModeloChave::mcNFe), quorlen::platform::EConvertError)
            << campos.Data << "|" << campos.Serie << "|" << campos.Numero << "|" << campos.Codigo;
    }
}

TEST(ChaveToolsTest, SplitKeysByModel) {
    // The key holds no day, so the date comes back as the first of the month: 2403 gives
    // 01/03/2024. State 99 gives an empty UF and year 99 becomes 2099. In the SAT row the twelve
    // digits after the serial split into 004521 and 123456.
    const struct {
        const char* chave;
        TModeloChave modelo;
        TCamposChave campos;
    } casos[] = {
        {"35240311222333000181550010000001231123456788", TModeloChave::mcNFe,
         {"SP", "01/03/2024", kCNPJ, "001", "000000123", "12345678"}},
        {"35240311222333000181599000040190045211234569", TModeloChave::mcSAT,
         {"SP", "01/03/2024", kCNPJ, "900004019", "004521", "123456"}},
        {"99991211222333000181650010000001231123456780", TModeloChave::mcNFCe,
         {"", "01/12/2099", kCNPJ, "001", "000000123", "12345678"}},
    };
    for (const auto& caso : casos) {
        const TCamposChave campos = DesmembrarChave(caso.chave, caso.modelo);
        EXPECT_EQ(campos.UF, caso.campos.UF);
        EXPECT_EQ(campos.Data, caso.campos.Data);
        EXPECT_EQ(campos.CNPJ, caso.campos.CNPJ);
        EXPECT_EQ(campos.Serie, caso.campos.Serie);
        EXPECT_EQ(campos.Numero, caso.campos.Numero);
        EXPECT_EQ(campos.Codigo, caso.campos.Codigo);
    }
    // The SAT serial goes back into the series field, from which the
    // calculation takes it again.
    const TCamposChave sat = DesmembrarChave("35240311222333000181599000040190045211234569", TModeloChave::mcSAT);
    // The SAT calculation takes its twelve digits from the code field, so number and code are
    // joined again and the number is left empty.
    TCamposChave outra = Campos("SP", "05/03/2024", sat.Serie.c_str(), "", (sat.Numero + sat.Codigo).c_str());
    EXPECT_EQ(CalcularChave(outra, TModeloChave::mcSAT), "35240311222333000181599000040190045211234569");
}

TEST(ChaveToolsTest, GroupsAndNextNumber) {
    // Shorter input is padded with zeros on the left to 44 digits, so the last digit of "3524"
    // lands in the check digit's group.
    EXPECT_EQ(quorlen::app::DetalhesChave("3524"), "00.0000.00000000000000.00.000.000000000.0.00000352.4");
    EXPECT_EQ(quorlen::app::DetalhesChave(""), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    EXPECT_EQ(quorlen::app::DetalhesChave("3524.0311.2223.3300.0181.5500.1000.0001.2311.2345.6788"),
              "35.2403.11222333000181.55.001.000000123.1.12345678.8");
    EXPECT_EQ(quorlen::app::ProximoNumero(""), "1");
    EXPECT_EQ(quorlen::app::ProximoNumero(" 41 "), "42");
    // The second character is the letter l: a text that is no number starts again at 1, like an
    // empty one.
    EXPECT_EQ(quorlen::app::ProximoNumero("4l"), "1");
}

class ChaveToolsJanelaTest : public quorlen::test::GradeJanelaFixture {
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
    void Filtrar(const char* botao) {
        PeriodoMarco2024();
        Clicar(botao);
        // A failed ASSERT leaves just this helper, not the calling test. It also sees messages
        // from earlier clicks, so callers clear the list first.
        ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    }
};

TEST_F(ChaveToolsJanelaTest, TheCalculatorComposesSplitsAndShowsTheGroups) {
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    Escrever("edCalcChave", "3524");
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000352.4");

    Marcar("ckNFCe");
    // With no number given, btProximaChave fills in 1 and calculates with it; the clipboard gets
    // the bare digits, the field groups of four.
    Calculadora("SP", "05/03/2024", "1", "", "12345678");
    Clicar("btProximaChave");
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
    EXPECT_EQ(Texto("edCalcNumeroDoc"), "1");
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181650010000000011123456788");
    EXPECT_EQ(Texto("edCalcChave"), "3524.0311.2223.3300.0181.6500.1000.0000.0111.2345.6788");
    EXPECT_EQ(Detalhes(), "35.2403.11222333000181.65.001.000000001.1.12345678.8");

    Marcar("ckSAT");
    Escrever("edCalcChave", "35240311222333000181599000040190045211234569");
    Clicar("btDesmembraChave");
    EXPECT_EQ(Texto("edCalcUF"), "SP");
    EXPECT_EQ(Texto("edCalcData"), "01/03/2024");
    EXPECT_EQ(Texto("edCalcCNPJ"), kCNPJ);
    EXPECT_EQ(Texto("edCalcSerieDoc"), "900004019");
    EXPECT_EQ(Texto("edCalcNumeroDoc"), "004521");
    EXPECT_EQ(Texto("edCalcCodigoDoc"), "123456");

    Marcar("ckNFe");
    // The trailing x makes the date invalid. The clipboard is emptied before the click, so the key
    // from btProximaChave cannot pass for a new result.
    Escrever("edCalcData", "5/3/2024x");
    dialogs_.clipboard.clear();
    Clicar("btCalc");
    EXPECT_EQ(dialogs_.clipboard, "");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0], "'5/3/2024x' is not a valid date");

    Clicar("btLimpaDados");
    EXPECT_EQ(Texto("edCalcUF"), "");
    EXPECT_EQ(Detalhes(), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
}

TEST_F(ChaveToolsJanelaTest, TheNFeSimulationUsesTheCurrentNote) {
    Clicar("btNFE_GerarChave");
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Banco não conectado ou filtro não iniciado !"}));
    dialogs_.shown.clear();

    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', ' SP ' ), ( 'CFINCGCFG', '" +
           std::string(kCNPJ) + "' )");
    // Written in eight digits 1502 is 00001502; a 1 and its first seven digits give the code
    // 10000150, which stands before the final 0 of the key.
    RunSql("INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT ) VALUES ( 1, 1, 1502, '2024-03-04' )");
    Clicar("btConectaBD");
    Filtrar("btNFE_Filtrar");
    Clicar("btNFE_GerarChave");
    // The code is "1" and the first seven of the number's eight digits.
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181550010000015021100001500");
    EXPECT_TRUE(quorlen::common::ChaveAcessoValida(dialogs_.clipboard));
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"35240311222333000181550010000015021100001500"}));
}

TEST_F(ChaveToolsJanelaTest, TheNFCeSimulationAsksForAMissingNumber) {
    RunSql("INSERT INTO TQCFGCFI ( CFICMPCFG, CFIVALCFG ) VALUES ( 'CFIESTCFG', 'SP' ), ( 'CFINCGCFG', '" +
           std::string(kCNPJ) + "' )");
    // A CFINCFPED of 0 counts as a missing number.
    RunSql(
        "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFINCFPED ) VALUES ( 1, 1, '2024-03-04', 151 ), "
        "( 2, 1, '2024-03-04', 0 )");
    Clicar("btConectaBD");
    Clicar("btNFC_GerarChave");
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"Filtro não iniciado !"}));
    dialogs_.shown.clear();

    Filtrar("btNFC_Filtrar");
    // The first answer is trimmed to 57, giving number 000000057 and code 10000005; the blank one
    // serves the next click.
    dialogs_.inputs = {std::string(" 57 "), std::string("  ")};
    Clicar("btNFC_GerarChave");
    EXPECT_EQ(dialogs_.clipboard, "35240311222333000181650010000000571100000058");
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0], dialogs_.clipboard);

    // An empty answer ends the simulation.
    dialogs_.clipboard.clear();
    Clicar("btNFC_GerarChave");
    // An empty queue shows that the question was asked; the one message still listed is the key
    // from the click before.
    EXPECT_TRUE(dialogs_.inputs.empty());
    EXPECT_EQ(dialogs_.clipboard, "");
    EXPECT_EQ(dialogs_.shown.size(), 1u);

    // An operation with its number asks nothing.
    Selecionar("dgNFC", 0);
    Clicar("btNFC_GerarChave");
    // Skips 20 digits (2 + 4 + 14) and reads model 65, series 001 and number 000000151.
    EXPECT_EQ(dialogs_.clipboard.substr(20, 14), "65001000000151");
    EXPECT_TRUE(quorlen::common::ChaveAcessoValida(dialogs_.clipboard));
}

}  // namespace
