// What the field reader finds in a text that holds comments, processing
// instructions, CDATA sections or a document type: only what a parser sees
// as elements, whichever of its searches finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorCampos.h"
#include "platform/XmlParse.h"

using quorlen::common::TLeitor;
using quorlen::common::TNomesDeCampos;
using quorlen::common::TpcnTipoCampo;

namespace {

std::string Campo(TLeitor& leitor, const char* tag) { return leitor.rCampo(TpcnTipoCampo::tcStr, tag).AsString(); }

}  // namespace

// Each case: a document, the group cut at level 1 (the whole text when
// empty), the field read from it and the value a parser gives (or, past what
// a parser would accept, what the structure recovers). The field is read by
// its own look and from the one pass over the group's elements that reads a
// table's fields, which must agree.
TEST(LeitorMarcacao, FieldsGroupsAndAttributesAreReadOutsideCommentsPIsAndCDATA) {
    const struct {
        const char* nome;
        const char* xml;
        const char* grupo;
        const char* campo;
        const char* esperado;
    } casos[] = {
        {"a comment holding the field before it", "<total><!--<vNF>0.01</vNF>--><vNF>10.00</vNF></total>", "total",
         "vNF", "10.00"},
        {"a comment holding the group before it",
         "<NFe><!--<emit><xNome>FORJADO</xNome></emit>--><emit><xNome>REAL</xNome></emit></NFe>", "emit", "xNome",
         "REAL"},
        {"a comment holding the group's end tag", "<NFe><emit><!--</emit>--><xNome>REAL</xNome></emit></NFe>", "emit",
         "xNome", "REAL"},
        {"a processing instruction holding tags", "<total><?pi <vNF>1</vNF>?><vNF>2</vNF></total>", "total", "vNF",
         "2"},
        {"a CDATA section holding tags is the field's text",
         "<ide><natOp><![CDATA[<nNF>9</nNF></ide>]]></natOp><nNF>1</nNF></ide>", "ide", "natOp", "<nNF>9</nNF></ide>"},
        {"the field after a CDATA section holding its tag",
         "<ide><natOp><![CDATA[<nNF>9</nNF>]]></natOp><nNF>1</nNF></ide>", "ide", "nNF", "1"},
        {"a comment inside a field is no part of it", "<emit><xNome>AB<!-- x -->CD<?p y?></xNome></emit>", "emit",
         "xNome", "ABCD"},
        {"a start tag with attributes and a CDATA section holding >", "<g><xCampo a=\"1\"><![CDATA[a>b]]></xCampo></g>",
         "g", "xCampo", "a>b"},
        {"a start tag with attributes and a comment after it", "<g><xCampo a=\"1\"><!--c>-->v</xCampo></g>", "g",
         "xCampo", "v"},
        {"a start tag with attributes and a > in the text", "<g><xCampo a=\"1\">a>b</xCampo></g>", "g", "xCampo",
         "a>b"},
        {"a > in a quoted attribute value", "<g><xCampo a=\"x>y\">v</xCampo></g>", "g", "xCampo", "v"},
        {"an unclosed comment makes the rest opaque", "<g><vNF>1</vNF><!--<vNF>2</vNF></g>", "", "vNF", "1"},
        {"an unclosed comment before the only field", "<g><!--<vNF>2</vNF></g>", "", "vNF", ""},
        {"a name the index cannot hold", "<g><!--<a:b>1</a:b>--><a:b>2</a:b></g>", "g", "a:b", "2"},
        {"a group in a comment after the real one", "<g><x>1</x><!--<x>2</x>--></g>", "x", "x", "1"},
        {"an end tag broken by white space before its >", "<g><email>a@b</email\r\n ></g>", "g", "email", "a@b"},
        {"an end tag with white space closes at its >", "<g><email>a@b</email x</g>", "g", "email", "a@b"},
        {"a padded end tag closes its element", "<g><v>1</v ><v>2</v></g>", "g", "v", "1"},
        {"a group whose end tag is padded", "<NFe><det><x>1</x></det\n ><y>2</y></NFe>", "det", "x", "1"},
        {"nothing after a group's padded end tag is in it", "<NFe><det><x>1</x></det ><y>2</y></NFe>", "det", "y", ""},
        {"the name is matched whatever the case of its letters", "<g><VNF>3</vnf></g>", "g", "vNF", "3"},
        {"the first occurrence wins at any depth", "<g><h><vNF>1</vNF></h><vNF>2</vNF></g>", "g", "vNF", "1"},
        {"an end tag of no open element is passed over", "<g></vNF><vNF>2</vNF></g>", "g", "vNF", "2"},
        {"a wrapper of the field's name before it is the first, its elements its text",
         "<g><x><vNF><vNF>0</vNF></vNF></x><vNF>2</vNF></g>", "g", "vNF", "<vNF>0</vNF>"},
        {"a start tag with attributes only", "<g><vNF a=\"1\">4</vNF></g>", "g", "vNF", "4"},
        {"a field the group lacks", "<g><vNF>1</vNF></g>", "g", "vProd", ""},
    };
    for (const auto& caso : casos) {
        TLeitor leitor;
        leitor.SetArquivo(caso.xml);
        if (std::string(caso.grupo).empty()) {
            leitor.Grupo = leitor.Arquivo();
        } else {
            ASSERT_FALSE(leitor.rExtrai(1, caso.grupo).empty()) << caso.nome;
        }
        EXPECT_EQ(Campo(leitor, caso.campo), caso.esperado) << caso.nome;

        TNomesDeCampos nomes;
        const size_t nome = nomes.Incluir(caso.campo);
        if (nome == TNomesDeCampos::kSemNome) continue;
        std::vector<uint32_t> elementos(nomes.size());
        nomes.Localizar(leitor.Grupo, elementos);
        EXPECT_EQ(leitor.rCampo(TpcnTipoCampo::tcStr, caso.campo, elementos[nome]).AsString(), caso.esperado)
            << caso.nome << ", in one pass";
    }
}

