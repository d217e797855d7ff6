#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Exception.h"
#include "platform/XmlParse.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::platform;

TEST(Xml, LooksUpChildrenByExactLocalName) {
    XmlDocument doc;
    doc.LoadFromXml(
        "<p:root xmlns:p=\"urn:x\" p:v=\"0\" v=\"1\"><p:a>um</p:a><b>dois</b><p:a>tres</p:a><A>quatro</A></p:root>");
    const XmlNode root = doc.Root();
    EXPECT_EQ(root.LocalName(), "root");
    EXPECT_EQ(root.Name(), "p:root");
    EXPECT_EQ(root.FindAnyNs("a").Text(), "um");
    EXPECT_EQ(root.FindAnyNs("b").Text(), "dois");
    EXPECT_FALSE(root.FindAnyNs("x"));
    ASSERT_EQ(root.FindAll("a").size(), 2u);
    EXPECT_EQ(root.FindAll("a")[1].Text(), "tres");
    EXPECT_EQ(root.FindAll("A").size(), 1u);
    EXPECT_EQ(root.Children().size(), 4u);
    EXPECT_EQ(root.Attribute("v").Text(), "1");
    EXPECT_FALSE(root.Attribute("V"));
    EXPECT_EQ(root.FindAnyNs("b").OuterXml(), "<b>dois</b>");
    EXPECT_FALSE(XmlNode().FindAnyNs("a"));
    EXPECT_EQ(XmlNode().Text(), "");
}

TEST(Xml, DecodesEntitiesInTextAndAttributes) {
    XmlDocument doc;
    doc.LoadFromXml("<r a=\"x&amp;y\">&lt;b&gt; &#65;&#x42; ção</r>");
    EXPECT_EQ(doc.Root().Text(), "<b> AB ção");
    EXPECT_EQ(doc.Root().Attribute("a").Text(), "x&y");
}

TEST(Xml, MalformedOrEmptyTextRaises) {
    XmlDocument doc;
    for (const char* text : {"", "nada", "<a><b></a>", "<?xml version=\"1.0\"?>"}) {
        EXPECT_THROW(doc.LoadFromXml(text), Exception) << text;
        EXPECT_FALSE(doc.Root());
    }
}

// A document must never make us read a file or the network, nor grow when a
// field is read: whatever its DOCTYPE declares (an internal entity that
// multiplies, an external entity, an external DTD), the document is refused
// at the DOCTYPE and the object model is left empty.
TEST(Xml, ADocumentWithADoctypeIsRefusedWhateverItDeclares) {
    const auto dir = quorlen::test::MakeTempDir("xmlxxe");
    const auto secret = dir / "secret.txt";
    std::ofstream(secret) << "SEGREDO";
    const auto dtd = dir / "ext.dtd";
    std::ofstream(dtd) << "<!ENTITY d \"DO-DTD\"><!ATTLIST r extra CDATA \"DO-DTD\">";
    const std::string fileUrl = "file://" + secret.string();
    const std::string dtdUrl = "file://" + dtd.string();
    // Nine levels of ten: a billion "a" when the last one is read.
    std::string laughs = "<!ENTITY a0 \"aaaaaaaaaa\">";
    for (int n = 1; n <= 9; ++n) {
        laughs += "<!ENTITY a" + std::to_string(n) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&a" + std::to_string(n - 1) + ";";
        laughs += "\">";
    }
    const std::string texts[] = {
        "<!DOCTYPE r [" + laughs + "]><r><a>&a9;</a></r>",
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"" + fileUrl + "\">]><r><a>&e;</a><b>x</b></r>",
        "<!DOCTYPE r SYSTEM \"" + dtdUrl + "\"><r><a>y</a></r>",
        "<?xml version=\"1.0\"?>\n<!-- antes -->\n<!DOCTYPE r PUBLIC \"-//x//y\" \"" + dtdUrl + "\"><r>&d;</r>",
        "<!DOCTYPE r><r/>",
    };
    for (const std::string& text : texts) {
        XmlDocument doc;
        doc.LoadFromXml("<anterior/>");
        try {
            doc.LoadFromXml(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const XmlDoctypeRefused& e) {
            EXPECT_STREQ(e.what(),
                         "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa");
        }
        EXPECT_FALSE(doc.Root()) << text;
        EXPECT_EQ(doc.Xml(), "") << text;
    }

    // Only a declaration is one: the word in a comment, a CDATA section or
    // text is read as it stands.
    XmlDocument doc;
    doc.LoadFromXml("<r><!-- <!DOCTYPE x> --><![CDATA[<!DOCTYPE y>]]>&lt;!DOCTYPE z&gt;</r>");
    EXPECT_EQ(doc.Root().Text(), "<!DOCTYPE y><!DOCTYPE z>");
    std::filesystem::remove_all(dir);
}

// Without the "huge" option libxml2 keeps its limits: an element name of more
// than 50 000 characters or an attribute value of more than ten million is
// refused instead of being read whole.
TEST(Xml, KeepsTheParsersSizeLimits) {
    XmlDocument doc;
    EXPECT_THROW(doc.LoadFromXml("<" + std::string(60000, 'a') + "/>"), Exception);
    EXPECT_THROW(doc.LoadFromXml("<r a=\"" + std::string(10000001, 'a') + "\"/>"), Exception);
    doc.LoadFromXml("<r a=\"" + std::string(100000, 'a') + "\"/>");
    EXPECT_EQ(doc.Root().Attribute("a").Text().size(), 100000u);
}

TEST(Xml, BuildsAndSerialisesWithoutDeclarationAndWithFullEmptyTags) {
    XmlDocument doc;
    XmlNode root = doc.CreateElement("envEvento", "http://www.portalfiscal.inf.br/nfe");
    root.SetAttribute("versao", "1.00");
    doc.SetRoot(root);
    XmlNode a = doc.CreateElement("a");
    a.SetText("x & <y> \"z\"");
    root.AppendChild(a);
    root.AppendChild(doc.CreateElement("vazio"));
    root.AppendChild(doc.CreateElement("ds:b", "urn:d", "ds"));
    root.AppendChild(doc.CreateElement("c", "urn:d", "ds"));
    doc.CreateElement("solto");  // never attached: freed with the document
    EXPECT_EQ(doc.Xml(),
              "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"
              "<a>x &amp; &lt;y&gt; \"z\"</a><vazio></vazio><ds:b xmlns:ds=\"urn:d\"></ds:b><ds:c xmlns:ds=\"urn:d\"></ds:c></envEvento>");
    doc.Clear();
    EXPECT_EQ(doc.Xml(), "");
}

TEST(Xml, SetTextTakesCharactersLiterally) {
    XmlDocument doc;
    XmlNode root = doc.CreateElement("r");
    doc.SetRoot(root);
    root.SetText("&amp; ação");
    EXPECT_EQ(doc.Xml(), "<r>&amp;amp; ação</r>");
    root.SetText("outro");
    EXPECT_EQ(doc.Xml(), "<r>outro</r>");
}

TEST(Xml, FloatIsIntStringComesFromTheDocument) {
    XmlDocument doc;
    doc.LoadFromXml("<r><v>1</v></r>");
    EXPECT_FALSE(doc.Root().FindAnyNs("v").FloatIsIntString());
    doc.SetFloatIsIntString(true);
    EXPECT_TRUE(doc.Root().FindAnyNs("v").FloatIsIntString());
}
