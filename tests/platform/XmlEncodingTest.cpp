/*
 * Checks how XML bytes become UTF-8 text, which inputs are refused and with what message, and how
 * the encoding named in the declaration is located. DecodeXml is exercised in two forms: one takes
 * a caller's buffer for text it has to convert, the other takes over the string passed in. Both
 * hand back the original memory when nothing needs converting. The accepted cases are also
 * compared with what libxml2 reads from the same bytes, except where the two are expected to
 * differ.
 */
#include "platform/XmlEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Xml.h"
#include "platform/XmlParse.h"

namespace quorlen::platform {
namespace {

using namespace std::string_literals;

// The message DecodeXml raises for the bytes; "" when it decodes them.
std::string Refusal(const std::string& bytes) {
    // The decoded text is dropped, so the buffer may die with the block. Only the platform's
    // Exception is turned into a message; any other exception escapes and fails the test.
    try {
        std::string room;
        DecodeXml(bytes, room);
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

// A byte order mark decides, then the declaration, UTF-8 when it names
// nothing; the text given back is UTF-8 and declares UTF-8 where it named
// another encoding. Where a parser reads the bytes (libxml2, told nothing),
// it reads the same characters.
TEST(XmlEncoding, BytesAreDecodedAsTheirMarkOrTheirDeclarationSays) {
    // The byte 0x80 tells the decoders apart: U+0080 under ISO-8859-1, the euro sign under
    // Windows-1252, and the euro sign again for undeclared bytes that are not UTF-8. Under
    // ISO-8859-1 the pair C3 A7 stays two characters, "Ã§". Literals holding NULs need the s
    // suffix, or the string would end at the first one, and digits after a NUL are written \x31
    // because "\01" would be a single octal escape.
    const struct {
        // Also read as data: a name starting with "UTF-16" states that OpensAsUtf16Xml must be
        // true for the bytes, so renaming a case can change what it checks.
        const char* name;
        std::string bytes;
        std::string text;
        bool parserReads;
    } cases[] = {
        {"UTF-8 without a declaration", "<r>ação</r>", "<r>ação</r>", true},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>ação</r>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>ação</r>", true},
        {"ISO-8859-1 declared, Latin-1 bytes", "<?xml version='1.0' encoding='ISO-8859-1'?><r>a\xE7\xE3o \x80</r>",
         "<?xml version='1.0' encoding='UTF-8'?><r>ação \u0080</r>", true},
        {"ISO-8859-1 declared over UTF-8 bytes",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>servi\xC3\xA7os</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>serviÃ§os</r>", true},
        {"Windows-1252 declared", "<?xml version=\"1.0\" encoding = \"windows-1252\" ?><r>\x80 a\xE7\xE3o</r>",
         "<?xml version=\"1.0\" encoding = \"UTF-8\" ?><r>€ ação</r>", true},
        {"US-ASCII declared", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>a</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>a</r>", true},
        {"UTF-8 after its mark", "\xEF\xBB\xBF<r>ação</r>", "<r>ação</r>", true},
        // After a mark, a parser on its own goes by the declaration instead,
        // and reads other letters or fails.
        {"UTF-8 after its mark, ISO-8859-1 declared",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>ação</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>ação</r>", false},
        {"UTF-8 after its mark, an encoding the program does not read declared",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1250\"?><r>ação</r>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>ação</r>", false},
        {"UTF-16 BE after its mark, an encoding the program does not read declared",
         "\xFE\xFF\0<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0\x31\0.\0\x30\0'\0 \0"
         "e\0n\0c\0o\0d\0i\0n\0g\0=\0'\0S\0h\0i\0f\0t\0_\0J\0I\0S\0'\0?\0>\0<\0r\0>\0\xE7\0<\0/\0r\0>"s,
         "<?xml version='1.0' encoding='UTF-8'?><r>ç</r>", false},
        {"UTF-16 LE after its mark",
         "\xFF\xFE<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0\x31\0.\0\x30\0'\0 \0"
         "e\0n\0c\0o\0d\0i\0n\0g\0=\0'\0U\0T\0F\0-\0\x31\0\x36\0'\0?\0>\0<\0r\0>\0\xE7\0<\0/\0r\0>\0"s,
         "<?xml version='1.0' encoding='UTF-8'?><r>ç</r>", true},
        {"UTF-16 BE after its mark", "\xFE\xFF\0<\0r\0>\0\xE7\0<\0/\0r\0>"s, "<r>ç</r>", true},
        {"UTF-16 LE without a mark",
         "<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0\x31\0.\0\x30\0'\0?\0>\0<\0r\0/\0>\0"s,
         "<?xml version='1.0'?><r/>", true},
        {"UTF-16 LE without a mark, an encoding the program does not read declared",
         "<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0\x31\0.\0\x30\0'\0 \0"
         "e\0n\0c\0o\0d\0i\0n\0g\0=\0'\0S\0h\0i\0f\0t\0_\0J\0I\0S\0'\0?\0>\0<\0r\0/\0>\0"s,
         "<?xml version='1.0' encoding='UTF-8'?><r/>", true},
        {"bytes that are not UTF-8, undeclared", "<r>a\xE7\xE3o \x80</r>", "<r>ação €</r>", false},
        {"a declaration after blanks", "\r\n <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE7</r>",
         "\r\n <?xml version=\"1.0\" encoding=\"UTF-8\"?><r>ç</r>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result may point into this buffer, so the buffer has to outlive every use of it.
        std::string room;
        EXPECT_EQ(DecodeXml(c.bytes, room), c.text);
        // The owning form consumes its argument, hence the copy; the table's bytes are needed
        // again below.
        EXPECT_EQ(DecodeXml(std::string(c.bytes)), c.text);
        EXPECT_EQ(OpensAsUtf16Xml(c.bytes), std::string_view(c.name).starts_with("UTF-16"));
        if (!c.parserReads) continue;
        // Both documents go through the same loader, once from the raw bytes and once from the
        // expected text. Only the root's text is compared, because the declarations may differ.
        XmlDocument fromBytes;
        fromBytes.LoadFromXml(c.bytes);
        XmlDocument fromText;
        fromText.LoadFromXml(c.text);
        EXPECT_EQ(fromBytes.Root().Text(), fromText.Root().Text());
    }
}

TEST(XmlEncoding, BytesThatAreTheTextAlreadyAreGivenBackThemselves) {
    const std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>ação</r>";
    std::string room;
    // Equal addresses prove that nothing was copied, which also means the result is valid only as
    // long as the input is.
    EXPECT_EQ(DecodeXml(bytes, room).data(), bytes.data());
    std::string owned = bytes;
    // Taken before the move. The text is long enough to live on the heap, so moving keeps its
    // address; a short string stored inside the object would change address and break the
    // comparison.
    const char* const memory = owned.data();
    EXPECT_EQ(DecodeXml(std::move(owned)).data(), memory);
}

// An encoding the program does not read is named in the refusal; so is one
// whose bytes are not of the encoding declared.
TEST(XmlEncoding, AnEncodingTheProgramDoesNotReadIsRefusedByName) {
    // The UCS-4 and EBCDIC cases have no declaration readable as ASCII, so the name in their
    // refusal comes from the pattern of the first bytes. The last case begins like UTF-16 LE but
    // has no NUL after its second character, and is refused for the NUL itself.
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r/>",
         "XML em codificação não suportada: \"Shift_JIS\""},
        {"UTF-16 declared over single bytes", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>",
         "XML declarado em \"UTF-16\" não está em UTF-16"},
        {"US-ASCII declared over a byte past ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r>\xE7</r>",
         "XML declarado em \"US-ASCII\" traz caracteres que não são ASCII"},
        {"UCS-4", "\0\0\0<\0\0\0r\0\0\0/\0\0\0>"s, "XML em codificação não suportada: \"UCS-4\""},
        {"EBCDIC", "\x4C\x6F\xA7\x94\x93\x40", "XML em codificação não suportada: \"EBCDIC\""},
        {"a NUL among the first bytes", "<\0r/>"s,
         "XML recusado: o documento traz um caractere nulo, que nenhum texto XML admite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A text that decodes gives "", which matches none of the expected refusals, so wrongly
        // accepting one fails here.
        EXPECT_EQ(Refusal(c.bytes), c.refusal);
    }
}

TEST(XmlEncoding, TheDeclaredEncodingIsAPseudoAttributeOfTheOpeningDeclaration) {
    // Blanks before the declaration and around the equals sign are allowed. The word "encoding" as
    // the version's value, a declaration after the first element, another processing instruction
    // and a declaration never closed all count as naming nothing.
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", "UTF-8"},
        {" \n<?xml version = '1.0' encoding = 'ISO-8859-1' standalone='yes'?><r/>", "ISO-8859-1"},
        {"<?xml version=\"encoding\"?><r encoding=\"x\"/>", ""},
        {"<r/><?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""},
        {"<?xml-stylesheet encoding=\"x\"?><r/>", ""},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"", ""},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        const XmlDeclaredEncoding declared = DeclaredEncoding(text);
        // The result is a position and a length within the text passed in. When nothing is
        // declared the length must be 0 and the position still inside the text, since substr
        // throws beyond its end.
        EXPECT_EQ(text.substr(declared.at, declared.size), c.name) << c.text;
    }
}

TEST(XmlEncoding, ASingleByteEncodingIsLatin1OrWindows1252ByAnyOfTheirNames) {
    // The answer depends on the declaration alone, not on the bytes after it. US-ASCII and
    // ISO-8859-15 also use one byte per character but are answered false, as is an encoding
    // attribute on the root element.
    const struct {
        const char* text;
        bool singleByte;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", true},
        {"<?xml version='1.0' encoding='latin1'?><r/>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r/>", true},
        {"<?xml version=\"1.0\" encoding=\"CP1252\"?><r/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", false},
        {"<?xml version=\"1.0\"?><r/>", false},
        {"<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r/>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r/>", false},
        {"<r encoding=\"ISO-8859-1\"/>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DeclaresSingleByteEncoding(c.text), c.singleByte) << c.text;
}

}  // namespace
}  // namespace quorlen::platform