// Only a start tag holds attributes: a name and "=" written as an element's
// text is text.
TEST(LeitorMarcacao, AttributesAreFoundOnlyInsideStartTags) {
    const struct {
        const char* xml;
        const char* atributo;
        const char* tag;
        const char* esperado;
    } casos[] = {
        {"<x>Id=\"1\"</x>", "Id", "", ""},
        {"<x>Id=\"1\"</x>", "Id=", "", ""},
        {"<g><x>Id=\"1\"</x><y Id=\"2\"/></g>", "Id", "", "2"},
        {"<g><x>Id=\"1\"</x><y Id=\"2\"/></g>", "Id=", "", "2"},
        {"<g><x>versao = \"1\"</x><y versao = \"2\"></y></g>", "versao", "", "2"},
        {"<g a=\"1\">Id=\"3\"<x Id=\"4\"/></g>", "Id", "x", "4"},
        {"<g><x>Id=\"3\"</x><x Id=\"4\"/></g>", "Id", "x", "4"},
        {"<g></x Id=\"5\"><y/></g>", "Id", "", ""},
    };
    for (const auto& caso : casos) {
        TLeitor leitor;
        leitor.SetArquivo(caso.xml);
        leitor.Grupo = leitor.Arquivo();
        EXPECT_EQ(leitor.rAtributo(caso.atributo, caso.tag), caso.esperado) << caso.xml << " " << caso.atributo;
    }
}

