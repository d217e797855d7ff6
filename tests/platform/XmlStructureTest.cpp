#include "platform/XmlStructure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Xml.h"

using namespace quorlen::platform;

namespace {

constexpr uint32_t kNone = XmlStructure::kNone;

std::vector<std::string> Names(const XmlStructure& structure) {
    std::vector<std::string> names;
    for (uint32_t e = 0; e < structure.size(); ++e) names.emplace_back(structure.Name(e));
    return names;
}

}  // namespace

TEST(XmlStructure, ElementsFollowDocumentOrderAndSkipWhatIsNotAnElement) {
    const std::string xml =
        "<?xml version=\"1.0\"?><!-- <falso> -->"
        "<a:raiz xmlns:a=\"u\" b='1>2'><![CDATA[<c>]]><vazio/><d\n x=\"y\">t</d ><?p <e>?></a:raiz>";
    const XmlStructure structure(xml);
    EXPECT_TRUE(structure.WellFormed());
    EXPECT_EQ(Names(structure), (std::vector<std::string>{"a:raiz", "vazio", "d"}));
    EXPECT_EQ(structure.Markup(1), "<vazio/>");
    EXPECT_TRUE(structure.IsEmptyElementTag(1));
    EXPECT_EQ(structure.Markup(2), "<d\n x=\"y\">t</d >");
    EXPECT_FALSE(structure.IsEmptyElementTag(2));
    EXPECT_EQ(xml.substr(structure[0].contentEnd, structure[0].end - structure[0].contentEnd), "</a:raiz>");
    EXPECT_EQ(structure.Prefix(0), "a");
    EXPECT_EQ(structure.LocalName(0), "raiz");
    EXPECT_EQ(structure.NamespaceUri(2), "");
    EXPECT_EQ(structure.NamespaceUri(0), "u");
}

// An element nested in one of its own name closes where its own end tag is,
// not at the first end tag of the name: the steps by parent, child and
// sibling are those of a parser's tree.
TEST(XmlStructure, ParentsChildrenAndSiblingsAreThoseOfTheTree) {
    const XmlStructure structure("<r><y><y></y><z/></y><Signature/><y/></r>");
    ASSERT_EQ(structure.size(), 6u);
    EXPECT_EQ(structure.Parent(0), kNone);
    EXPECT_EQ(structure.Parent(2), 1u);
    EXPECT_EQ(structure.Parent(3), 1u);
    EXPECT_EQ(structure.FirstChild(0), 1u);
    EXPECT_EQ(structure.NextSibling(1), 4u);
    EXPECT_EQ(structure.NextSibling(2), 3u);
    EXPECT_EQ(structure.NextSibling(5), kNone);
    EXPECT_EQ(structure.ChildNamed(0, "Signature"), 4u);
    EXPECT_EQ(structure.ChildNamed(0, "z"), kNone);
    EXPECT_EQ(structure.NextSiblingNamed(1, "y"), 5u);
    EXPECT_EQ(structure.FirstNamed(1, structure.size(), "z"), 3u);
    EXPECT_EQ(structure.Markup(1), "<y><y></y><z/></y>");
    EXPECT_TRUE(structure.Contains(1, 3));
    EXPECT_FALSE(structure.Contains(1, 4));
}

// A name the parser cannot split at its colon is kept whole, unprefixed and
// in the default namespace, as libxml2's tree holds it.
TEST(XmlStructure, ANameThatSplitsIntoNoPrefixIsReadWholeAsTheParserReadsIt) {
    const std::string xml =
        "<a xmlns='urn:x' xmlns:g='urn:g'><b:/><d:1e/><:f/><g:h:i/><j::k/><l:\xC2\xB7m/><g:\xC3\xA7/><g:_n/></a>";
    const XmlStructure structure(xml);
    XmlDocument tree;
    tree.LoadFromXml(xml);
    ASSERT_EQ(structure.size(), 9u);
    uint32_t e = 1;
    for (const XmlNode& child : tree.Root().Children()) {
        SCOPED_TRACE(std::string(structure.Name(e)));
        EXPECT_EQ(structure.LocalName(e), child.LocalName());
        EXPECT_EQ(structure.NamespaceUri(e), child.NamespaceUri());
        ++e;
    }
    EXPECT_EQ(e, 9u);
}

