// Element contents cut from a reply's text: prefixes, attributes, letter case
// and elements that hold nothing.
#include "fiscal/nfe_component/webservices/ConteudoXml.h"

#include <gtest/gtest.h>

namespace quorlen::test {
namespace {

using nfecomp::ConteudoDoElemento;
using nfecomp::PrimeiroConteudo;

TEST(ConteudoXml, TheFirstElementOfTheNameGivesItsContentWhateverItsPrefixAndAttributes) {
    struct Caso {
        std::string texto, nome;
        bool ignorarCaixa;
        std::string esperado;
    };
    const Caso casos[] = {
        {"<a><b>1</b><b>2</b></a>", "b", false, "1"},
        {"<s:Body><ns2:ret versao=\"4.00\"><x/></ns2:ret></s:Body>", "ret", false, "<x/>"},
        {"<retorno>n</retorno><ret>s</ret>", "ret", false, "s"},
        {"<NFERESULTMSG>x</NFERESULTMSG>", "nfeResultMsg", true, "x"},
        {"<NFERESULTMSG>x</NFERESULTMSG>", "nfeResultMsg", false, ""},
        {"<a><b/><b>2</b></a>", "b", false, ""},
        {"<a><b>sem fim</a>", "b", false, ""},
        {"", "b", false, ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ConteudoDoElemento(caso.texto, caso.nome, caso.ignorarCaixa), caso.esperado) << caso.texto;
}

TEST(ConteudoXml, TheFirstNameWithContentWinsTrimmed) {
    const std::string texto =
        "<A><NfeConsultaNF2Result> </NfeConsultaNF2Result><ns:nfeResultMsg>\r\n <r/> "
        "</ns:nfeResultMsg></A>";
    EXPECT_EQ(PrimeiroConteudo(texto, {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"}), "<r/>");
    EXPECT_EQ(PrimeiroConteudo(texto, {"outro"}), "");
}

}  // namespace
}  // namespace quorlen::test
