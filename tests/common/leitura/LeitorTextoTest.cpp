// A text of the reader is a stretch of its document: the element it is, and
// the elements whose start tags lie in it, are those of the document's one
// structure, whichever stretch asked for it first.
#include "fiscal/common/leitura/LeitorTexto.h"

#include <gtest/gtest.h>

#include <string>

using quorlen::common::TTextoLeitor;

TEST(TTextoLeitor, AStretchKnowsTheElementsOfItsDocumentThatLieInIt) {
    const std::string documento = "<?xml version=\"1.0\"?><a><b>1</b><c x=\"2\"><d>3</d></c><!-- <e> --><f/></a>";
    const TTextoLeitor texto(documento);
    EXPECT_EQ(texto.Elemento(), TTextoLeitor::kNenhum);
    EXPECT_EQ(texto.Elementos().primeiro, 0u);
    EXPECT_EQ(texto.Elementos().fim, 5u);
    const TTextoLeitor c = texto.DoElemento(2);
    EXPECT_EQ(c, "<c x=\"2\"><d>3</d></c>");
    EXPECT_EQ(c.Elemento(), 2u);
    EXPECT_EQ(c.Elementos().fim, 4u);
    // A stretch that is an element, cut by its positions, knows it is.
    const TTextoLeitor b = texto.Trecho(documento.find("<b>"), 8);
    EXPECT_EQ(b.Elemento(), 1u);
    const TTextoLeitor parte = texto.Trecho(documento.find("<b>"), 10);
    EXPECT_EQ(parte.Elemento(), TTextoLeitor::kNenhum);
    EXPECT_EQ(parte.Elementos().primeiro, 1u);
    EXPECT_EQ(parte.Elementos().fim, 3u);
    EXPECT_EQ(TTextoLeitor().Elementos().fim, 0u);
    EXPECT_EQ(texto.DoElemento(TTextoLeitor::kNenhum), "");
}
