// The elements a reader of signed documents reads from are the ones a parser
// sees: a signed element's parent, and that parent's own children, whatever a
// comment, a CDATA section, a sibling or a nested element holds.
#include "fiscal/common/leitura/LeitorElementos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quorlen::common::ElementoFilho;
using quorlen::common::ElementoPai;
using quorlen::common::ElementosFilhos;
using quorlen::common::NomeDoElemento;
using quorlen::common::PrimeiroElemento;
using quorlen::common::TTextoLeitor;

namespace {

// Copies the stretch into a string of its own, so results can be compared and collected without
// depending on the reader they were cut from.
std::string Texto(const TTextoLeitor& t) { return std::string(t.Texto()); }

TEST(LeitorElementos, TheFirstElementIsTheOneAParserFindsFirst) {
    // Decoys hold 0 and come before the real element, so taking one shows up in the result.
    // infNFeSupl merely starts with the wanted name, and the slash in Id="a/" belongs to the
    // attribute value and does not make the element empty.
    const struct {
        const char* xml;
        const char* esperado;
    } casos[] = {
        {"<NFe><infNFe Id=\"1\"><a/></infNFe></NFe>", "<infNFe Id=\"1\"><a/></infNFe>"},
        {"<NFe><!--<infNFe Id=\"0\"></infNFe>--><infNFe>1</infNFe></NFe>", "<infNFe>1</infNFe>"},
        {"<NFe><x><![CDATA[<infNFe>0</infNFe>]]></x><infNFe\n>1</infNFe ></NFe>", "<infNFe\n>1</infNFe >"},
        {"<NFe><infNFeSupl>0</infNFeSupl><infNFe>1</infNFe></NFe>", "<infNFe>1</infNFe>"},
        // An empty element ends at its own tag: the next end tag of its name closes another.
        {"<NFe><infNFe Id=\"1\"/><infNFe Id=\"2\">2</infNFe></NFe>", "<infNFe Id=\"1\"/>"},
        {"<NFe><infNFe/><infNFe>2</infNFe></NFe>", "<infNFe/>"},
        {"<NFe><infNFe Id=\"a/\">1</infNFe></NFe>", "<infNFe Id=\"a/\">1</infNFe>"},
        // What a parser refuses reads as the structure recovers it: the
        // element ends where its parent's end tag stands.
        {"<NFe><infNFe>never closed</NFe>", "<infNFe>never closed"},
        {"<NFe/>", ""},
    };
    for (const auto& caso : casos) {
        const TTextoLeitor texto(std::string(caso.xml));
        EXPECT_EQ(Texto(PrimeiroElemento(texto, "infNFe")), caso.esperado) << caso.xml;
    }
}

TEST(LeitorElementos, AParentIsTheElementThatHoldsTheChildDirectly) {
    // The answer is the innermost open element, so x and not NFe for the nested case. A root has
    // no parent, and neither does an element that follows an already closed NFe; both give empty
    // text. The commented </NFe> closes nothing, and an NFe that is never closed runs to the end
    // of the text.
    const struct {
        const char* xml;
        const char* esperado;
    } casos[] = {
        {"<?xml version=\"1.0\"?><nfeProc><NFe a=\"1\"><infNFe>1</infNFe><Signature/></NFe><protNFe/></nfeProc>",
         "<NFe a=\"1\"><infNFe>1</infNFe><Signature/></NFe>"},
        {"<NFe><emit><x/></emit><!-- </NFe> --><infNFe>1</infNFe><a><b/></a></NFe>",
         "<NFe><emit><x/></emit><!-- </NFe> --><infNFe>1</infNFe><a><b/></a></NFe>"},
        {"<NFe><x><infNFe>1</infNFe></x></NFe>", "<x><infNFe>1</infNFe></x>"},
        {"<infNFe>1</infNFe>", ""},
        {"<NFe></NFe><infNFe>1</infNFe>", ""},
        {"<NFe><infNFe>1</infNFe>", "<NFe><infNFe>1</infNFe>"},
    };
    for (const auto& caso : casos) {
        const TTextoLeitor texto(std::string(caso.xml));
        const TTextoLeitor pai = ElementoPai(texto, PrimeiroElemento(texto, "infNFe"));
        EXPECT_EQ(Texto(pai), caso.esperado) << caso.xml;
    }
}

TEST(LeitorElementos, AChildIsNeverOneOfAnotherChildNorNestedInOneOfItsName) {
    // Each Signature carries a label saying where it sits, and only the last two are children of
    // NFe. The empty y inside y checks nesting: its end tag closes the inner one only, so a reader
    // stopping at the first </y> would take "wrapped" for a direct child.
    const std::string xml =
        "<NFe><x><Signature>in a sibling</Signature></x><!--<Signature>comment</Signature>-->"
        "<infNFe><Signature>in the signed element</Signature></infNFe>"
        "<infNFeSupl><qrCode><![CDATA[<Signature>cdata</Signature>]]></qrCode></infNFeSupl>"
        "<y><y></y><Signature>wrapped</Signature></y>"
        "<Signature Id=\"s\"><a>child</a></Signature><Signature>second</Signature></NFe>";
    const TTextoLeitor texto(xml);
    const TTextoLeitor infNFe = PrimeiroElemento(texto, "infNFe");
    // The parent is found from the signed element, and the child lookups below then start from
    // that parent, the same path a reader of signed documents follows.
    const TTextoLeitor nfe = ElementoPai(texto, infNFe);
    EXPECT_EQ(NomeDoElemento(nfe), "NFe");
    EXPECT_EQ(Texto(ElementoFilho(nfe, "Signature")), "<Signature Id=\"s\"><a>child</a></Signature>");
    // The start tag <infNFeSupl> is exactly 12 characters long, so this checks which element was
    // found without repeating its CDATA content.
    EXPECT_EQ(Texto(ElementoFilho(nfe, "infNFeSupl")).substr(0, 12), "<infNFeSupl>");
    EXPECT_EQ(Texto(ElementoFilho(nfe, "protNFe")), "");
    EXPECT_EQ(Texto(ElementoFilho(TTextoLeitor(std::string("<a><b/></a>")), "b")), "<b/>");
    // ElementoFilho stops at the first match, while ElementosFilhos must give both children, in
    // document order and with none of the decoys.
    std::vector<std::string> filhos;
    for (const TTextoLeitor& filho : ElementosFilhos(nfe, "Signature")) filhos.push_back(Texto(filho));
    EXPECT_EQ(filhos, (std::vector<std::string>{"<Signature Id=\"s\"><a>child</a></Signature>",
                                                "<Signature>second</Signature>"}));
}

}  // namespace
