/*
 * Checks the text generator field by field: how each kind of value is formatted, when an empty one
 * is written, and which alerts it raises. Groups and fields append directly to the XML text, while
 * the generator keeps the path of open groups that is quoted in the alerts. A value of the wrong
 * size is written and reported, but a value that can't be converted throws to the caller. The
 * later tests cover the group path, indentation, prefixes and saving, and one compares a document
 * of many field kinds with a stored text.
 */
#include "fiscal/common/escrita/Gerador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::common;
using quorlen::platform::Currency;
using quorlen::platform::EncodeDate;
using quorlen::platform::EncodeDateTime;
using quorlen::platform::EncodeTime;
using T = TpcnTipoCampo;

namespace {

// Joins the alerts with a line break after each, so one comparison covers their number, order and
// wording. An empty list gives an empty text.
std::string Alertas(const TGerador& g) {
    std::string out;
    for (const auto& a : g.ListaDeAlertas) out += a + "\n";
    return out;
}

}  // namespace

TEST(Gerador, ASeriesAboveItsMaximumIsWrittenWithTheAlertLine) {
    TGerador g;
    g.wGrupo("ide", "B01");
    // 1000 has four digits against a maximum of three. The path in the alert, "<ide>", comes from
    // the group opened just before.
    g.wCampo(T::tcInt, "B07", "serie", 1, 3, 1, 1000, "Série do Documento Fiscal");
    ASSERT_EQ(g.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(g.ListaDeAlertas[0],
              "TAG:<ide> ID:B07/serie(Série do Documento Fiscal) - Tamanho maior que o máximo permitido [1000].");
    EXPECT_EQ(g.ArquivoFormatoXML, "<ide><serie>1000</serie>");
}

TEST(Gerador, EmptyFieldsAreWrittenOrLeftOutByTheirKindAndOccurrence) {
    struct Caso {
        T tipo;
        int16_t lo, ocorrencias;
        TValorCampo valor;
        // Holds just the message, and an empty one means that no alert is expected. The rest of
        // the alert line is the same for each case and is added in the comparison.
        std::string xml, alerta;
    };
    // What counts as empty depends on the kind. A required zero integer is padded to "00", but an
    // optional one is left out. A date and time of 0.25 has no day and is empty, and so is a time
    // taken from a pure date, which is midnight. False is a value and is written even when
    // optional. A required empty text raises an alert with a minimum of 1, but not with a minimum
    // of 0.
    const Caso casos[] = {
        {T::tcStr, 1, 1, "", "<x/>", "Nenhum valor informado"},
        {T::tcStr, 0, 1, "", "<x/>", ""},
        {T::tcStr, 1, 0, "", "", ""},
        {T::tcInt, 2, 1, 0, "<x>00</x>", ""},
        {T::tcInt, 2, 0, 0, "", ""},
        {T::tcDe2, 1, 1, 0.0, "<x>0.00</x>", ""},
        {T::tcDe2, 1, 0, Currency(0), "", ""},
        {T::tcDat, 10, 1, 0.0, "<x/>", "Nenhum valor informado"},
        {T::tcDatHor, 1, 1, 0.25, "<x/>", "Nenhum valor informado"},
        {T::tcHor, 1, 0, EncodeDate(2024, 1, 1), "", ""},
        {T::tcEsp, 0, 0, "", "", "Conteúdo inválido"},
        {T::tcEsp, 0, 0, TValorCampo(), "", "Conteúdo inválido"},
        {T::tcEsp, 0, 0, "12a", "<x>12a</x>", "Conteúdo inválido"},
        {T::tcStr, 3, 0, "ab", "<x>ab</x>", "Tamanho menor que o mínimo permitido [ab]"},
        {T::tcBoolStr, 0, 0, false, "<x>false</x>", ""},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampo(c.tipo, "Z01", "x", c.lo, 20, c.ocorrencias, c.valor, "desc");
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.valor.AsString();
        EXPECT_EQ(Alertas(g), c.alerta.empty() ? "" : "TAG: ID:Z01/x(desc) - " + c.alerta + ".\n") << c.valor.AsString();
    }
    TGerador longo;
    // Switches the empty element from the short form "<x/>" to a pair of opening and closing tags.
    longo.Opcoes.TagVaziaNoFormatoResumido = false;
    longo.wCampo(T::tcStr, "Z01", "x", 0, 1, 1, "");
    EXPECT_EQ(longo.ArquivoFormatoXML, "<x></x>");
}

TEST(Gerador, DecimalsAndIntegersAreRoundedAndPaddedByTheirKind) {
    struct Caso {
        T tipo;
        // A sign counts towards the minimum, so -5 with a minimum of 3 gives "-05". The decimal
        // separator gets one place extra: -1.5 with a minimum of 5 gives "-01.50", six characters.
        int16_t lo, hi;
        // A Currency holds an integer scaled by 10000, so FromScaled(26750) is 2.675 and
        // FromScaled(-15) is -0.0015. 12345678901234567 lies beyond the integers a double holds
        // exactly, so going through a double would lose its last digits. INT64_MIN has no positive
        // counterpart in 64 bits, so its sign can't simply be flipped.
        TValorCampo valor;
        std::string texto;
    };
    // Halves round away from zero: 2.665 gives "2.67" and -2.675 gives "-2.68". The double nearest
    // to 2.675 lies slightly below it, yet "2.68" is expected, so the rounding must follow the
    // decimal value. A result that rounds to zero loses its minus sign. In the integer rows, "1.5"
    // is not an integer and gives "0", as does 5000000000, which does not fit in 32 bits; tcInt64
    // keeps it.
    const Caso casos[] = {
        {T::tcDe2, 1, 15, 1234.5, "1234.50"},
        {T::tcDe2, 1, 15, 2.675, "2.68"},
        {T::tcDe2, 1, 15, -2.675, "-2.68"},
        {T::tcDe2, 1, 15, 2.665, "2.67"},
        {T::tcDe2, 1, 15, -0.001, "0.00"},
        {T::tcDe2, 1, 15, 9.999, "10.00"},
        {T::tcDe2, 1, 15, "12.345", "12.35"},
        {T::tcDe2, 1, 15, "abc", "0.00"},
        {T::tcDe4, 1, 20, Currency::FromScaled(12345678901234567), "1234567890123.4567"},
        {T::tcDe2, 1, 15, Currency::FromScaled(-15), "0.00"},
        {T::tcDe1, 1, 15, Currency::FromScaled(-500), "-0.1"},
        {T::tcDe10, 1, 15, Currency::FromScaled(1), "0.0001000000"},
        {T::tcDe2, 1, 15, Currency::FromScaled(26750), "2.68"},
        {T::tcDe2, 1, 15, Currency::FromScaled(-26650), "-2.67"},
        {T::tcDe2, 1, 15, Currency::FromScaled(-50), "-0.01"},
        {T::tcDe3, 1, 15, Currency::FromScaled(99995), "10.000"},
        {T::tcDe2, 6, 15, Currency::FromScaled(-15000), "-001.50"},
        {T::tcDe2, 1, 25, Currency::FromScaled(INT64_MAX), "922337203685477.58"},
        {T::tcDe4, 1, 25, Currency::FromScaled(INT64_MIN), "-922337203685477.5808"},
        {T::tcDe2, 5, 15, -1.5, "-01.50"},
        {T::tcDe3, 5, 15, 1.5, "01.500"},
        {T::tcInt, 3, 9, -5, "-05"},
        {T::tcInt, 1, 9, "007", "7"},
        {T::tcInt, 1, 9, "+12", "12"},
        {T::tcInt, 1, 9, "1.5", "0"},
        {T::tcInt, 1, 9, int64_t{5000000000}, "0"},
        {T::tcInt, 1, 9, 7.0, "7"},
        {T::tcInt64, 1, 19, int64_t{5000000000}, "5000000000"},
        {T::tcNumStr, 6, 9, "42", "000042"},
    };
    for (const auto& c : casos) {
        TGerador g;
        // The occurrence is 1 so that values which come out as zero are written and can be
        // compared.
        g.wCampo(c.tipo, "Z01", "x", c.lo, c.hi, 1, c.valor);
        EXPECT_EQ(g.ArquivoFormatoXML, "<x>" + c.texto + "</x>") << c.valor.AsString();
        EXPECT_TRUE(g.ListaDeAlertas.empty()) << Alertas(g);
    }
}

TEST(Gerador, ACommaSeparatorAndSuppressedDecimalsChangeTheTextAndItsSizeCheck) {
    TGerador g;
    g.Opcoes.DecimalChar = ',';
    g.wCampo(T::tcDe2, "Z01", "x", 1, 15, 1, 1234.5);
    EXPECT_EQ(g.ArquivoFormatoXML, "<x>1234,50</x>");

    TGerador s;
    s.Opcoes.SuprimirDecimais = true;
    s.wCampo(T::tcDe2, "Z01", "x", 1, 15, 1, 1234.0);
    s.wCampo(T::tcDe2, "Z01", "y", 1, 15, 1, 1234.5);
    // The alert quotes the value as 1234.5, while the element holds the formatted "1234.50".
    s.wCampo(T::tcDe2, "Z01", "z", 1, 4, 1, 1234.5);
    EXPECT_EQ(s.ArquivoFormatoXML, "<x>1234</x><y>1234.50</y><z>1234.50</z>");
    // Without the separator's extra place the same limits now refuse 7 characters.
    EXPECT_EQ(Alertas(s), "TAG: ID:Z01/z() - Tamanho maior que o máximo permitido [1234.5].\n");

    // Money follows the same rules from its scaled integer.
    TGerador m;
    m.Opcoes.DecimalChar = ',';
    m.Opcoes.SuprimirDecimais = true;
    m.wCampo(T::tcDe2, "Z01", "x", 1, 15, 1, Currency(1234));
    // 12345000 is 1234.5 in scaled form, so its decimals are not zero and stay. The 1234 above
    // loses them.
    m.wCampo(T::tcDe2, "Z01", "y", 1, 15, 1, Currency::FromScaled(12345000));
    // -5 in scaled form is -0.0005, which needs four of the ten decimals and so keeps its sign.
    m.wCampo(T::tcDe10, "Z01", "z", 1, 15, 1, Currency::FromScaled(-5));
    // A zero amount in an optional field is left out altogether, so no "w" appears in the result.
    m.wCampo(T::tcDe2, "Z01", "w", 1, 15, 0, Currency());
    EXPECT_EQ(m.ArquivoFormatoXML, "<x>1234</x><y>1234,50</y><z>-0,0005000000</z>");
}

TEST(Gerador, ALongTextIsWrittenWithAnAlertAndValidatingOnlyWritesNothing) {
    TGerador g;
    g.wCampo(T::tcStr, "Z01", "x", 1, 3, 1, "abcd", "desc");
    EXPECT_EQ(g.ArquivoFormatoXML, "<x>abcd</x>");
    EXPECT_EQ(Alertas(g), "TAG: ID:Z01/x(desc) - Tamanho maior que o máximo permitido [abcd].\n");

    TGerador v;
    v.Opcoes.SomenteValidar = true;
    v.wCampo(T::tcStr, "Z01", "x", 1, 3, 1, "abcd", "desc");
    // An occurrence of -1 skips the checks as well as the writing, so the list still holds just
    // the alert of the field above.
    v.wCampo(T::tcStr, "Z02", "y", 1, 3, -1, "abcd", "desc");
    EXPECT_EQ(v.ArquivoFormatoXML, "");
    EXPECT_EQ(v.ListaDeAlertas.size(), 1u);
}

TEST(Gerador, FailedConversionsReachTheCaller) {
    TGerador g;
    EXPECT_THROW(g.wCampo(T::tcDat, "Z01", "x", 1, 10, 1, "ontem"), quorlen::platform::EConvertError);
    EXPECT_THROW(g.wCampo(T::tcBoolStr, "Z01", "x", 1, 10, 1, "talvez"), quorlen::platform::EConvertError);
    // A date given as text is read with the day first: 05/03/2024 is the fifth of March.
    g.wCampo(T::tcDat, "Z01", "x", 1, 10, 1, "05/03/2024");
    // The two calls that threw left nothing behind in the XML, not even an opening tag.
    EXPECT_EQ(g.ArquivoFormatoXML, "<x>2024-03-05</x>");
}

TEST(Gerador, CNPJOrCPFIsChosenByTheDigitsAndCheckedWithItsAlerts) {
    struct Caso {
        std::string numero;
        bool obrigatorio, preencheZeros;
        std::string xml, alertas;
    };
    // Punctuation is removed before the digits are counted. Nine digits are treated as a CPF and
    // filled up to eleven, which still fails the check. Twelve digits are a CNPJ and raise two
    // alerts, one for the CNPJ itself and one for a length that fits neither kind. Sixteen digits
    // are cut to the first fourteen, and these pass without an alert.
    const Caso casos[] = {
        {"123.456.789-09", true, true, "<CPF>12345678909</CPF>", ""},
        {"11.222.333/0001-81", true, true, "<CNPJ>11222333000181</CNPJ>", ""},
        {"", true, false, "<CNPJ/>", ""},
        {"", false, false, "", ""},
        {"", true, true, "<CNPJ>00000000000000</CNPJ>", "TAG: ID:C02/CNPJ(CNPJ) - Conteúdo inválido.\n"},
        {"123456789", true, true, "<CPF>00123456789</CPF>", "TAG: ID:C02a/CPF(CPF) - Conteúdo inválido.\n"},
        {"112223330001", true, false, "<CNPJ>112223330001</CNPJ>",
         "TAG: ID:C02/CNPJ(CNPJ) - Conteúdo inválido.\nTAG: ID:C02-C02a/CNPJ-CPF(CNPJ/CPF) - Conteúdo inválido.\n"},
        {"1122233300018199", true, true, "<CNPJ>11222333000181</CNPJ>", ""},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.wCampoCNPJCPF("C02", "C02a", c.numero, c.obrigatorio, c.preencheZeros);
        EXPECT_EQ(g.ArquivoFormatoXML, c.xml) << c.numero;
        EXPECT_EQ(Alertas(g), c.alertas) << c.numero;
    }

    TGerador g;
    g.wCampoCNPJ("B17", "11.222.333/0001-81", 1058, true);
    g.wCampoCPF("E03", "98765432100", 1058, true);
    // A single digit is written as it is and reported twice, once for its size and once for its
    // content.
    g.wCampoCNPJ("B17", "1", 1058, true);
    // With 4000 instead of 1058 as the third argument, the number is not written: the element is
    // empty and no alert follows.
    g.wCampoCNPJ("B17", "123", 4000, true);
    EXPECT_EQ(g.ArquivoFormatoXML, "<CNPJ>11222333000181</CNPJ><CPF>98765432100</CPF><CNPJ>1</CNPJ><CNPJ/>");
    EXPECT_EQ(Alertas(g), "TAG: ID:B17/CNPJ(CNPJ(MF)) - Tamanho menor que o mínimo permitido [1].\n"
                          "TAG: ID:B17/CNPJ(CNPJ(MF)) - Conteúdo inválido.\n");
}

TEST(Gerador, TheGroupPathFollowsTheOpenGroupsAndIndentingNestsTheLines) {
    TGerador g;
    g.wGrupo("infNFe versao=\"4.00\"", "A01");
    g.wGrupo("det nItem=\"1\"", "H01");
    g.wGrupo("prod", "I01");
    // The path keeps the attributes of each group, so an alert can tell one item from another.
    EXPECT_EQ(g.TagNivel(), "<infNFe versao=\"4.00\"><det nItem=\"1\"><prod>");
    EXPECT_EQ(g.IDNivel(), "I01");
    g.wGrupo("/prod");
    EXPECT_EQ(g.TagNivel(), "<infNFe versao=\"4.00\"><det nItem=\"1\">");
    g.wGrupo("/det");
    EXPECT_EQ(g.TagNivel(), "<infNFe versao=\"4.00\">");
    g.wGrupo("/infNFe");
    // Closing the outermost group leaves its entry in the path, unlike the two inner closings
    // above.
    EXPECT_EQ(g.TagNivel(), "<infNFe versao=\"4.00\">");

    // A closing takes out its own group's first entry, never one whose name
    // only begins or ends with it.
    TGerador n;
    // ICMSTot and xICMS contain the name of the closed group without being it. ICMS is opened
    // twice so that each closing can be seen to remove a single entry.
    for (const char* tag : {"ICMSTot", "xICMS", "ICMS", "ICMS"}) n.wGrupo(tag);
    n.wGrupo("/ICMS");
    EXPECT_EQ(n.TagNivel(), "<ICMSTot><xICMS><ICMS>");
    n.wGrupo("/ICMS");
    EXPECT_EQ(n.TagNivel(), "<ICMSTot><xICMS>");
    // No ICMS entry is left at this point, so this closing changes nothing in the path.
    n.wGrupo("/ICMS");
    EXPECT_EQ(n.TagNivel(), "<ICMSTot><xICMS>");

    TGerador ig;
    // The entries stand between bars and are compared with the start of the tag, so "infNFe
    // versao=..." is left out by the entry "infNFe".
    ig.IgnorarTagNivel = "|infNFe|NFe xmlns|";
    ig.wGrupo("NFe xmlns=\"x\"");
    ig.wGrupo("infNFe versao=\"4.00\"");
    ig.wGrupo("ide");
    EXPECT_EQ(ig.TagNivel(), "<ide>");
    // A tag is left out when it begins with a whole entry, never with the
    // middle of one.
    for (const auto& [tag, entra] : {std::pair{"xNome", false}, {"x", false}, {"Fe", true}, {"nfe", true},
                                     {"|", true}, {"in", true}}) {
        // A fresh generator for each tag, so an empty path can only mean that this tag was
        // ignored. "xNome" begins with the entry "x" and is left out. "nfe" is kept because letter
        // case counts, "in" because it is shorter than the entry it begins, and "|" because the
        // bars are not part of an entry.
        TGerador lista;
        lista.IgnorarTagNivel = "|infNFe|NFe xmlns|x|";
        lista.wGrupo(tag);
        EXPECT_EQ(lista.TagNivel().empty(), !entra) << tag;
    }

    TGerador id;
    // Each level adds three spaces and each line ends with CR LF. A field is written on one line
    // with both its tags.
    id.Opcoes.IdentarXML = true;
    id.wGrupo("a");
    id.wGrupo("b");
    id.wCampo(T::tcStr, "Z01", "c", 1, 5, 1, "v");
    id.wGrupo("/b");
    id.wGrupo("/a");
    EXPECT_EQ(id.ArquivoFormatoXML, "<a>\r\n   <b>\r\n      <c>v</c>\r\n   </b>\r\n</a>\r\n");
    // The depth must return to zero once each group has been closed, or whatever is written next
    // would start indented.
    EXPECT_EQ(id.Opcoes.FNivelIdentacao, 0);
}

TEST(Gerador, APrefixAttributesAndAnAlertFormatApplyToTrimmedNames) {
    TGerador g;
    // The prefix goes on opening and closing tags of groups and fields, and it also shows in the
    // alert's tag name.
    g.Prefixo = "ds:";
    // The full stop that ends the default alerts belongs to the default format, not to the
    // message, so it is absent here.
    g.Opcoes.FormatoAlerta = "%ID%|%TAG%|%DESCRICAO%|%MSG%";
    g.wGrupo("a");
    // The id, the name, the description and the attribute are each trimmed before use. The single
    // character "v" does raise an alert for its minimum of 2 here, while TDAZoXmlWriter lets that
    // case pass.
    g.wCampo(T::tcStr, " Z01 ", " c ", 2, 5, 1, "v", " desc ", true, " k=\"1\" ");
    g.wGrupo("/a");
    EXPECT_EQ(g.ArquivoFormatoXML, "<ds:a><ds:c k=\"1\">v</ds:c></ds:a>");
    EXPECT_EQ(Alertas(g), "Z01|ds:c|desc|Tamanho menor que o mínimo permitido [v]\n");
}

// One document with every field kind, checked byte for byte against a golden
// text reviewed by hand (lines compared without their CR).
TEST(Gerador, ADocumentWithEveryFieldKindMatchesTheGoldenText) {
    const auto data = EncodeDate(2024, 3, 5);
    const auto dataHora = EncodeDateTime(2024, 3, 5, 14, 7, 9, 870);
    TGerador g;
    g.Opcoes.IdentarXML = true;
    g.wGrupo("doc versao=\"1.00\"", "A01");
    g.wGrupo("campos", "B01");
    g.wCampo(T::tcStr, "B02", "xNome", 1, 60, 1, "  José & Filhos   <Ltda> ≥ \"1\"  ", "Nome");
    g.wCampo(T::tcInt, "B03", "nNF", 1, 9, 1, 123);
    g.wCampo(T::tcDat, "B04", "dEmi", 10, 10, 1, data);
    g.wCampo(T::tcDatHor, "B05", "dhEmi", 19, 19, 1, dataHora);
    g.wCampo(T::tcEsp, "B06", "cEsp", 4, 4, 1, "0123");
    g.wCampo(T::tcDe2, "B07", "vProd", 1, 13, 1, Currency::FromScaled(12345000));
    g.wCampo(T::tcDe3, "B08", "qCom", 1, 11, 1, 2.0005);
    g.wCampo(T::tcDe4, "B09", "vUnCom", 1, 11, 1, Currency::FromScaled(101234));
    // With five decimals 1.5 becomes "1.50000", seven characters against a maximum of 3, which
    // makes this the one field of the document that raises an alert.
    g.wCampo(T::tcDe5, "B10", "pRed", 1, 3, 1, 1.5);
    g.wCampo(T::tcDe6, "B11", "x6", 1, 9, 1, 0.000001);
    g.wCampo(T::tcDe7, "B12", "x7", 1, 9, 1, 3);
    g.wCampo(T::tcDe8, "B13", "x8", 1, 11, 1, 12.345678905);
    // "1.0000000000" has twelve characters and still fits the maximum of 11, because the separator
    // has its extra place.
    g.wCampo(T::tcDe10, "B14", "x10", 1, 11, 1, Currency(1));
    g.wCampo(T::tcHor, "B15", "hSai", 8, 8, 1, EncodeTime(8, 5, 3));
    g.wCampo(T::tcDatCFe, "B16", "dEmiCFe", 8, 8, 1, data);
    g.wCampo(T::tcHorCFe, "B17", "hEmiCFe", 6, 6, 1, dataHora);
    g.wCampo(T::tcDatVcto, "B18", "dVenc", 10, 10, 1, data);
    g.wCampo(T::tcDatHorCFe, "B19", "dhCFe", 14, 14, 1, dataHora);
    g.wCampo(T::tcBoolStr, "B20", "ativo", 4, 5, 1, true);
    g.wCampo(T::tcStrOrig, "B21", "xOrig", 1, 20, 1, " com  brancos ", "", false);
    g.wCampo(T::tcNumStr, "B22", "cNum", 6, 6, 1, "42");
    // This is 2^53 + 1, the first positive integer a double can't hold, so the value has to stay
    // an integer all the way to the text.
    g.wCampo(T::tcInt64, "B23", "nBig", 1, 19, 1, int64_t{9007199254740993});
    g.wCampo(T::tcDe1, "B24", "x1", 1, 5, 1, -0.05);
    g.wCampo(T::tcDatBol, "B25", "dBol", 8, 8, 1, data);
    g.wCampo(T::tcStr, "B26", "xOpc", 0, 10, 0, "");
    g.wCampo(T::tcStr, "B27", "xObrig", 0, 10, 1, "");
    g.wCampo(T::tcStr, "B28", "obsCont", 1, 60, 1, "a\r\nb", "", true, "xCampo=\"c1\"");
    g.wGrupo("/campos");
    g.wGrupo("/doc");

    EXPECT_EQ(Alertas(g), "TAG:<doc versao=\"1.00\"><campos> ID:B10/pRed() - Tamanho maior que o máximo permitido [1.5].\n");
    // Looks for a line feed without its CR before the line ends are changed. The replacement below
    // would leave a bare line feed alone, and the comparison would then hide it.
    for (size_t p = g.ArquivoFormatoXML.find('\n'); p != std::string::npos; p = g.ArquivoFormatoXML.find('\n', p + 1))
        ASSERT_EQ(g.ArquivoFormatoXML[p - 1], '\r');
    EXPECT_EQ(quorlen::platform::ReplaceAll(g.ArquivoFormatoXML, "\r\n", "\n"),
              quorlen::test::ReadFile(quorlen::test::FixturePath("common/gerador_todos_os_tipos.xml")));
    quorlen::platform::XmlDocument doc;
    // Parsing the result shows that the text is well-formed XML, which comparing it with a stored
    // text alone would not prove.
    EXPECT_NO_THROW(doc.LoadFromXml(g.ArquivoFormatoXML));
}

TEST(Gerador, SalvarArquivoWritesTheChosenFormEndedByCrLf) {
    const auto dir = quorlen::test::MakeTempDir("gerador");
    TGerador g;
    // Both texts are set directly, so saving is tested apart from the field and group calls.
    g.ArquivoFormatoXML = "<a>ç</a>";
    g.ArquivoFormatoTXT = "A|1|";
    // Without a second argument the XML form is saved; the text form has to be asked for.
    EXPECT_TRUE(g.SalvarArquivo(dir / "a.xml"));
    EXPECT_TRUE(g.SalvarArquivo(dir / "a.txt", TpcnFormatoGravacao::fgTXT));
    // The closing CR LF is added on saving, since neither text ends with one, and the "ç" stays as
    // it is.
    EXPECT_EQ(quorlen::test::ReadFile(dir / "a.xml"), "<a>ç</a>\r\n");
    EXPECT_EQ(quorlen::test::ReadFile(dir / "a.txt"), "A|1|\r\n");
    std::filesystem::remove_all(dir);
}
