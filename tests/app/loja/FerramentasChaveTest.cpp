/*
 * Checks that access keys are calculated from typed fields, split back into them and grouped for
 * display, and that the next number follows the last. The expected keys are written out in full,
 * so a change in any field's width or position shows at once. Calculating and splitting are
 * inverse except for the day, which a key does not carry.
 */
#include <gtest/gtest.h>

#include "app/loja/FerramentasChave.h"
#include "fiscal/common/ChaveAcesso.h"
#include "platform/Exception.h"

namespace {

using quorlen::app::TCamposChave;
using quorlen::app::TModeloChave;

constexpr const char* kCNPJ = "11222333000181";

TCamposChave Campos(const char* uf, const char* data, const char* serie, const char* numero, const char* codigo) {
    return TCamposChave{uf, data, kCNPJ, serie, numero, codigo};
}

// The first key reads 35 for SP, 2403 for year and month, the CNPJ, model 55, series 001, number
// 000000123, a 1, code 12345678 and check digit 8. For the NFC-e the model becomes 65, and with it
// the check digit becomes 0.
TEST(FerramentasChave, EachModelCalculatesItsKeyFromTheTrimmedFields) {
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
        // An unknown state gives "-1", which fills the same two places, so the key keeps its 44
        // characters. The number 7 in that case leaves no trace, since the SAT key takes the
        // coupon number from the code field.
        const std::string chave = CalcularChave(caso.campos, caso.modelo);
        EXPECT_EQ(chave, caso.chave);
        // The last digit of a SAT key is not calculated here, so the check digit is tested for the
        // other two models.
        if (caso.modelo != TModeloChave::mcSAT) {
            EXPECT_TRUE(quorlen::common::ChaveAcessoValida(chave)) << chave;
        }
    }
}

TEST(FerramentasChave, AFieldThatIsNoNumberOrNoDateEndsTheCalculation) {
    // Each case spoils one field and keeps the others good: a day that does not exist, an empty
    // date, a letter as series, a number with a letter after it, and an empty code.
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

// The day comes back as the first of the month, so 9912 gives 01/12/2099, and the unknown state
// code 99 gives an empty UF. In the SAT key the twelve digits after the serial split into number
// 004521 and code 123456.
TEST(FerramentasChave, SplitKeysByModel) {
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
    // Number and code are joined again in the code field, as the calculation expects them; the day
    // 05 instead of 01 changes nothing in the key.
    TCamposChave outra = Campos("SP", "05/03/2024", sat.Serie.c_str(), "", (sat.Numero + sat.Codigo).c_str());
    EXPECT_EQ(CalcularChave(outra, TModeloChave::mcSAT), "35240311222333000181599000040190045211234569");
}

TEST(FerramentasChave, DetalhesChaveGroupsTheKeyAndProximoNumeroGivesTheNextNumber) {
    // A short key is filled with zeros on the left, so "3524" ends up as the last three digits of
    // the code and the check digit.
    EXPECT_EQ(quorlen::app::DetalhesChave("3524"), "00.0000.00000000000000.00.000.000000000.0.00000352.4");
    EXPECT_EQ(quorlen::app::DetalhesChave(""), "00.0000.00000000000000.00.000.000000000.0.00000000.0");
    EXPECT_EQ(quorlen::app::DetalhesChave("3524.0311.2223.3300.0181.5500.1000.0001.2311.2345.6788"),
              "35.2403.11222333000181.55.001.000000123.1.12345678.8");
    EXPECT_EQ(quorlen::app::ProximoNumero(""), "1");
    EXPECT_EQ(quorlen::app::ProximoNumero(" 41 "), "42");
    // Text that is no number, here a 4 followed by the letter l, starts again at 1 as an empty
    // field does.
    EXPECT_EQ(quorlen::app::ProximoNumero("4l"), "1");
}

}  // namespace