TEST(XmlStructure, AttributesAreReadAsXmlParsesThem) {
    const XmlStructure structure(
        "<a x = '1' y=\"&#86;&#x41;&amp;&lt;\" z=\"a\tb\r\nc\" xmlns:p=\"urn:p\"><p:b p:q=\"2\"/></a>");
    EXPECT_EQ(structure.AttributeValue(0, "x"), "1");
    EXPECT_EQ(structure.AttributeValue(0, "y"), "VA&<");
    EXPECT_EQ(structure.AttributeValue(0, "z"), "a b c");
    EXPECT_TRUE(structure.HasAttribute(1, "p:q"));
    EXPECT_FALSE(structure.HasAttribute(1, "q"));
    EXPECT_EQ(structure.NamespaceUri(1), "urn:p");
}

TEST(XmlStructure, TextIsWhatCanonicalXmlMeans) {
    const struct {
        const char* xml;
        const char* text;
        bool ok;
    } cases[] = {
        {"<a>Venda</a>", "Venda", true},
        {"<a>&#86;enda</a>", "Venda", true},
        {"<a>&#x56;enda &amp; &quot;x&apos;</a>", "Venda & \"x'", true},
        {"<a>Ve<![CDATA[nd]]><![CDATA[a]]></a>", "Venda", true},
        {"<a>V<!-- x -->enda<?pi y?></a>", "Venda", true},
        {"<a>V<b>en</b>da</a>", "Venda", true},
        {"<a>&#56;03879214167</a>", "803879214167", true},
        {"<a>1&foo;2</a>", "1&foo;2", false},
        {"<a>&#0;</a>", "&#0;", false},
        {"<a>&#xD800;</a>", "&#xD800;", false},
    };
    for (const auto& c : cases) {
        const XmlStructure structure(c.xml);
        std::string room;
        std::string_view text;
        EXPECT_EQ(structure.Text(0, room, text), c.ok) << c.xml;
        EXPECT_EQ(text, c.text) << c.xml;
    }
}

