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
        // An end tag whose name only begins with the element's closes another.
        {"<ret><retorno>1</retorno>2</ret>", "ret", false, "<retorno>1</retorno>2"},
        {"<s:ret><s:retX/>y</s:retX></s:ret >", "ret", false, "<s:retX/>y</s:retX>"},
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

// A reply may hold any run of "<" (in a comment, a CDATA section or as
// garbage): the element is found, or not, as in a text without the run.
TEST(ConteudoXml, RunsOfLessThanSignsNeitherHideNorInventAnElement) {
    const std::string run(1 << 20, '<');
    std::string prefixos;
    for (int k = 0; k < 300000; ++k) prefixos += "<s:";
    std::string fechamentos;
    for (int k = 0; k < 300000; ++k) fechamentos += "</bx";
    struct Caso {
        std::string texto, nome, esperado;
    };
    const Caso casos[] = {
        {run + "<a><b>1</b></a>", "b", "1"},
        {"<!--" + run + "--><a><b>1</b></a>", "b", "1"},
        {"<b>" + run + "</b>", "b", run},
        {prefixos + "<s:b>x</s:b>", "b", "x"},
        {"<b>" + fechamentos + "</b>", "b", fechamentos},
        {run, "b", ""},
        {run + "<b", "b", ""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ConteudoDoElemento(caso.texto, caso.nome), caso.esperado) << caso.texto.substr(0, 20);
        EXPECT_EQ(ConteudoDoElemento(caso.texto, "B", true), caso.esperado) << caso.texto.substr(0, 20);
    }
    EXPECT_EQ(PrimeiroConteudo(run + "<NfeResultMsg> <r/> </NfeResultMsg>", {"nfeConsultaNF2Result", "nfeResultMsg"}),
              "<r/>");
}

}  // namespace
}  // namespace quorlen::test
