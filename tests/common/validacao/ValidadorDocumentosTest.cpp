/*
 * Exercises the document validator through tables of inputs and the exact message each one should
 * give, an empty message standing for a valid document. A table goes with its document kind to one
 * helper, which builds a validator per row, applies the row's option, document and complement,
 * validates, and only then compares the message and the returned flag. Two tests build the
 * validator by hand because they look at what remains in it after validating: the padded document
 * and the trimmed complement. Messages are matched character for character, so accents, dots and
 * blanks are part of what is being fixed here.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "fiscal/common/validacao/Validador.h"

namespace quorlen::common {
namespace {

using T = TDAZoValTipoDocto;

// A row turns on at most one option, so padding and showing the correct digit are never combined
// in these tables.
enum class Opcao { Nenhuma, Ajustar, ExibirDigito };

struct Caso {
    const char* documento;
    const char* mensagem;  // empty when valid
    Opcao opcao = Opcao::Nenhuma;
    // Holds the state for the CEP rows; the other kinds in these tables leave it empty.
    const char* complemento = "";
};

// Runs each case on a fresh validator of the kind and compares the message.
void Conferir(T tipo, std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("document \"") + c.documento + "\" complement \"" + c.complemento + "\"");
        // A new validator per row keeps the options, message and calculated digit of one row from
        // leaking into the next.
        TDAZoValidador validador;
        validador.SetTipoDocto(tipo);
        validador.SetAjustarTamanho(c.opcao == Opcao::Ajustar);
        validador.SetExibeDigitoCorreto(c.opcao == Opcao::ExibirDigito);
        validador.SetDocumento(c.documento);
        validador.SetComplemento(c.complemento);
        // Validar has to run before MsgErro is read, because the message belongs to the last
        // validation.
        const bool valido = validador.Validar();
        EXPECT_EQ(validador.MsgErro(), c.mensagem);
        // Ties the returned flag to the message: a row passes only if true comes with an empty
        // text and false with a non-empty one.
        EXPECT_EQ(valido, std::string(c.mensagem).empty());
    }
}

// For the body 123456789 the weights 10 down to 2 give 210, remainder 1, so the first digit is 0;
// with that 0 appended the weights 11 down to 2 give 255, remainder 2, and 11 - 2 = 9, hence "09".
// Eleven ones also satisfy these sums (54 and 65 both leave 10, giving 1 and 1), so repeated
// digits need their own refusal, which has its own message ending in " !".
TEST(ValidadorDocumentos, ACPFIsCheckedByLengthRepeatsAndCheckDigits) {
    Conferir(T::docCPF, {
        {"12345678909", ""},
        {"123.456.789-09", ""},
        {"529.982.247-25", ""},
        {"00000000191", ""},
        {"11111111111", "CPF inválido !"},
        {"00000000000", "CPF inválido !"},
        {"12345678900", "CPF inválido."},
        {"12345678900", "CPF inválido... Dígito calculado: 09", Opcao::ExibirDigito},
        {"12345678919", "CPF inválido."},
        {"1234567890", "CPF deve ter 11 dígitos. (Apenas números)"},
        {"1234567890", "", Opcao::Ajustar},
        {"123456789091", "CPF deve ter 11 dígitos. (Apenas números)"},
        {"1234567890A", "CPF deve ter 11 dígitos. (Apenas números)"},
    });
}

// No kind is set, so this also relies on CPF being the default. The ten digits gain one zero on
// the left before the sums run, and the padded text is what DoctoValidado returns afterwards, so a
// caller reading it gets eleven digits and not the ten it wrote.
TEST(ValidadorDocumentos, CPFPaddingStaysInTheCleanedDocument) {
    TDAZoValidador validador;
    validador.SetAjustarTamanho(true);
    validador.SetDocumento("1234567890");
    EXPECT_TRUE(validador.Validar());
    EXPECT_EQ(validador.DoctoValidado(), "01234567890");
    EXPECT_EQ(validador.DigitoCalculado(), "90");
}

// 'A' has code 65 and '0' has 48, so 'A' counts as 17. All zeros would satisfy the sums, since a
// sum of 0 yields the digit 0, and are refused all the same with the ordinary message. A letter in
// the last position passes the length and character test and fails only as a check digit, while
// '#' or an inner blank is stopped earlier by the length message.
TEST(ValidadorDocumentos, ACNPJIsCheckedByLengthAndCheckDigitsLettersIncluded) {
    Conferir(T::docCNPJ, {
        {"12345678000195", ""},
        {"12.345.678/0001-95", ""},
        {"11.222.333/0001-81", ""},
        // Letters weigh their code minus that of '0'.
        {"12ABC34501DE35", ""},
        {"12.abc.345/01de-35", ""},
        {"A1B2C3D4E5F668", ""},
        {"00000000000000", "CNPJ inválido."},
        {"12345678000196", "CNPJ inválido."},
        {"12345678000196", "CNPJ inválido... Digito calculado: 95", Opcao::ExibirDigito},
        {"12ABC34501DE3A", "CNPJ inválido."},
        {"12345678 000195", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"1234567800019", "CNPJ deve ter 14 dígitos. (Apenas números)"},
        {"4572317400097", "", Opcao::Ajustar},
        {"12ABC34501DE3#", "CNPJ deve ter 14 dígitos. (Apenas números)"},
    });
}

// The two check digits are judged as a pair: for the body 123456789012 the pair is 42, so 43 fails
// and the message shows both digits, not just the wrong one.
TEST(ValidadorDocumentos, ACAEPFIsCheckedByLengthAndCheckDigits) {
    Conferir(T::docCAEPF, {
        {"123.456.789/012-42", ""},
        {"12345678901243", "CAEPF inválido."},
        {"12345678901243", "CAEPF inválido... Digito calculado: 42", Opcao::ExibirDigito},
        {"00000000000000", "CAEPF inválido."},
        {"1234567890124", "CAEPF deve ter 14 dígitos. (Apenas números)"},
        {"1234567890124A", "CAEPF deve ter 14 dígitos. (Apenas números)"},
    });
}

// The weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over 1201234567 give 119, remainder 9, so the digit is
// 11 - 9 = 2. The number 12345678900 is accepted here and as a CNH but refused as a CPF, so the
// kind must be set correctly before validating.
TEST(ValidadorDocumentos, APISIsCheckedByLengthAndCheckDigit) {
    Conferir(T::docPIS, {
        {"120.12345.67-2", ""},
        {"12345678900", ""},
        {"12012345673", "PIS inválido."},
        {"12012345673", "PIS inválido... Dígito calculado: 2", Opcao::ExibirDigito},
        {"1201234567", "PIS deve ter 11 dígitos. (Apenas números)"},
        {"2012345675", "", Opcao::Ajustar},
    });
}

TEST(ValidadorDocumentos, ChequeCardSuframaAndRenavamNumbersAreCheckedByTheirDigits) {
    Conferir(T::docNumCheque, {
        {"123456-0", ""},
        // A one-digit number is compared with the digit of an empty body.
        {"0", ""},
        {"1234561", "Número de Cheque inválido."},
        {"1234561", "Número de Cheque inválido... Dígito correto: 0", Opcao::ExibirDigito},
        {"12a", "Digite apenas os números do Cheque"},
    });
    // Doubling every second digit from the right, the body 411111111111111 adds up to 29, so 1
    // completes 30 and 2 does not.
    Conferir(T::docCartaoCredito, {
        {"4111111111111111", ""},
        {"4111111111111112", "Numero do Cartão Inválido."},
        {"4111111111111112", "Numero do Cartão Inválido... Dígito calculado: 1", Opcao::ExibirDigito},
        {"4111 1111", "Cartão deve ter apenas Números"},
    });
    // Nine is a minimum length, not an exact one: eight digits fail on length, while a tenth digit
    // is ignored.
    Conferir(T::docSuframa, {
        {"101010109", ""},
        // Only the first nine digits are examined.
        {"1010101099", ""},
        {"10101010", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
        {"101010108", "Número SUFRAMA inválido."},
        {"101010108", "Número SUFRAMA inválido. Dígito calculado: 9", Opcao::ExibirDigito},
    });
    Conferir(T::docRenavam, {
        {"00639432620", ""},
        {"639432620", "", Opcao::Ajustar},
        {"639432620", "RENAVAM deve ter 11 dígitos. (Apenas números)"},
        {"00639432621", "RENAVAM inválido."},
        {"00639432621", "RENAVAM inválido... Dígito calculado: 0", Opcao::ExibirDigito},
    });
}

TEST(ValidadorDocumentos, CNHPlateAndCNSNumbersAreCheckedByTheirRules) {
    // Asking for the correct digit changes nothing here: a CNH with wrong digits gives the same
    // message with and without the option.
    Conferir(T::docCNH, {
        {"12345678900", ""},
        {"98765432109", ""},
        {"11111111111", "C.N.H. não deve conter números repetidos !"},
        {"1234567890A", "C.N.H. deve ter 11 dígitos. (Apenas números)"},
        {"12345678901", "C.N.H. Inválida !!"},
        {"12345678901", "C.N.H. Inválida !!", Opcao::ExibirDigito},
    });
    // Only the count and the character class are examined, not the layout: "AB-12345" loses its
    // hyphen and passes as AB12345. "ABC 123" also has seven characters, but the blank is neither
    // a letter nor a digit.
    Conferir(T::docPlacaMercosul, {
        {"ABC1D23", ""},
        {"ABC1234", ""},
        {"abc-1234", ""},
        {"AB-12345", ""},
        {"ABC123", "Placa deve ter 7 dígitos. (Somente letras e números)"},
        {"ABC 123", "Placa deve ter 7 dígitos. (Somente letras e números)"},
    });
    // The digits are weighted 15 down to 1 and the total must divide by 11: 700000000000005 gives
    // 105 + 5 = 110, while 800123456789018 gives 430, one more than 429 = 39 * 11. Padding can
    // only cure the length, so the 14-digit row with Ajustar moves from the length message to the
    // invalid-number one.
    Conferir(T::docCNS, {
        {"123456789010000", ""},
        // Remainder 10 expects the suffix 0001, remainder 1 the suffix 0018.
        {"100000000100001", ""},
        {"200000395950018", ""},
        {"200000395950008", "O número do Cartão Nacional do SUS informado é inválido!"},
        {"700000000000005", ""},
        {"800123456789017", ""},
        {"800123456789018", "O número do Cartão Nacional do SUS informado é inválido!"},
        {"300000000000000", "O número do Cartão Nacional do SUS informado é inválido!"},
        {"12345678901000", "O número do Cartão Nacional do SUS deve ter 15 dígitos"},
        {"12345678901000", "O número do Cartão Nacional do SUS informado é inválido!", Opcao::Ajustar},
    });
}

TEST(ValidadorDocumentos, AStateIsCheckedAgainstTheListAndACEPAgainstItsStatesRange) {
    Conferir(T::docUF, {
        {"SP", ""},
        {"sp", ""},
        {"EX", ""},
        {"XX", "UF inválido: XX"},
        {"S P", "UF inválido: S P"},
        // A plain search in the list lets a text spanning two neighbouring
        // entries through.
        {"SP,SE", ""},
        {"SP,RJ", "UF inválido: SP,RJ"},
    });
    // The rows on both sides of a limit pin the ranges: 69299999 still belongs to AM and 69300000
    // already to RR. Without a state the number only has to fall in some range, which 00999999 and
    // 78950000 do not. EX passes as a state but has no range matching this CEP. The complement is
    // trimmed but not upper-cased, so "sp" is refused here although it is accepted as a document
    // of the UF kind.
    Conferir(T::docCEP, {
        {"01310100", "", Opcao::Nenhuma, "SP"},
        {"01310-100", "", Opcao::Nenhuma, " SP "},
        {"01310100", "CEP inválido para RJ !", Opcao::Nenhuma, "RJ"},
        {"01310100", ""},
        {"20040020", "", Opcao::Nenhuma, "RJ"},
        {"69299999", "", Opcao::Nenhuma, "AM"},
        {"69300000", "", Opcao::Nenhuma, "RR"},
        {"69300000", "CEP inválido para AM !", Opcao::Nenhuma, "AM"},
        {"76800000", "", Opcao::Nenhuma, "RO"},
        {"78899999", "", Opcao::Nenhuma, "MT"},
        {"99999999", "", Opcao::Nenhuma, "RS"},
        {"78950000", "CEP inválido para MT !", Opcao::Nenhuma, "MT"},
        {"78950000", "CEP inválido !"},
        {"00999999", "CEP inválido !"},
        {"01310100", "CEP inválido para EX !", Opcao::Nenhuma, "EX"},
        {"01310100", "UF inválido: xx", Opcao::Nenhuma, "xx"},
        {"01310100", "UF inválido: sp", Opcao::Nenhuma, "sp"},
        {"1310100", "CEP deve ter 8 dígitos. (Apenas números)", Opcao::Nenhuma, "SP"},
        {"1310100", "", Opcao::Ajustar, "SP"},
        {"0131010A", "CEP deve ter 8 dígitos. (Apenas números)"},
    });
}

TEST(ValidadorDocumentos, CEPKeepsTheTrimmedComplement) {
    TDAZoValidador validador;
    validador.SetTipoDocto(T::docCEP);
    validador.SetDocumento("01310100");
    validador.SetComplemento(" SP ");
    EXPECT_TRUE(validador.Validar());
    EXPECT_EQ(validador.Complemento(), "SP");
}

// Weighted 1 and 3 in turn, 789100031550 adds up to 73, so 7 completes 80.
TEST(ValidadorDocumentos, AGTINIsCheckedByLengthDigitsAndCheckDigit) {
    Conferir(T::docGTIN, {
        {"7891000315507", ""},
        {"96385074", ""},
        {"036000291452", ""},
        {"17891000315504", ""},
        {"12345", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
        {"789100031550A", "Código GTIN inválido, o código GTIN deve conter somente números."},
        {"7891000315508", "Código GTIN inválido."},
        {"7891000315508", "Código GTIN inválido. Dígito calculado: 7", Opcao::ExibirDigito},
    });
}

// The whole GTIN check comes first, which is why a wrong check digit gives the plain GTIN message
// and says nothing about the prefix.
TEST(ValidadorDocumentos, AGTINPrefixMustBeAnAssignedOne) {
    Conferir(T::docPrefixoGTIN, {
        {"7891000315507", ""},
        {"036000291452", ""},
        {"17891000315504", ""},
        // A GTIN-8 takes its prefix from its first three digits.
        {"96385074", ""},
        {"14012341", "Prefixo \"140\" do GTIN \"14012341\" informado inválido"},
        {"38112348", "Prefixo \"381\" do GTIN \"38112348\" informado inválido"},
        // The message quotes the document as written.
        {"140-1234567892", "Prefixo \"140\" do GTIN \"140-1234567892\" informado inválido"},
        {"7891000315508", "Código GTIN inválido."},
    });
}

TEST(ValidadorDocumentos, AnEmailAddressIsCheckedAsWrittenByItsShape) {
    Conferir(T::docEmail, {
        {"a@bc.com", ""},
        {"fulano.de.tal@exemplo.com.br", ""},
        {"a@b.com", "e-mail não pode conter menos do que 8 caracteres!"},
        // Characters are counted, not bytes: seven characters in eight bytes.
        {"ō@b.com", "e-mail não pode conter menos do que 8 caracteres!"},
        {"ab@c@d.com", "e-mail inválido!"},
        {"abcdefgh", "e-mail inválido!"},
        {"ab..c@d.com", "e-mail inválido!"},
        {"abc@def.com.", "e-mail inválido!"},
        {".abc@def.com", "e-mail inválido!"},
        {"abc.@def.com", "e-mail inválido!"},
        {"abc@.def.com", "e-mail inválido!"},
        {"a.bc@defgh", "e-mail inválido!"},
        {"joão@abc.com", "e-mail inválido!"},
        {"ab c@def.com", "e-mail inválido!"},
        {"ab˜c@def.com", "e-mail inválido!"},
        {"ab\\c@def.com", "e-mail inválido!"},
        // The address is checked as written, so an outer blank is refused.
        {" abc@def.com", "e-mail inválido!"},
    });
}

}  // namespace
}  // namespace quorlen::common
