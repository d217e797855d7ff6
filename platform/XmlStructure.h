#pragma once
// The structure of an XML text as a parser and the canonical form see it, made
// by one scan of its markup: every element in document order with its name,
// its parent, where its tags lie, and, asked for when needed, its namespace,
// its attributes as XML parses them and its text as canonical XML means it,
// line ends included: a parser reads CR LF and a lone CR as LF before
// anything else, and a signature covers what it read, so the view's texts
// and attribute values are those of XML 1.0 and never the bytes as written.
// Comments, processing instructions, CDATA sections and declarations hold no
// element. Everything that finds an element of a fiscal document steps
// through this view (the child named N, the next sibling, the element an
// attribute names), never through a search of the text: blanks inside tags,
// an element nested in one of its own name, another namespace or a reference
// in an attribute read here as they do in the signed canonical form.
//
// The scan never fails: markup that does not close, or end tags that close no
// element, leave the text not well formed (WellFormed), each element closed
// where the text's markup runs out, as a recovering parser would; nothing a
// parser refuses is ever signed, so this only keeps a broken text readable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::platform {

class XmlStructure {
public:
    static constexpr uint32_t kNone = ~uint32_t{0};

    // Written whole by the scan, field by field: no member starts with a value.
    struct Element {
        uint32_t start;         // the "<" of the start tag
        uint32_t contentStart;  // after the start tag's ">"; the "/" of "/>" for an empty element
        uint32_t contentEnd;    // the "<" of the end tag; the "/" of "/>" for an empty element
        uint32_t end;           // just after the end tag
        uint32_t parent;        // kNone for a top-level element
        uint32_t after;         // the first element past its descendants
        uint16_t nameLength;
        uint16_t nameHash;  // HashOfName of the qualified name
    };

    XmlStructure() = default;
    explicit XmlStructure(std::string_view text) { Scan(text); }
    // A structure moved from is empty, and scans into room of its own.
    XmlStructure(XmlStructure&& other) noexcept;
    XmlStructure& operator=(XmlStructure&& other) noexcept;
    // Leaves its room to the next structure the thread makes.
    ~XmlStructure();

    // Scans the text anew; the text must outlive every later question. A
    // text of 4 GiB or more raises Exception.
    void Scan(std::string_view text);
    // The structure of `stretch`, the same characters as this text's from
    // `from` through the end of element e (no element before e among them),
    // made from this one without a scan: e and its descendants, their places
    // counted from `from`. For a well-formed text without a document type,
    // whose every stretch of that kind is one too.
    XmlStructure OfElement(uint32_t e, size_t from, std::string_view stretch) const;

    std::string_view Text() const { return text_; }
    uint32_t size() const { return size_; }
    const Element& operator[](uint32_t e) const { return elements_[e]; }
    bool WellFormed() const { return wellFormed_; }
    // Whether the text declares a document type outside comments and CDATA.
    bool HasDoctype() const { return doctype_; }

    // The qualified name as written, its prefix ("" for none) and local name,
    // split where the parser splits it: a name it cannot split at its colon
    // ("a:", "a:1b") is a local name of no prefix.
    std::string_view Name(uint32_t e) const { return text_.substr(elements_[e].start + 1, elements_[e].nameLength); }
    std::string_view Prefix(uint32_t e) const;
    std::string_view LocalName(uint32_t e) const;
    // The namespace URI the element's prefix (or the default) is bound to in
    // scope, its references decoded; "" when none is.
    std::string NamespaceUri(uint32_t e) const;
    bool IsEmptyElementTag(uint32_t e) const {
        return elements_[e].contentStart == elements_[e].contentEnd && elements_[e].contentEnd + 1 < elements_[e].end &&
               text_[elements_[e].contentEnd] == '/';
    }

    // The element's whole markup, from its start tag through its end tag.
    std::string_view Markup(uint32_t e) const {
        return text_.substr(elements_[e].start, elements_[e].end - elements_[e].start);
    }
    // What lies between the start and end tags, as written.
    std::string_view RawContent(uint32_t e) const {
        return text_.substr(elements_[e].contentStart, elements_[e].contentEnd - elements_[e].contentStart);
    }