// A parser reads CR LF and a lone CR as LF before anything else, in texts and
// CDATA sections; a CR written as a reference stays. In an attribute value
// each white space character written as it is becomes a blank (CR LF one),
// one written as a reference stays. libxml2's tree of each text agrees.
TEST(XmlStructure, TextsAndAttributeValuesHaveTheLineEndsAParserReads) {
    const struct {
        const char* xml;
        const char* text;
        const char* attribute;
    } cases[] = {
        {"<a v=\"x\">x\ny</a>", "x\ny", "x"},
        {"<a v=\"x\r\ny\">x\r\ny</a>", "x\ny", "x y"},
        {"<a v=\"x\ry\">x\ry</a>", "x\ny", "x y"},
        {"<a v=\"x\r\r\ny\">x\r\r\ny</a>", "x\n\ny", "x  y"},
        {"<a v=\"x\ty\n\">\r\nx\r</a>", "\nx\n", "x y "},
        {"<a v=\"x&#13;y\">x&#13;y</a>", "x\ry", "x\ry"},
        {"<a v=\"x&#13;&#10;y\">x&#xD;&#xA;y</a>", "x\r\ny", "x\r\ny"},
        {"<a v=\"x&#9;y\">x&#13;\ny</a>", "x\r\ny", "x\ty"},
        {"<a v=\"\">Ve<![CDATA[n\r\nd\r]]>a</a>", "Ven\nd\na", ""},
        {"<a v=\"\">x\r<!-- c -->\ny</a>", "x\n\ny", ""},
        {"<a v=\"\">x\r<b>\ny\r</b>z</a>", "x\n\ny\nz", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const XmlStructure structure(c.xml);
        std::string room;
        std::string_view text;
        EXPECT_TRUE(structure.Text(0, room, text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(structure.AttributeValue(0, "v"), c.attribute);
        XmlDocument tree;
        tree.LoadFromXml(c.xml);
        EXPECT_EQ(tree.Root().Text(), c.text);
        EXPECT_EQ(tree.Root().Attribute("v").Text(), c.attribute);
    }
}

// A text a parser refuses still has a structure: what does not close ends
// where the text does, and an end tag closes the element of its name opened
// last, those opened after it with it.
TEST(XmlStructure, ABrokenTextIsScannedAsARecoveringParserWould) {
    const struct {
        const char* xml;
        std::vector<std::string> names;
    } cases[] = {
        {"<a><b>1", {"a", "b"}}, {"<a><b></a>", {"a", "b"}}, {"</x><a/>", {"a"}},      {"<a><!-- x </a>", {"a"}},
        {"<a b=\"x>", {}},       {"<a>< b</a>", {"a"}},      {"<a/><b/>", {"a", "b"}},
    };
    for (const auto& c : cases) {
        const XmlStructure structure(c.xml);
        EXPECT_FALSE(structure.WellFormed()) << c.xml;
        EXPECT_EQ(Names(structure), c.names) << c.xml;
    }
    const XmlStructure unclosed("<a><b>1");
    EXPECT_EQ(unclosed[0].end, 7u);
    EXPECT_EQ(unclosed.Parent(1), 0u);
}

TEST(XmlStructure, ADocumentTypeOutsideCommentsIsSeen) {
    EXPECT_TRUE(XmlStructure("<!DOCTYPE a [<!ENTITY e \"x\">]><a/>").HasDoctype());
    EXPECT_FALSE(XmlStructure("<a><!-- <!DOCTYPE a> --><![CDATA[<!DOCTYPE a>]]></a>").HasDoctype());
}

TEST(XmlStructure, AScanAfterAnotherForgetsIt) {
    XmlStructure structure("<x><y/></x><z/>");
    const std::string xml = "<a><b/><c>t</c></a>";
    structure.Scan(xml);
    EXPECT_TRUE(structure.WellFormed());
    EXPECT_EQ(Names(structure), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(structure.ElementAt(7), 2u);
    EXPECT_EQ(structure.ElementAt(8), kNone);
    EXPECT_EQ(structure.FirstFrom(8), 3u);
}

// Structures made one after another take the room the last one left, and a
// text of more elements than its size suggests grows into new room: neither
// shows a value of the structure before it. One moved from scans anew.
TEST(XmlStructure, RoomLeftByAnotherStructureHoldsNothingOfIt) {
    std::string many = "<r>";
    for (int i = 0; i < 3000; ++i) many += "<e/>";
    many += "</r>";
    const std::string few = "<a><b>t</b></a>";
    { const XmlStructure first(many); }
    const XmlStructure second(few);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(second.FirstChild(1), kNone);
    {
        const XmlStructure grown(many);
        ASSERT_EQ(grown.size(), 3001u);
        EXPECT_EQ(grown.Parent(3000), 0u);
        EXPECT_EQ(grown[0].after, 3001u);
    }
    XmlStructure moved(few);
    XmlStructure taker(std::move(moved));
    EXPECT_EQ(moved.size(), 0u);  // NOLINT(bugprone-use-after-move): a moved-from structure is empty
    moved.Scan(many);
    EXPECT_EQ(moved.size(), 3001u);
    EXPECT_EQ(Names(taker), (std::vector<std::string>{"a", "b"}));
    taker = std::move(moved);
    EXPECT_EQ(taker.size(), 3001u);
}

// Hostile runs of markup read in one pass: a run of "<" that opens no tag, and
// a text of references with its one "<" at the end (each would cost a search
// of the rest of the text per character, were it looked for afresh).
TEST(XmlStructure, RunsOfMarkupAreReadInOnePass) {
    constexpr size_t kRun = 1 << 20;
    const std::string menores = std::string(kRun, '<') + "<a>x</a>";
    const XmlStructure structure(menores);
    EXPECT_FALSE(structure.WellFormed());
    ASSERT_EQ(structure.size(), 1u);
    EXPECT_EQ(structure.Markup(0), "<a>x</a>");

    std::string referencias = "<a>";
    for (size_t i = 0; i < kRun / 8; ++i) referencias += "&amp;";
    referencias += "<!----></a>";
    const XmlStructure texto(referencias);
    std::string room;
    std::string_view text;
    EXPECT_TRUE(texto.Text(0, room, text));
    EXPECT_EQ(text, std::string(kRun / 8, '&'));
}
