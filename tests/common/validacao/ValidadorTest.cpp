/*
 * Covers the validator's behaviour around the rules of each kind: cleaning, the life of the last
 * result, error reporting, ownership of the digit engine, formatting and the free message and mask
 * functions. Writing a document makes the cleaned text readable at once and, if the text is new,
 * discards the previous result until Validar runs. A failed validation stores the message, calls
 * the event and then raises if RaiseExcept is on, while an unknown kind raises in any case.
 * Formatting and masking need no prior validation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/common/validacao/Validador.h"
#include "platform/Exception.h"

namespace quorlen::common {
namespace {

using T = TDAZoValTipoDocto;

// A kind outside the enumeration, as a caller with a stale ordinal could pass.
const auto kTipoInexistente = static_cast<TDAZoValTipoDocto>(17);

// Emptiness is judged after cleaning, so a text made only of blanks and ignored characters counts
// as empty. The test comes before the kind is examined, which is why even a kind outside the
// enumeration gets a message here and no exception.
TEST(Validador, EmptyDocumentNamesTheKind) {
    struct Caso {
        T tipo;
        const char* documento;
        const char* complemento;
        const char* mensagem;
    };
    const Caso casos[] = {
        {T::docCPF, "", "", "CPF não pode ser vazio."},
        {T::docCPF, ".-/", "", "CPF não pode ser vazio."},
        {T::docCPF, " ./- ", "", "CPF não pode ser vazio."},
        {T::docCNPJ, "", "", "CNPJ não pode ser vazio."},
        {T::docInscEst, "", "SP", "Inscrição Estadual não pode ser vazio."},
        {T::docNumCheque, "", "", "Número de Cheque não pode ser vazio."},
        {T::docEmail, "  ", "", "E-Mail não pode ser vazio."},
        {T::docCNH, "", "", "Carteira Nacional de Habilitação não pode ser vazio."},
        {T::docPrefixoGTIN, "", "", "Prefixo do Código GTIN não pode ser vazio."},
        {T::docCNS, "", "", "Número Cartão Nacional do SUS não pode ser vazio."},
        {kTipoInexistente, "", "", "Documento não pode ser vazio."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(MensagemErroDocumento(c.tipo, c.documento, c.complemento), c.mensagem);
    }
}

// An allowed blank is a success and not a silenced error: Validar returns true, the message is
// empty, and neither the event nor the exception is triggered although both are set up.
TEST(Validador, PermiteVazioAcceptsBlanksWithoutTheEvent) {
    TDAZoValidador validador;
    validador.SetPermiteVazio(true);
    validador.SetRaiseExcept(true);
    bool chamado = false;
    validador.OnMsgErro = [&](const std::string&) { chamado = true; };
    validador.SetDocumento("   ");
    EXPECT_TRUE(validador.Validar());
    EXPECT_EQ(validador.MsgErro(), "");
    EXPECT_FALSE(chamado);
}

// Outer blanks go, inner ones stay: "  12/3  " becomes "123" but "abc 12" keeps its blank, which
// later makes digit checks fail.
TEST(Validador, CleaningDropsIgnoredCharactersAndUpperCases) {
    struct Caso {
        const char* ignorar;
        T tipo;
        const char* documento;
        const char* limpo;
    };
    const Caso casos[] = {
        {"./-", T::docCPF, "123.456.789-09", "12345678909"},
        {"./-", T::docCPF, "abc 12", "ABC 12"},
        {"./-", T::docCPF, "  12/3  ", "123"},
        {"", T::docCPF, "1.2", "1.2"},
        // Accented letters are kept as they are; only a-z is upper-cased.
        {"./-", T::docCPF, "ção-1", "çãO1"},
        // A non-ASCII ignored character is dropped whole.
        {"º", T::docCPF, "nº 1", "N 1"},
        // E-mail addresses are only trimmed.
        {"./-", T::docEmail, " Fulano.De-Tal@Exemplo.com.br ", "Fulano.De-Tal@Exemplo.com.br"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        TDAZoValidador validador;
        // The ignored characters and the kind are set before the document because both decide how
        // it is cleaned.
        validador.SetIgnorarChar(c.ignorar);
        validador.SetTipoDocto(c.tipo);
        validador.SetDocumento(c.documento);
        // The cleaned text is available before Validar; the second comparison shows that
        // validating leaves it alone while padding is off.
        EXPECT_EQ(validador.DoctoValidado(), c.limpo);
        validador.Validar();
        EXPECT_EQ(validador.DoctoValidado(), c.limpo);
    }
}

TEST(Validador, WritingTheSameDocumentKeepsTheLastResult) {
    TDAZoValidador validador;
    validador.SetDocumento("12345678900");
    // Until Validar runs, the message is this notice and not an empty text, so an empty MsgErro
    // always means an accepted document in this test.
    EXPECT_EQ(validador.MsgErro(), "Função Validar não foi chamada");
    EXPECT_FALSE(validador.Validar());
    EXPECT_EQ(validador.MsgErro(), "CPF inválido.");
    EXPECT_EQ(validador.DigitoCalculado(), "09");

    // An unchanged text is not treated as a new document, so the message and the digits 09
    // survive.
    validador.SetDocumento("12345678900");
    EXPECT_EQ(validador.MsgErro(), "CPF inválido.");
    EXPECT_EQ(validador.DigitoCalculado(), "09");

    // A different text clears the calculated digits and brings the notice back, so an old verdict
    // can't be taken for the new document's.
    validador.SetDocumento("12345678909");
    EXPECT_EQ(validador.MsgErro(), "Função Validar não foi chamada");
    EXPECT_EQ(validador.DigitoCalculado(), "");
    EXPECT_TRUE(validador.Validar());
    EXPECT_EQ(validador.MsgErro(), "");
}

// The first call only returns false, the second throws. The list ends with two entries, which
// proves that the event had already run when the exception left Validar.
TEST(Validador, EventRunsBeforeTheException) {
    TDAZoValidador validador;
    std::vector<std::string> mensagens;
    validador.OnMsgErro = [&](const std::string& mensagem) { mensagens.push_back(mensagem); };
    validador.SetDocumento("11111111111");

    EXPECT_FALSE(validador.Validar());
    validador.SetRaiseExcept(true);
    try {
        validador.Validar();
        FAIL() << "Validar should raise";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "CPF inválido !");
    }
    EXPECT_EQ(mensagens, (std::vector<std::string>{"CPF inválido !", "CPF inválido !"}));
}

// An unknown kind is a programming error rather than a bad document, so it raises with RaiseExcept
// off and skips the event. Cleaning doesn't depend on the kind being known: Formatar still gives
// "AB1" from "a.b-1".
TEST(Validador, KindOutsideTheEnumerationRaisesEvenWithoutRaiseExcept) {
    TDAZoValidador validador;
    bool chamado = false;
    validador.OnMsgErro = [&](const std::string&) { chamado = true; };
    validador.SetTipoDocto(kTipoInexistente);
    validador.SetDocumento("a.b-1");
    try {
        validador.Validar();
        FAIL() << "Validar should raise";
    } catch (const platform::Exception& e) {
        EXPECT_STREQ(e.what(), "Tipo de documento informado inválido!");
    }
    EXPECT_FALSE(chamado);
    EXPECT_EQ(validador.Formatar(), "AB1");

    // With an empty document the emptiness test returns first, so the same unknown kind no longer
    // raises.
    validador.SetDocumento("");
    EXPECT_FALSE(validador.Validar());
    EXPECT_EQ(validador.MsgErro(), "Documento não pode ser vazio.");
}

TEST(Validador, ModuloSetterTakesOwnership) {
    // Declared before the validator so that it is destroyed after it; the owner therefore exists
    // for the validator's whole life.
    platform::TDAZoComponent dono;
    TDAZoValidador validador(&dono);
    EXPECT_EQ(validador.Owner(), &dono);

    auto motor = std::make_unique<TDAZoCalcDigito>();
    // The address is taken before the move, because the moved-from pointer is null afterwards.
    TDAZoCalcDigito* novo = motor.get();
    validador.SetModulo(std::move(motor));
    EXPECT_EQ(&validador.Modulo(), novo);

    // Handing back the engine in place, or no engine, changes nothing.
    validador.SetModulo(std::unique_ptr<TDAZoCalcDigito>(&validador.Modulo()));
    // In the call above, two unique pointers briefly hold the same engine; a plain move assignment
    // there would delete the engine still in use. A null argument must leave the present engine in
    // place, since validation needs one.
    validador.SetModulo(nullptr);
    EXPECT_EQ(&validador.Modulo(), novo);

    // A full validation after the three calls shows that the engine is still alive and usable.
    validador.SetDocumento("12345678909");
    EXPECT_TRUE(validador.Validar());
}

// Formatar works on the cleaned document and needs no call to Validar. UF, SUFRAMA, GTIN and
// e-mail have no mask and come back as the cleaned text. A lower-case "sp" selects the SP mask
// here, although validation refuses it as a state.
TEST(Validador, FormatarFollowsTheKind) {
    struct Caso {
        T tipo;
        const char* documento;
        const char* complemento;
        const char* formatado;
    };
    const Caso casos[] = {
        {T::docCPF, "12345678909", "", "123.456.789-09"},
        {T::docCNPJ, "12abc34501de35", "", "12.ABC.345/01DE-35"},
        {T::docUF, "sp", "", "SP"},
        {T::docInscEst, "110042490114", "SP", "110.042.490.114"},
        {T::docInscEst, "110.042.490.114", "sp", "110.042.490.114"},
        {T::docNumCheque, "1234560", "", "123456-0"},
        {T::docPIS, "12012345672", "", "12.01234.567.2"},
        {T::docCEP, "01310-100", "", "01310-100"},
        {T::docSuframa, "101010109", "", "101010109"},
        {T::docGTIN, "789-1000315507", "", "7891000315507"},
        {T::docEmail, " a.b@c.com ", "", "a.b@c.com"},
        {T::docCAEPF, "12345678901242", "", "123.456.789/012-42"},
        {T::docPlacaMercosul, "abc1d23", "", "ABC-1D23"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        TDAZoValidador validador;
        validador.SetTipoDocto(c.tipo);
        validador.SetDocumento(c.documento);
        validador.SetComplemento(c.complemento);
        EXPECT_EQ(validador.Formatar(), c.formatado);
    }
}

// The number of digits picks the rules. "12ABC34501DE35" has 14 characters but only 9 digits, so
// it is sent to the CPF rules; MascararCNPJouCPF, in contrast, gives the same document the CNPJ
// mask. An empty text also ends up with the CPF rules.
TEST(Validador, MensagemErroCNPJouCPFCountsDigitsOnly) {
    struct Caso {
        const char* documento;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"12.345.678/0001-95", ""},
        {"123.456.789-09", ""},
        {"12345678000196", "CNPJ inválido."},
        {"12345678900", "CPF inválido."},
        // An alphanumeric CNPJ with at most 11 digits is judged by the CPF rules.
        {"12ABC34501DE35", "CPF deve ter 11 dígitos. (Apenas números)"},
        {"", "CPF não pode ser vazio."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        EXPECT_EQ(MensagemErroCNPJouCPF(c.documento), c.mensagem);
    }
}

// Each function is called with a document that its own kind accepts or refuses in a recognisable
// way, so a function wired to the wrong kind would show up.
TEST(Validador, MessageFunctionsReachTheirKinds) {
    EXPECT_EQ(MensagemErroCPF("529.982.247-25"), "");
    EXPECT_EQ(MensagemErroCNPJ("11.222.333/0001-81"), "");
    EXPECT_EQ(MensagemErroIE("110042490114", "SP"), "");
    EXPECT_EQ(MensagemErroGTIN("7891000315507"), "");
    EXPECT_EQ(MensagemErroPrefixoGTIN("1401234567892"),
              "Prefixo \"140\" do GTIN \"1401234567892\" informado inválido");
    // No zero padding: the message functions leave AjustarTamanho off.
    EXPECT_EQ(MensagemErroCPF("1234567890"), "CPF deve ter 11 dígitos. (Apenas números)");
}

TEST(Validador, EachMaskPadsAndPunctuatesItsDocument) {
    struct Caso {
        // The mask functions share one signature, so a plain function pointer lets a single table
        // cover them.
        std::string (*mascara)(std::string_view);
        const char* texto;
        const char* resultado;
    };
    // Missing digits become zeros on the left, so an empty CPF yields a full mask of zeros, while
    // MascararCNPJouCPF returns an empty text unchanged. CEP differs: up to five digits are taken
    // as the first part and 000 is appended ("1234" gives "01234-000"), but six digits are padded
    // on the left to eight ("123456" gives "00123-456"). SUFRAMA text passes through untouched,
    // outer blanks included.
    const Caso casos[] = {
        {MascararCPF, "", "000.000.000-00"},
        {MascararCPF, "12345678909", "123.456.789-09"},
        {MascararCPF, "1234567890", "012.345.678-90"},
        // A longer text keeps its first characters.
        {MascararCPF, "123456789012", "123.456.789-01"},
        {MascararCNPJ, "12345678000195", "12.345.678/0001-95"},
        {MascararCNPJ, "12ABC34501DE35", "12.ABC.345/01DE-35"},
        {MascararCAEPF, "12345678901242", "123.456.789/012-42"},
        {MascararCNPJouCPF, "", ""},
        {MascararCNPJouCPF, "12345678000195", "12.345.678/0001-95"},
        {MascararCNPJouCPF, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        {MascararCNPJouCPF, "1234567890", "012.345.678-90"},
        {MascararPlaca, " abc1d23 ", "ABC-1D23"},
        {MascararPlaca, "ABC1234", "ABC-1234"},
        {MascararCheque, "12", "000001-2"},
        {MascararPIS, "12012345672", "12.01234.567.2"},
        {MascararCEP, "1234", "01234-000"},
        {MascararCEP, "12345", "12345-000"},
        {MascararCEP, "123456", "00123-456"},
        {MascararCEP, "01310-100", "01310-100"},
        {MascararCEP, "123456789", "12345-678"},
        {MascararSUFRAMA, " 10.1010-109 ", " 10.1010-109 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.mascara(c.texto), c.resultado);
    }
}

// Several states have more than one mask and the length selects it: PE uses one for 9 characters
// and another for 14. For the unknown state XX, "12.345" counts as six characters, so six places
// are filled by five digits and a zero goes in front. ISENTO in any case comes back exactly as
// written, blanks included.
TEST(Validador, AStateRegistrationIsMaskedByItsStateAndLength) {
    struct Caso {
        const char* ie;
        const char* uf;
        const char* resultado;
    };
    const Caso casos[] = {
        {"isento", "SP", "isento"},
        {" Isento ", "MG", " Isento "},
        {"110042490114", "SP", "110.042.490.114"},
        {"110042490114", "sp", "110.042.490.114"},
        {"P011004243002", "SP", "P-01100424.3/002"},
        {"123456789", "AM", "12.345.678-9"},
        {"0100482300112", "AC", "01.004.823/001-12"},
        {"0623079040081", "MG", "062.307.904/0081"},
        {"032141840", "PE", "0321418-40"},
        {"18100100000049", "PE", "18.1.001.0000004-9"},
        {"2000400400", "RN", "20.0.040.040-0"},
        {"200400401", "RN", "20.040.040-1"},
        {"00000000625213", "RO", "0000000062521-3"},
        {"101625213", "RO", "101.62521-3"},
        {"29010227836", "TO", "29.01.022783-6"},
        {"290102278", "TO", "29.010.227-8"},
        // The IE's own separators count in the length that picks the mask.
        {"12345", "XX", "12345"},
        {"12.345", "XX", "012345"},
        // Missing characters on the left become zeros.
        {"130000019", "MT", "0013000001-9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ie) + " " + c.uf);
        EXPECT_EQ(MascararIE(c.ie, c.uf), c.resultado);
    }
}

// Each asterisk takes one character, starting at the right end, and other mask characters are
// copied. With "123" the 3, 2 and 1 go to the last three asterisks and the other three become 0,
// giving "00.012-3". Excess characters are lost on the left ("123456789" keeps 6789), the opposite
// of MascararCPF, which keeps the first ones.
TEST(Validador, AplicarMascaraFillsFromTheRight) {
    EXPECT_EQ(AplicarMascara("123", "**.***-*"), "00.012-3");
    EXPECT_EQ(AplicarMascara("123456789", "***-*"), "678-9");
    EXPECT_EQ(AplicarMascara(" 12 ", "*-*"), "1-2");
    EXPECT_EQ(AplicarMascara("123", ""), "");
}

}  // namespace
}  // namespace quorlen::common
