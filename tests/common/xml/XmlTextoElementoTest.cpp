// One element cut out of a text by its whole name: never an element whose
// name only begins with it, nor an end tag whose name only begins with it.
#include "fiscal/common/xml/XmlTextoElemento.h"

#include <gtest/gtest.h>

#include <string>

namespace quorlen::common {
namespace {

TEST(XmlTextoElemento, AnElementIsFoundByItsWholeNameWithItsAttributesAndItsOwnEndTag) {
    const struct {
        const char* xml;
        const char* tag;
        std::string elemento;
        std::string conteudo;
    } casos[] = {
        // A longer name that comes first is another element.
        {"<envEvento><eventoLote>1</eventoLote><evento versao=\"1.00\"><a>2</a></evento></envEvento>", "evento",
         "<evento versao=\"1.00\"><a>2</a></evento>", "<a>2</a>"},
        {"<detEventoX/><detEvento versao=\"1.00\"><x>1</x></detEvento>", "detEvento",
         "<detEvento versao=\"1.00\"><x>1</x></detEvento>", "<x>1</x>"},
        // A child whose name begins with the element's does not end it.
        {"<evento><infEvento Id=\"ID1\">i</infEvento><Signature xmlns=\"ds\"><SignatureValue>v</SignatureValue>"
         "</Signature></evento>",
         "Signature", "<Signature xmlns=\"ds\"><SignatureValue>v</SignatureValue></Signature>",
         "<SignatureValue>v</SignatureValue>"},
        {"<NFe><infNFeSupl>\r\n<qrCode>q</qrCode></infNFeSupl></NFe>", "infNFeSupl",
         "<infNFeSupl>\r\n<qrCode>q</qrCode></infNFeSupl>", "\r\n<qrCode>q</qrCode>"},
        {"<a><b\r\n c=\"1\">x</b></a>", "b", "<b\r\n c=\"1\">x</b>", "x"},
        {"<a><b/></a>", "b", "<b/>", ""},
        {"<a><b></b></a>", "b", "<b></b>", ""},
        // Absent, or not closed: nothing.
        {"<a><bc>x</bc></a>", "b", "", ""},
        {"<a><b>x</a>", "b", "", ""},
        {"<a><b c=\"1\"", "b", "", ""},
        {"<a><b", "b", "", ""},
        {"", "b", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.tag) + " in " + caso.xml);
        EXPECT_EQ(ElementoXml(caso.xml, caso.tag), caso.elemento);
        EXPECT_EQ(ConteudoElementoXml(caso.xml, caso.tag), caso.conteudo);
        EXPECT_EQ(LocalizarElemento(caso.xml, caso.tag).has_value(), !caso.elemento.empty());
    }
}

}  // namespace
}  // namespace quorlen::common
