// The text layout of the NF-e and the text form the writer fills with it.
#include <gtest/gtest.h>

#include "fiscal/nfe/escrita/NFeLayoutTXT.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeWModelos.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::nfe {
namespace {

// Counts the records of a template by its LF CR line ends. The layout templates end their records
// with "\n\r", while the filled text ends them with "\r\n", so this count fits only the output of
// ObterLayoutTXT.
int Linhas(const std::string& texto) {
    int n = 0;
    // The search resumes two characters on, past the pair just found, so blank lines such as
    // "\n\r\n\r" count as two.
    for (size_t p = texto.find("\n\r"); p != std::string::npos; p = texto.find("\n\r", p + 2)) ++n;
    return n;
}

TEST(NFeWLayoutTXT, EachLayoutVersionHasItsOwnTemplateOfRecords) {
    // The first text must open the template and the marking one may stand anywhere in it; the line
    // count catches a record added or lost between them.
    struct TCaso {
        const char* versao;
        int linhas;
        const char* primeira;
        const char* marcante;
    };
    // The bytes C2 A8 are the UTF-8 form of the mark that follows a field name in the template.
    // They are written as escapes so that the expected text does not depend on the encoding of
    // this source.
    const TCaso casos[] = {
        {"4.00", 130, "<B>      NOTA FISCAL|1|\n\r", "<B01>    A|4.00|^ID^|\n\r"},
        {"3.10", 118, "<B>      NOTA FISCAL|1|\n\r",
         "<YA>     YA|TPAG\xC2\xA8|VPAG\xC2\xA8|CARD\xC2\xA8|CNPJ\xC2\xA8|TBAND\xC2\xA8|CAUT\xC2\xA8\n\r"},
        {"2.00", 105, "<B01>    NOTA FISCAL|1|\n\r", "<B12A>   B13|REFNFE\xC2\xA8\n\r"},
        {"1.10", 87, "<B01>    NOTA FISCAL|1|\n\r", "<N01>    N\n\r"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.versao);
        const std::string texto = ObterLayoutTXT(caso.versao);
        EXPECT_EQ(Linhas(texto), caso.linhas);
        // rfind with position 0 can match only at the very start, so this tests a prefix.
        EXPECT_EQ(texto.rfind(caso.primeira, 0), 0u);
        EXPECT_NE(texto.find(caso.marcante), std::string::npos);
        EXPECT_TRUE(texto.ends_with("\n\r"));
    }
    // The 4.00 template closes this record with a bar, "N|", where the 1.10 template has a bare
    // "N"; the two must not be merged.
    EXPECT_NE(ObterLayoutTXT("4.00").find("<N01>    N|\n\r"), std::string::npos);
    EXPECT_NE(ObterLayoutTXT("4.00").find("<C01>    C02A|CPF\xC2\xA8\n\r"), std::string::npos);
}

// The version is matched as text, not as a number: "4" and "4.0" equal 4.00 in value and still
// find no layout. The answer is an empty string.
TEST(NFeWLayoutTXT, AnUnknownVersionHasNoLayout) {
    for (const char* versao : {"3.00", "4", "4.0", ""}) EXPECT_EQ(ObterLayoutTXT(versao), "") << versao;
}

class NFeWTextoTest : public ::testing::Test {
protected:
    // Fixed at -03:00 because the B record carries dates with their offset, which would otherwise
    // change with the machine.
    test::TimeZoneGuard fuso_{{platform::TTimeZoneModoDeteccao::tzManual, "-03:00"}};
};

TEST_F(NFeWTextoTest, TheTextFormFollowsTheXmlRecordByRecord) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    // The text is filled during the same run that writes the XML, so the option has to be set
    // before this call.
    EXPECT_TRUE(w.GerarXml());
    const std::string& txt = w.Gerador.ArquivoFormatoTXT;
    // Read only after the generation, since the writer puts the key it builds, and its check
    // digit, back into the model that the A and B records are compared with.
    const std::string id = nfe.infNFe.ID;
    // clang-format off
    const std::string esperadas[] = {
        "A|4.00|" + id + "|\r\n",
        "B|35|24681357|Venda de mercadoria|55|1|1234|2024-03-05T14:07:09-03:00|2024-03-06T08:00:00-03:00|1|1|"
        "3550308|1|1|" + std::to_string(nfe.Ide.cDV) + "|1|1|0|0|0|Quorlen 1.0||\r\n",
        "C|Comercio de Utilidades Quorlen Ltda|Quorlen|110042490114||||3\r\n",
        "C02|12345678000195\r\n",
        "C05|Rua das Flores|100|Sala 2|Centro|3550308|Sao Paulo|SP|01001000|1058|BRASIL|1133334444\r\n",
        "E02|98765432000198\r\n",
        "W|\r\n",
        "X|0\r\n",
        "X03|Transportes Rapidos Ltda|ISENTO|Rodovia 1, km 2|Campinas|SP\r\n",
        "X26|3|CAIXA|||12.500|13.250\r\n",
        "Z||Pedido 998 <urgente>\r\n",
        "Z04|Vendedor & Cia|Maria\r\n",
        "Z07|Regime|Especial\r\n",
    };
    // clang-format on
    for (const auto& linha : esperadas) EXPECT_NE(txt.find(linha), std::string::npos) << linha << "\n" << txt;
    // The issuer here has a CNPJ, so C02 is filled and its CPF alternative must disappear instead
    // of staying as an empty record.
    EXPECT_EQ(txt.find("C02a|"), std::string::npos) << "o registro do CPF não usado sai";
    // C2 is the lead byte of the field mark. It also leads the characters U+0080 to U+00BF, so a
    // model text with "º" (C2 BA) would fail here as well; letters such as "ã" start with C3 and
    // would not.
    EXPECT_EQ(txt.find('\xC2'), std::string::npos) << "nenhum marcador sobra";
}

