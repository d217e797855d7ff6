/*
 * Runs the extractor of a SOAP result over a table of replies, with the same two element names
 * each time. The content of the matching element has to come back without its wrapper, and a reply
 * with no complete element gives an empty string instead of an error.
 */
#include "fiscal/nfe_component/webservices/ResultadoSoap.h"

#include <gtest/gtest.h>

namespace quorlen::test {
namespace {

TEST(ResultadoSoap, TakesTheFirstNamedResultWithAnyPrefixAndDecodesAnEscapedOne) {
    struct Caso {
        const char* nome;
        std::string resposta;
        std::string esperado;
    };
    // Escaped content loses one level of escaping, so an ampersand escaped twice comes back
    // escaped once and the result is still XML. Content that is already markup is returned
    // untouched, its escaped ampersand included.
    const Caso casos[] = {
        {"plain", "<env:Body><nfeResultMsg xmlns=\"urn:x\"><ret a=\"1\">&amp;</ret></nfeResultMsg></env:Body>",
         "<ret a=\"1\">&amp;</ret>"},
        {"prefixed", "<s:Body><ns2:nfeResultMsg xmlns:ns2=\"urn:x\"><ret/></ns2:nfeResultMsg></s:Body>", "<ret/>"},
        {"older name first",
         "<a><nfeRecepcaoEventoResult><r1/></nfeRecepcaoEventoResult><nfeResultMsg><r2/></nfeResultMsg></a>", "<r1/>"},
        {"a longer name is not the element", "<nfeResultMsgX><x/></nfeResultMsgX><nfeResultMsg><y/></nfeResultMsg>",
         "<y/>"},
        {"escaped text", "<nfeResultMsg>&lt;ret&gt;S&amp;amp;A&lt;/ret&gt;</nfeResultMsg>", "<ret>S&amp;A</ret>"},
        {"empty element", "<nfeResultMsg/>", ""},
        {"absent", "<Fault><Reason>falhou</Reason></Fault>", ""},
        {"unclosed", "<nfeResultMsg><ret/>", ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(nfecomp::ExtrairResultadoSoap(caso.resposta, {"nfeRecepcaoEventoResult", "nfeResultMsg"}),
                  caso.esperado)
            << caso.nome;
}

}  // namespace
}  // namespace quorlen::test
