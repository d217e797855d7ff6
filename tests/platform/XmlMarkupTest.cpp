/*
 * Checks the scan that lists each element of an XML text as byte positions: its start, where its
 * content ends and where the element itself ends. The positions are verified by cutting the source
 * text with them.
 */
#include "platform/XmlMarkup.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

using namespace quorlen::platform;

TEST(XmlMarkup, SpansFollowDocumentOrderAndSkipWhatIsNotAnElement) {
    // Each decoy holds something like a tag: an entity value, a comment, a CDATA section and a ">"
    // inside a quoted attribute.
    const std::string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"<x>\">]><!-- <falso> -->"
        "<a:raiz xmlns:a=\"u\" b='1>2'><![CDATA[<c>]]><vazio/><d\n x=\"y\">t</d ></a:raiz>";
    const auto spans = ElementSpans(xml);
    // Fatal on purpose, as the indexing below would run past a shorter vector.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0].name, "a:raiz");
    EXPECT_EQ(xml.substr(spans[0].contentEnd, spans[0].end - spans[0].contentEnd), "</a:raiz>");
    EXPECT_EQ(spans[1].name, "vazio");
    EXPECT_EQ(xml.substr(spans[1].start, spans[1].end - spans[1].start), "<vazio/>");
    EXPECT_EQ(spans[2].name, "d");
    EXPECT_EQ(xml.substr(spans[2].start, spans[2].end - spans[2].start), "<d\n x=\"y\">t</d >");
    EXPECT_EQ(xml.substr(spans[2].contentEnd, 4), "</d ");
}

TEST(XmlMarkup, UnclosedMarkupIsRefused) {
    for (const char* ruim : {"<a>", "<a><!-- x </a>", "</a>", "<a b=\"x>"})
        EXPECT_THROW(ElementSpans(ruim), Exception) << ruim;
}

TEST(XmlMarkup, TheReusingFormClearsWhatTheVectorHeldAndFindsTheSameSpans) {
    const std::string xml = "<a><b/><c>t</c></a>";
    // Starts with three spans, as many as the second text has, so appending without clearing would
    // give six.
    std::vector<ElementSpan> spans = ElementSpans("<x><y/></x><z/>");
    ElementSpans(xml, spans);
    const auto esperado = ElementSpans(xml);
    ASSERT_EQ(spans.size(), esperado.size());
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].name, esperado[i].name);
        EXPECT_EQ(spans[i].start, esperado[i].start);
        EXPECT_EQ(spans[i].contentEnd, esperado[i].contentEnd);
        EXPECT_EQ(spans[i].end, esperado[i].end);
    }
}