// The item records of the golden NF-e: one set per item, filled by that
// item's groups, with the total record after them.
TEST_F(NFeWTextoTest, EachItemFillsItsOwnSetOfRecordsBeforeTheTotals) {
    TNFe nfe;
    test::PreencherNFe55ComItens(nfe);
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    EXPECT_TRUE(w.GerarXml());
    // Several expected pieces run across record ends on purpose: S02 followed by H|2| shows that
    // the first item is complete before the second opens, and S09 followed by W| that the totals
    // come after the last item. The figures agree across records too: 530.00 + 320.00 gives the
    // 850.00 of W02, and 95.40 + 57.60 its 153.00.
    const std::string& txt = w.Gerador.ArquivoFormatoTXT;
    // clang-format off
    const std::string esperadas[] = {
        "H|1|\r\nI|CAFE-500|7891000315507|Cafe torrado e moido 500g|09012100||5102|UN|40.0000|12.5000000000|"
        "500.00|7891000315507|UN|40.0000|12.5000000000|30.00||||1|998|1|",
        "M|120.50\r\nN|\r\nN02|0|00|3|530.00|18.0000|95.40||\r\nO||||999\r\nO07|50|25.00\r\nO10|500.00|5.0000|25.00\r\n",
        "Q|\r\nQ02|01|500.00|1.6500|8.25\r\nS|\r\nS02|01|500.00|7.6000|38.00\r\nH|2|\r\n",
        "I|REFRI-2L|SEM GTIN|Refrigerante de cola 2 litros|22021000||5401|CX|10.0000|30.0000000000|300.00|SEM GTIN|",
        "N03|0|10|3|320.00|18.0000|57.60|320.00|2.0000|6.40|4|40.0000||448.00|18.0000|23.04|448.00|2.0000|2.56\r\n"
        "Q|\r\nQ04|04\r\nS|\r\nS04|04\r\nH|3|Fardo de 5 kg\r\n",
        "N08|2|60|180.00|18.0000|20.00|12.40|180.00|2.0000|3.60||||\r\n",
        "Q05|49|0.00\r\nQ07|0.00|0.0000|0.00\r\nS|\r\nS05|99|12.55\r\nS09|125.5000|0.1000\r\nW|\r\n",
        "W02|850.00|153.00|0.00|6.40|448.00|23.04|2.56|3.60|1000.80|50.00|0.00|0.80|0.00|25.00|0.00|8.25|50.55|0.00|"
        "1100.60|255.90\r\n",
    };
    // clang-format on
    for (const auto& trecho : esperadas) EXPECT_NE(txt.find(trecho), std::string::npos) << trecho << "\n" << txt;
}

// Each pass breaks one condition alone: first the option is off with a version that has a layout,
// then the option is on with 3.00, which has none.
TEST_F(NFeWTextoTest, WithoutTheOptionOrALayoutForTheVersionNoTextIsWritten) {
    for (const bool opcao : {false, true}) {
        TNFe nfe;
        test::PreencherNFe55(nfe);
        if (opcao) nfe.infNFe.Versao = 3.0;
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = opcao;
        w.GerarXml();
        EXPECT_EQ(w.Gerador.ArquivoFormatoTXT, "");
        // The template list must be empty too, not only the filled text.
        EXPECT_TRUE(w.Gerador.LayoutArquivoTXT.empty());
    }
}

TEST_F(NFeWTextoTest, WritingTheTextFormLeavesTheXmlUnchanged) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    TNFeW w(nfe);
    w.GerarXml();
    // A copy, because the second run of the same writer rewrites ArquivoFormatoXML.
    const std::string semTexto = w.Gerador.ArquivoFormatoXML;
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, semTexto);
}

}  // namespace
}  // namespace quorlen::nfe
