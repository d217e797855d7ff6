/*
 * Checks state registrations (IE), whose rules depend on the state passed as the complement. A
 * table of valid registrations drives two tests: one expects each to be accepted, the other alters
 * one check digit at a time and expects the original digit to be reported as the calculated one.
 * The remaining tests cover the order in which faults are found, the AP ranges and the zero
 * padding left in the cleaned document. The public message function is used where the plain
 * message is enough, and a local helper where the calculated digit must appear in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/validacao/Validador.h"

namespace quorlen::common {
namespace {

// The two positions count from the start of the text as written here, before any padding. In BA
// the second digit stands before the first: in 12345663 the first check digit is the 3 at index 7
// and the second the 6 at index 6.
struct Inscricao {
    const char* uf;
    const char* ie;
    int primeiroDigito;  // 0-based index of the first check digit in ie
    int segundoDigito;   // of the second, -1 when there is none
};

// Registrations with valid check digits, one or more per state, and where
// their templates put the check digits.
const Inscricao kValidas[] = {
    {"AC", "010048235", 8, -1},
    {"AC", "0100482300112", 11, 12},
    {"AL", "240000048", 8, -1},
    {"AP", "030123459", 8, -1},
    {"AP", "030170071", 8, -1},
    {"AP", "030180009", 8, -1},
    {"AP", "030200008", 8, -1},
    {"AM", "999999990", 8, -1},
    {"BA", "12345663", 7, 6},
    // The second digit picks the divisor: 10 for 0-5 and 8, else 11.
    {"BA", "100000306", 8, 7},
    {"BA", "160000005", 8, 7},
    {"BA", "180000056", 8, 7},
    {"CE", "060000015", 8, -1},
    {"DF", "0730000100109", 11, 12},
    {"ES", "082012342", 8, -1},
    {"GO", "109876547", 8, -1},
    {"GO", "101031051", 8, -1},
    {"GO", "102000000", 8, -1},
    {"MA", "120000385", 8, -1},
    {"MT", "00130000019", 10, -1},
    {"MT", "130000019", 8, -1},
    {"MS", "280123450", 8, -1},
    {"MG", "0623079040081", 11, 12},
    {"PA", "159999995", 8, -1},
    {"PB", "160123453", 8, -1},
    {"PR", "1234567850", 8, 9},
    {"PE", "032141840", 7, 8},
    {"PE", "18100100000049", 13, -1},
    {"PI", "190123451", 8, -1},
    {"RJ", "99999993", 7, -1},
    {"RN", "200400401", 8, -1},
    {"RN", "2000400400", 9, -1},
    {"RS", "2243658792", 9, -1},
    {"RO", "101625213", 8, -1},
    {"RO", "00000000625213", 13, -1},
    {"RR", "240066281", 8, -1},
    {"SC", "251040852", 8, -1},
    {"SE", "271234563", 8, -1},
    {"SP", "110042490114", 8, 11},
    {"SP", "200000002003", 8, 11},
    {"SP", "P011004243002", 9, -1},
    {"TO", "29010227836", 10, -1},
    {"TO", "290123453", 8, -1},
};

// Returns an empty text for a valid registration, as MensagemErroIE does, but lets the caller turn
// on the display of the calculated digit. The validator is local, so no result survives between
// calls.
std::string Validar(std::string_view ie, std::string_view uf, bool exibeDigito = false) {
    TDAZoValidador validador;
    validador.SetTipoDocto(TDAZoValTipoDocto::docInscEst);
    validador.SetExibeDigitoCorreto(exibeDigito);
    validador.SetDocumento(ie);
    validador.SetComplemento(uf);
    return validador.Validar() ? std::string() : validador.MsgErro();
}

// Works on its own copy and moves the digit one step up, with 9 wrapping to 0, so the result
// always differs from the input. The index must be in range and point at a digit, since the
// arithmetic assumes one.
std::string TrocarDigito(std::string ie, int indice) {
    ie[indice] = static_cast<char>('0' + (ie[indice] - '0' + 1) % 10);
    return ie;
}

TEST(ValidadorIE, EveryStateAcceptsItsValidRegistrations) {
    for (const Inscricao& i : kValidas) {
        SCOPED_TRACE(std::string(i.uf) + " " + i.ie);
        EXPECT_EQ(MensagemErroIE(i.ie, i.uf), "");
    }
}

// Only one digit is wrong at a time, so the untouched digit in the table is the one the validator
// must calculate. For SP 110042490114, with positions 8 and 11, the two altered forms are
// 110042491114, expecting 0, and 110042490115, expecting 4.
TEST(ValidadorIE, AChangedCheckDigitIsRefusedWithTheCalculatedOne) {
    for (const Inscricao& i : kValidas) {
        for (const int indice : {i.primeiroDigito, i.segundoDigito}) {
            // A position of -1 means there is no second check digit; used as an index it would
            // reach outside the text.
            if (indice < 0) continue;
            const std::string errada = TrocarDigito(i.ie, indice);
            SCOPED_TRACE(std::string(i.uf) + " " + errada);
            const std::string prefixo = std::string("Insc.Estadual inválida para ") + i.uf + " ";
            EXPECT_EQ(MensagemErroIE(errada, i.uf), prefixo + "Dígito verificador inválido.");
            EXPECT_EQ(Validar(errada, i.uf, true),
                      prefixo + "Dígito verificador inválido... Calculado: " + i.ie[indice]);
        }
    }
}

// The rows also fix which fault wins. ISENTO is accepted before the state is looked at, so even XX
// passes with it. The length is tested before the digits required at each position: the
// 12-character MG row starting with P reports its size, the 13-character one its first digit. A
// wrong check digit replaces an earlier prefix finding, as 150000006 and 150000007 show for GO.
TEST(ValidadorIE, EachFaultGivesItsMessageAndAValidRegistrationNone) {
    struct Caso {
        const char* uf;
        const char* ie;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"SP", "110042490115", "Insc.Estadual inválida para SP Dígito verificador inválido."},
        // The last three digits of a rural producer's registration are not checked.
        {"SP", "P011004243003", ""},
        {"SP", "p-01100424.3/002", ""},
        {"SP", "110.042.490.114", ""},
        {"AC", "0200482300112", "Insc.Estadual inválida para AC Dígito 2 deveria ser 1 "},
        {"RJ", "29999993", "Insc.Estadual inválida para RJ Dígito 1 deveria ser 1,7,8,9 "},
        {"RO", "001625213", "Insc.Estadual inválida para RO Dígito 1 deveria ser 1-9 "},
        {"EX", "123456789",
         "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 9 "
         "caracteres."},
        {"RR", "2406662811",
         "Insc.Estadual inválida para RR Tamanho inválido: Esperado 9 caracteres, mas foram digitados somente 10 "
         "caracteres."},
        // Only a 9-character MT registration is padded to 11.
        {"MT", "0130000019",
         "Insc.Estadual inválida para MT Tamanho inválido: Esperado 11 caracteres, mas foram digitados somente 10 "
         "caracteres."},
        {"", "ISENTO", ""},
        {"XX", "isento", ""},
        {"", "12345", "Informe a UF no campo Complemento"},
        {"sp", "110042490114", "UF inválido: sp"},
        {"SP", "1", "Caracteres inválidos na Inscrição Estadual"},
        {"SP", "P", "Caracteres inválidos na Inscrição Estadual"},
        {"SP", "11004249011A", "Caracteres inválidos na Inscrição Estadual"},
        {"SP", "1100 42490114", "Caracteres inválidos na Inscrição Estadual"},
        // A leading P outside SP passes the character test and fails later.
        {"MG", "P623079040081", "Insc.Estadual inválida para MG Dígito 1 deveria ser 0-9 "},
        {"MG", "P62307904008",
         "Insc.Estadual inválida para MG Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 12 "
         "caracteres."},
        // The prefix finding stays when nothing later replaces it.
        {"GO", "150000006", "Insc.Estadual inválida para GO Prefixo IE Inválido 10 ou 11 / 20 a 29"},
        {"GO", "150000007", "Insc.Estadual inválida para GO Dígito verificador inválido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ie);
        EXPECT_EQ(MensagemErroIE(c.ie, c.uf), c.mensagem);
    }
}

TEST(ValidadorIE, APRangesChangeTheSum) {
    // Below 030170010 the sum gains 5, up to 030190229 it gains 9 (and a
    // computed 11 becomes 1), from 030190230 on nothing: the same body then
    // needs a different check digit in each range.
    EXPECT_EQ(MensagemErroIE("030170071", "AP"), "");
    // The weights 9 down to 2 over the body 03017007 give 79; plus 9 it is 88, remainder 0, and 11
    // - 0 = 11 becomes 1.
    EXPECT_EQ(Validar("030170070", "AP", true),
              "Insc.Estadual inválida para AP Dígito verificador inválido... Calculado: 1");
    // Nothing is added in this range: 03020000 gives 36, remainder 3, and 11 - 3 = 8.
    EXPECT_EQ(Validar("030200009", "AP", true),
              "Insc.Estadual inválida para AP Dígito verificador inválido... Calculado: 8");
}

// BA and MT registrations are padded as part of their state's rule even with AjustarTamanho off,
// whereas the seven-character AM one needs the option to reach nine. In both cases DoctoValidado
// returns the padded text, so code that stores it keeps the zeros.
TEST(ValidadorIE, PaddingStaysInTheCleanedDocument) {
    struct Caso {
        const char* uf;
        const char* ie;
        bool ajustar;
        const char* limpo;
    };
    const Caso casos[] = {
        {"BA", "12345663", false, "012345663"},
        {"MT", "130000019", false, "00130000019"},
        {"AM", "1234560", true, "001234560"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ie);
        TDAZoValidador validador;
        validador.SetTipoDocto(TDAZoValTipoDocto::docInscEst);
        validador.SetAjustarTamanho(c.ajustar);
        validador.SetDocumento(c.ie);
        validador.SetComplemento(c.uf);
        EXPECT_TRUE(validador.Validar());
        EXPECT_EQ(validador.DoctoValidado(), c.limpo);
    }
}

}  // namespace
}  // namespace quorlen::common