    uint32_t Parent(uint32_t e) const { return elements_[e].parent; }
    uint32_t FirstChild(uint32_t e) const { return elements_[e].after > e + 1 ? e + 1 : kNone; }
    uint32_t NextSibling(uint32_t e) const {
        const uint32_t next = elements_[e].after;
        return next < size() && elements_[next].parent == elements_[e].parent ? next : kNone;
    }
    // The first element of the document's top level (the root of a
    // well-formed text); kNone for a text without elements.
    uint32_t Root() const { return size_ == 0 ? kNone : 0; }
    // Whether the element's qualified name is `name`, exactly or (ignoringCase)
    // but for the case of ASCII letters; `readable`, the characters from
    // name.data() that may be read (a name kept with room after it), lets a
    // short name be compared at once.
    bool NameIs(uint32_t e, std::string_view name) const {
        return elements_[e].nameLength == name.size() && SameName(e, name);
    }
    bool NameIsIgnoringCase(uint32_t e, std::string_view name, size_t readable = 0) const;
    // The first element of [first, end) in document order named `name`;
    // kNone when there is none.
    uint32_t FirstNamed(uint32_t first, uint32_t end, std::string_view name) const;
    // The first child of parent named `name`, and the next sibling of e
    // named `name`; kNone when there is none.
    uint32_t ChildNamed(uint32_t parent, std::string_view name) const;
    uint32_t NextSiblingNamed(uint32_t e, std::string_view name) const;
    // Whether a is e or one of its ancestors.
    bool Contains(uint32_t a, uint32_t e) const { return e >= a && e < elements_[a].after; }
    // The element whose markup starts at that position of the text; kNone.
    uint32_t ElementAt(size_t position) const;
    // The first element whose start tag lies at or after the position.
    uint32_t FirstFrom(size_t position) const;

    // An attribute of the start tag as written: its qualified name and its
    // value between the quotes, references still in it.
    struct Attribute {
        std::string_view name;
        std::string_view raw;
    };
    // The attributes in their order; a start tag whose attributes do not
    // parse gives those before the fault.
    std::vector<Attribute> Attributes(uint32_t e) const;
    // Whether the element has the attribute (by its qualified name), and its
    // value as XML gives it: references decoded (a tab, CR or LF written as a
    // reference kept as that character), each white space character written
    // as it is a blank (a line break written as CR LF one blank).
    bool HasAttribute(uint32_t e, std::string_view name) const;
    std::string AttributeValue(uint32_t e, std::string_view name) const;

    // The element's text as canonical XML means it: the character data of the
    // element and of its descendants in order, CDATA sections as the
    // characters they hold, references decoded, comments and processing
    // instructions dropped, CR LF and a lone CR written as they are read as
    // LF (a CR written as a reference stays a CR). The raw content itself
    // when it holds no markup, no reference and no CR; else built in room.
    // False, with the text as far as it could be read, when a reference or a
    // CDATA section is broken (a parser refuses the text).
    bool Text(uint32_t e, std::string& room, std::string_view& text) const;

    // A name's hash, equal for names that differ only in the case of their
    // ASCII letters.
    static uint16_t HashOfName(std::string_view name);

private:
    // Whether the element's name has the letters of `name`, of its length.
    bool SameName(uint32_t e, std::string_view name) const;
    // Calls visit with each attribute of the start tag in its order until it
    // returns true.
    template <class Visit>
    void VisitAttributes(uint32_t e, Visit visit) const;

    std::string_view text_;
    // The elements, in room kept for the next scan and never given values
    // it does not use.
    std::unique_ptr<Element[]> elements_;
    uint32_t size_ = 0;
    size_t capacity_ = 0;
    // The elements open while the scan runs, kept for the next scan.
    std::vector<uint32_t> open_;
    bool wellFormed_ = true;
    bool doctype_ = false;
};

// The character data of the XML content `raw` as canonical XML gives it
// (CDATA sections their characters, the predefined entities and decimal or
// hexadecimal character references decoded, comments, processing
// instructions and tags dropped, CR LF and a lone CR as LF, in CDATA sections
// too), appended to out. False when a reference or a CDATA section in it is
// broken; what could be read is appended all the same, a broken reference as
// written.
bool AppendXmlText(std::string_view raw, std::string& out);
// An attribute's value as written (between its quotes) as XML gives it:
// references decoded, each white space character written as it is a blank,
// CR LF one blank. False when a reference is broken, which stays as written.
bool AppendXmlAttributeValue(std::string_view raw, std::string& out);

}  // namespace quorlen::platform