// An attribute is the first element's that has it, from the group's first
// element on: the group's own start tag, read as XML reads it (white space
// around "=", a name that ends another), else the elements after it.
TEST(LeitorMarcacao, AnAttributeIsReadFromTheFirstElementThatHasIt) {
    const struct {
        const char* xml;
        size_t de;
        const char* atributo;
        const char* esperado;
    } casos[] = {
        {"<g Id=\"1\"><x Id=\"2\"/></g>", 0, "Id", "1"},
        {"<g Id=\"1\"><x Id=\"2\"/></g>", 0, "Id=", "1"},
        {"<g Id=\"1\"/>", 0, "Id", "1"},
        {"<g nId=\"1\" Id=\"2\"></g>", 0, "Id", "2"},
        {"<g IdX=\"1\" Id=\"2\"></g>", 0, "Id", "2"},
        {"<g Id = \"1\"><x Id=\"2\"/></g>", 0, "Id", "1"},
        {"<g Id = \"1\"><x>3</x></g>", 0, "Id", "1"},
        {"<g a=\"<!--\" Id=\"1\"><x Id=\"2\"/>--><y Id=\"3\"/></g>", 0, "Id", "1"},
        {"<r><!--<g Id=\"1\">--><g Id=\"2\"/></r>", 7, "Id", "2"},
        {"<r><g Id=\"1\"><x Id=\"2\"/></g></r>", 5, "Id", "2"},
        {"<g Id=\"a&amp;b\"></g>", 0, "Id", "a&b"},
    };
    for (const auto& caso : casos) {
        TLeitor leitor;
        leitor.SetArquivo(caso.xml);
        leitor.Grupo = leitor.Arquivo().Trecho(caso.de);
        EXPECT_EQ(leitor.rAtributo(caso.atributo), caso.esperado) << caso.xml << " from " << caso.de;
    }
}

TEST(LeitorMarcacao, AttributesAndRepeatedGroupsInCommentsAreNotSeen) {
    TLeitor leitor;
    leitor.SetArquivo(
        "<NFe><!--<infNFe Id=\"NFe1\" versao=\"9.99\">--><infNFe Id=\"NFe2\" versao=\"4.00\">"
        "<!--<det nItem=\"9\"><prod>F</prod></det>--><det nItem=\"1\"><prod>A</prod></det>"
        "<det nItem=\"2\"><prod>B</prod></det></infNFe></NFe>");
    leitor.Grupo = leitor.Arquivo();
    EXPECT_EQ(leitor.rAtributo("Id", "infNFe"), "NFe2");
    EXPECT_EQ(leitor.rAtributo("versao="), "4.00");
    ASSERT_FALSE(leitor.rExtrai(1, "infNFe").empty());
    std::string itens;
    for (int item = 1; !leitor.rExtrai(2, "det", "", item).empty(); ++item) itens += Campo(leitor, "prod");
    EXPECT_EQ(itens, "AB");
}

TEST(LeitorMarcacao, ADocumentTypeIsRefusedAndOneInACommentIsNot) {
    TLeitor leitor;
    leitor.SetArquivo("<g><v>1</v></g>");
    for (const char* xml : {"<!DOCTYPE g [<!ENTITY x \"2\">]><g><v>&x;</v></g>",
                            "<?xml version=\"1.0\"?>\n<!DOCTYPE g SYSTEM \"g.dtd\"><g/>"}) {
        try {
            leitor.SetArquivo(xml);
            ADD_FAILURE() << "aceito: " << xml;
        } catch (const quorlen::platform::XmlDoctypeRefused& e) {
            EXPECT_STREQ(e.what(),
                         "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa");
        }
        // The reader keeps the text it had.
        EXPECT_EQ(leitor.Arquivo(), "<g><v>1</v></g>");
    }
    leitor.SetArquivo("<g><!--<!DOCTYPE g>--><v><![CDATA[<!DOCTYPE g>]]></v></g>");
    leitor.Grupo = leitor.Arquivo();
    EXPECT_EQ(Campo(leitor, "v"), "<!DOCTYPE g>");
}

// A parser ends a text at its NUL: a field after it (one the signed part
// lacks) would be read by the reader alone.
TEST(LeitorMarcacao, ATextHoldingANulIsRefused) {
    TLeitor leitor;
    leitor.SetArquivo("<g><v>1</v></g>");
    try {
        using namespace std::string_literals;
        leitor.SetArquivo("<g><v>1</v></g>\0<infAdic><infCpl>FORJADO</infCpl></infAdic>"s);
        ADD_FAILURE() << "aceito";
    } catch (const quorlen::platform::XmlNulRefused& e) {
        EXPECT_STREQ(e.what(), "XML recusado: o documento traz um caractere nulo, que nenhum texto XML admite");
    }
    EXPECT_EQ(leitor.Arquivo(), "<g><v>1</v></g>");
}
