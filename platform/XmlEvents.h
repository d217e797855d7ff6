#pragma once
// The door's streaming form: an outside XML text read by libxml2's SAX2
// parser into events, with no tree built, for a reader that needs one pass
// and none of a tree's memory (the signer). The text meets the same door as
// ParseOutsideXml: network access off, no DTD loaded, no entity expanded, a
// DOCTYPE refused before anything declared in it is read, an element with too
// many attributes refused before libxml2 sees the text.
//
// The events carry what libxml2's own tree builder receives and in the form
// it keeps it, so that a reader of the events sees the names and values a
// tree of the same text holds.
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _xmlParserCtxt;

namespace quorlen::platform {

// A name as the tree holds it: when the prefix is not declared, local is
// "prefix:local", prefix and uri are empty.
struct XmlEventName {
    std::string_view local;
    std::string_view prefix;
    std::string_view uri;
};

// A namespace declaration: prefix empty for the default namespace, uri as
// written once the value is read (empty for xmlns="").
struct XmlEventNamespace {
    std::string_view prefix;
    std::string_view uri;
};

// An attribute with its value read and decoded (references replaced, white
// space normalised as an attribute value is).
struct XmlEventAttribute {
    XmlEventName name;
    std::string_view value;
};

struct XmlEventElement {
    XmlEventName name;
    std::span<const XmlEventNamespace> namespaces;
    std::span<const XmlEventAttribute> attributes;
};

// Names and namespace URIs stay valid until Read returns; attribute values,
// text and processing instructions only during the call that carries them.
class XmlEventHandler {
public:
    virtual void StartElement(const XmlEventElement& element) = 0;
    virtual void EndElement() = 0;
    // Character data and CDATA sections, decoded, in one piece or several.
    virtual void Text(std::string_view text) = 0;
    // data is empty when the instruction has none.
    virtual void ProcessingInstruction(std::string_view target, std::string_view data) = 0;

protected:
    ~XmlEventHandler() = default;
};

// Reads one text after another with the same parser context (its name
// dictionary and tables) and working lists, so that a batch of texts
// allocates them once.
class XmlEventReader {
public:
    // Delivers the text's events to handler. The text is read as UTF-8
    // whatever its declaration says, as ParseOutsideXml reads it when told
    // "UTF-8"; one whose first bytes announce another encoding (UTF-16,
    // UCS-4, EBCDIC) is refused, as that reading refuses it. Raises
    // XmlTooManyAttributes, XmlDoctypeRefused or Exception "XML inválido:
    // <reason>" as ParseOutsideXml does (events already delivered stay
    // delivered); an exception the handler raises ends the read and is
    // raised again here. Returns false when the text is well formed but
    // breaks the namespace rules (an undeclared prefix, a namespace URI
    // libxml2 does not take).
    bool Read(std::string_view text, XmlEventHandler& handler);

    struct Session;

private:
    struct ParserFree {
        void operator()(_xmlParserCtxt* ctxt) const;
    };

    _xmlParserCtxt& Context();

    std::unique_ptr<_xmlParserCtxt, ParserFree> ctxt_;
    std::vector<XmlEventNamespace> namespaces_;
    std::vector<XmlEventAttribute> attributes_;
    std::string values_;
};

}  // namespace quorlen::platform
