// The children that go with a document, by one rule over the text's structure
// and over the object model alike: of the document's namespace or of none,
// in document order where both stand, never of another.
#include "fiscal/common/leitura/NamespaceDoDocumento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Xml.h"

namespace quorlen::common {
namespace {

TEST(NamespaceDoDocumento, AChildGoesWithItsDocumentInTheDocumentsNamespaceOrInNone) {
    // The children named prot of proc that go with its NFe, by their n, the
    // one read first.
    const struct {
        const char* nome;
        const char* xml;
        std::vector<std::string> filhos;
    } casos[] = {
        {"the namespace on the wrapper", "<proc xmlns=\"urn:a\"><NFe/><prot n=\"1\"/></proc>", {"1"}},
        {"none on the wrapper, the namespace on the document",
         "<proc><NFe xmlns=\"urn:a\"/><prot n=\"1\"/></proc>",
         {"1"}},
        {"the namespace on the child itself",
         "<proc><NFe xmlns=\"urn:a\"/><prot xmlns=\"urn:a\" n=\"1\"/></proc>",
         {"1"}},
        {"none declared anywhere", "<proc><NFe/><prot n=\"1\"/></proc>", {"1"}},
        {"another namespace first",
         "<proc><NFe xmlns=\"urn:a\"/><prot xmlns=\"urn:b\" n=\"1\"/><prot n=\"2\"/></proc>",
         {"2"}},
        {"another namespace alone", "<proc><NFe xmlns=\"urn:a\"/><prot xmlns=\"urn:b\" n=\"1\"/></proc>", {}},
        {"a namespace beside a document of none", "<proc><NFe/><prot xmlns=\"urn:a\" n=\"1\"/></proc>", {}},
        {"none first, then the document's",
         "<proc><NFe xmlns=\"urn:a\"/><prot n=\"1\"/><prot xmlns=\"urn:a\" n=\"2\"/></proc>",
         {"1", "2"}},
        {"the document's first, then none",
         "<proc xmlns=\"urn:a\"><NFe/><prot n=\"1\"/><prot xmlns=\"\" n=\"2\"/><prot n=\"3\"/></proc>",
         {"1", "2", "3"}},
        {"a batch of both, another namespace among them",
         "<proc xmlns=\"urn:a\"><NFe/><prot xmlns=\"\" n=\"1\"/><prot xmlns=\"urn:b\" n=\"2\"/><prot n=\"3\"/>"
         "<prot xmlns=\"\" n=\"4\"/></proc>",
         {"1", "3", "4"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TTextoLeitor texto{std::string(caso.xml)};
        const TTextoLeitor proc = PrimeiroElemento(texto, "proc");
        const TTextoLeitor nfe = ElementoFilho(proc, "NFe");
        std::vector<std::string> lidos;
        for (const TTextoLeitor& filho : FilhosDoDocumento(proc, "prot", nfe))
            lidos.push_back(AtributoDoElemento(filho, "n"));
        EXPECT_EQ(lidos, caso.filhos);
        const std::string primeiro = caso.filhos.empty() ? "" : caso.filhos.front();
        EXPECT_EQ(AtributoDoElemento(FilhoDoDocumento(proc, "prot", nfe), "n"), primeiro);

        platform::XmlDocument doc;
        doc.LoadFromXml(caso.xml);
        const platform::XmlNode raiz = doc.Root();
        EXPECT_EQ(ConteudoAtributo(FilhoDoDocumento(raiz, "prot", raiz.FindAnyNs("NFe")).Attribute("n")), primeiro);
    }
}

}  // namespace
}  // namespace quorlen::common
