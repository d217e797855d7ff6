// One element of a document as its structure gives it: its value as canonical
// XML means it, its content as written and its child of a namespace, whatever
// blanks its tags hold and whatever stands in comments or CDATA sections.
#include "fiscal/common/xml/XmlTextoElemento.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/leitura/LeitorElementos.h"

namespace quorlen::common {
namespace {

TEST(XmlTextoElemento, AnElementGivesItsTextAsCanonicalXmlMeansItAndItsContentAsWritten) {
    const struct {
        const char* xml;
        std::string texto;
        std::string conteudo;
    } casos[] = {
        {"<a> 35 </a>", "35", " 35 "},
        {"<a\r\n x = '1' >&#51;5</a >", "35", "&#51;5"},
        {"<a><![CDATA[3]]><![CDATA[5]]></a>", "35", "<![CDATA[3]]><![CDATA[5]]>"},
        {"<a>3<!--x-->&#x35;</a>", "35", "3<!--x-->&#x35;"},
        {"<a><b>3</b>5</a>", "35", "<b>3</b>5"},
        {"<a/>", "", ""},
        // A reference no parser accepts gives no value.
        {"<a>3&#0;5</a>", "", "3&#0;5"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        const TTextoLeitor raiz = RaizDoDocumento(TTextoLeitor(caso.xml));
        EXPECT_EQ(NomeDoElemento(raiz), "a");
        EXPECT_EQ(TextoDoElemento(raiz), caso.texto);
        EXPECT_EQ(ConteudoComoEscrito(raiz), caso.conteudo);
    }
    EXPECT_EQ(TextoDoElemento(TTextoLeitor()), "");
    EXPECT_EQ(ConteudoComoEscrito(TTextoLeitor()), "");
    EXPECT_TRUE(RaizDoDocumento(TTextoLeitor("<!--<a/>--> sem elementos")).empty());
    EXPECT_EQ(NomeDoElemento(RaizDoDocumento(TTextoLeitor("<?xml version=\"1.0\"?><!--<b/>--><a/>"))), "a");
}

TEST(XmlTextoElemento, AChildOfAnotherNamespaceIsNeverTheOneAskedFor) {
    const std::string nfe = "http://www.portalfiscal.inf.br/nfe";
    const TTextoLeitor documento(
        "<p xmlns=\"" + nfe +
        "\"><evento xmlns=\"urn:outro\"><infEvento Id=\"1\"/></evento><x><evento Id=\"2\"/></x>"
        "<n:evento xmlns:n=\"" +
        nfe + "\" Id=\"3\"/><evento Id=\"4\"/></p>");
    const TTextoLeitor raiz = RaizDoDocumento(documento);
    const TTextoLeitor evento = FilhoNoNamespace(raiz, "evento", nfe);
    ASSERT_FALSE(evento.empty());
    EXPECT_EQ(evento.Estrutura().AttributeValue(evento.Elemento(), "Id"), "3");
    EXPECT_EQ(NomeDoElemento(FilhoNoNamespace(raiz, "evento", "urn:outro")), "evento");
    EXPECT_TRUE(FilhoNoNamespace(raiz, "evento", "").empty());
    EXPECT_TRUE(FilhoNoNamespace(raiz, "infEvento", "urn:outro").empty());
    EXPECT_TRUE(FilhoNoNamespace(TTextoLeitor(), "evento", nfe).empty());
    // In a text of no namespace, its elements are of none.
    const TTextoLeitor semNamespace("<p><evento Id=\"5\"/></p>");
    EXPECT_FALSE(FilhoNoNamespace(RaizDoDocumento(semNamespace), "evento", "").empty());
}

}  // namespace
}  // namespace quorlen::common
