/*
 * Covers a field value that is built from one kind, such as text, integer, Currency or boolean,
 * and read back as another. Conversions that do not fit raise instead of giving a default, and
 * TextoDecimalExato reports failure through its return value.
 */
#include "fiscal/common/xml/XmlTextoValor.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

using namespace quorlen::common;
using quorlen::platform::Currency;
using quorlen::platform::EConvertError;
using quorlen::platform::EncodeDateTime;

TEST(XmlTextoValor, ValuesConvertBetweenKindsAndRefuseWhatDoesNotFit) {
    EXPECT_EQ(TValorCampo().AsString(), "");
    EXPECT_EQ(TValorCampo(int64_t{-5000000000}).AsString(), "-5000000000");
    // Currency holds four decimals as a scaled integer, so 12345 stands for 1.2345.
    EXPECT_EQ(TValorCampo(Currency::FromScaled(12345)).AsString(), "1.2345");
    EXPECT_EQ(TValorCampo(true).AsString(), "True");
    EXPECT_EQ(TValorCampo(uint16_t{7}).AsInteger(), 7);
    EXPECT_EQ(TValorCampo(" 42 ").AsInteger(), 42);
    EXPECT_THROW(TValorCampo("4x").AsInteger(), EConvertError);
    // The text is a valid number but exceeds 2147483647, so the error is one of range, not of
    // conversion.
    EXPECT_THROW(TValorCampo(int64_t{5000000000}).AsInteger(), quorlen::platform::ERangeError);
    EXPECT_EQ(TValorCampo(3).AsCurrency(), Currency(3));
    // Text may use a decimal comma here.
    EXPECT_EQ(TValorCampo("1,2345").AsCurrency(), Currency::FromScaled(12345));
    EXPECT_EQ(TValorCampo(0.1).AsCurrency(), Currency::FromScaled(1000));
    EXPECT_TRUE(TValorCampo("TRUE").AsBoolean());
    EXPECT_FALSE(TValorCampo(0).AsBoolean());
    EXPECT_THROW(TValorCampo("sim").AsBoolean(), EConvertError);
}

TEST(XmlTextoValor, TextBecomesADateInTheShortDayFirstFormat) {
    EXPECT_DOUBLE_EQ(TValorCampo("05/03/2024 14:07:09").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_DOUBLE_EQ(TValorCampo("05/03/2024").AsDateTime(), EncodeDateTime(2024, 3, 5, 0, 0, 0));
    // A time alone falls on 30 December 1899, day zero of TDateTime, leaving just the fraction.
    EXPECT_DOUBLE_EQ(TValorCampo("14:07").AsDateTime(), EncodeDateTime(1899, 12, 30, 14, 7, 0));
    // An impossible day is refused rather than carried over into March.
    EXPECT_THROW(TValorCampo("31/02/2024").AsDateTime(), EConvertError);
    EXPECT_THROW(TValorCampo("2024-03-05").AsDateTime(), EConvertError);
}

TEST(XmlTextoValor, TextoDecimalExatoGivesTheExactDecimalOfNumbersOnly) {
    struct Caso {
        TValorCampo valor;
        std::string texto;
    };
    // Large values are written in full without an exponent, and an empty value gives "0" here
    // although AsString gives an empty text.
    const Caso casos[] = {
        {Currency::FromScaled(-12345678901234567), "-1234567890123.4567"},
        {Currency::FromScaled(5), "0.0005"},
        {0.1, "0.1"},
        {1e21, "1000000000000000000000"},
        {"2.675", "2.675"},
        {int64_t{-7}, "-7"},
        {TValorCampo(), "0"},
    };
    for (const auto& c : casos) {
        std::string texto;
        EXPECT_TRUE(c.valor.TextoDecimalExato(texto));
        EXPECT_EQ(texto, c.texto);
    }
    std::string texto;
    EXPECT_FALSE(TValorCampo("abc").TextoDecimalExato(texto));
    EXPECT_FALSE(TValorCampo(false).TextoDecimalExato(texto));
}
