#include "platform/XmlEvents.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/CodePage.h"
#include "platform/XmlParse.h"

namespace quorlen::platform {

struct XmlEventReader::Session {
    XmlEventReader& reader;
    XmlEventHandler& handler;
    xmlParserCtxt* ctxt;
    bool doctype = false;
    std::exception_ptr failure;

    // Runs one event; what it raises stops the parser and waits for Read.
    template <class Event>
    void Deliver(Event&& event) {
        if (failure) return;
        try {
            event();
        } catch (...) {
            failure = std::current_exception();
            xmlStopParser(ctxt);
        }
    }

    // The name the tree builder gives a node: an undeclared prefix stays in
    // the name.
    XmlEventName Name(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri) const {
        if (prefix != nullptr && uri == nullptr) return {View(xmlDictQLookup(ctxt->dict, prefix, local)), {}, {}};
        return {View(local), View(prefix), View(uri)};
    }

    static std::string_view View(const xmlChar* text) {
        return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
    }

    // The parser hands on an attribute value with every "&" it decoded
    // written "&#38;" (it expands no entity itself); the tree builder turns
    // them back, and so does this.
    std::string_view Value(const xmlChar* begin, const xmlChar* end) {
        const std::string_view raw(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
        if (raw.find('&') == std::string_view::npos) return raw;
        std::string& values = reader.values_;
        const size_t start = values.size();
        for (size_t i = 0; i < raw.size();) {
            if (raw.compare(i, 5, "&#38;") == 0) {
                values += '&';
                i += 5;
            } else {
                values += raw[i++];
            }
        }
        return std::string_view(values).substr(start);
    }

    void Start(const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
               const xmlChar** namespaces, int attributeCount, const xmlChar** attributes) {
        reader.namespaces_.clear();
        for (int i = 0; i < namespaceCount; ++i)
            reader.namespaces_.push_back({View(namespaces[2 * i]), View(namespaces[2 * i + 1])});
        // Room for every value decoded, so that the views into it stay put.
        size_t room = 0;
        for (int i = 0; i < attributeCount; ++i)
            room += static_cast<size_t>(attributes[5 * i + 4] - attributes[5 * i + 3]);
        reader.values_.clear();
        reader.values_.reserve(room);
        reader.attributes_.clear();
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** a = attributes + 5 * i;
            reader.attributes_.push_back({Name(a[0], a[1], a[2]), Value(a[3], a[4])});
        }
        handler.StartElement({Name(local, prefix, uri), reader.namespaces_, reader.attributes_});
    }
};

namespace {

using Session = XmlEventReader::Session;

Session& Of(void* context) { return *static_cast<Session*>(static_cast<xmlParserCtxt*>(context)->_private); }

std::string_view Chars(const xmlChar* text, int length) {
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(length)};
}

void OnStart(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
             const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes) {
    Session& s = Of(context);
    s.Deliver([&] { s.Start(local, prefix, uri, namespaceCount, namespaces, attributeCount, attributes); });
}

void OnEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    Session& s = Of(context);
    s.Deliver([&] { s.handler.EndElement(); });
}

void OnText(void* context, const xmlChar* text, int length) {
    Session& s = Of(context);
    s.Deliver([&] { s.handler.Text(Chars(text, length)); });
}

void OnInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    Session& s = Of(context);
    s.Deliver([&] { s.handler.ProcessingInstruction(Session::View(target), Session::View(data)); });
}

// As the tree door does: the parse stops at "<!DOCTYPE name ...", before one
// declaration of the subset is looked at.
void OnDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    Of(context).doctype = true;
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

// The text handed to the parser a piece at a time, as a file would be: the
// parser keeps only the pieces it is reading, where a text in memory would be
// copied whole (twice, with the encoding given) before the first tag is read.
struct Pieces {
    std::string_view rest;
};

int NextPiece(void* context, char* buffer, int length) {
    std::string_view& rest = static_cast<Pieces*>(context)->rest;
    const size_t n = std::min(rest.size(), static_cast<size_t>(length));
    std::memcpy(buffer, rest.data(), n);
    rest.remove_prefix(n);
    return static_cast<int>(n);
}

// The first bytes from which libxml2 infers an encoding other than UTF-8
// when it is given none: a NUL among the first two (UTF-16, UCS-4), "<?xm"
// in EBCDIC, a UTF-16 byte order mark. Read as UTF-8, none of them starts a
// well-formed text.
bool AnnouncesAnotherEncoding(std::string_view text) {
    if (text.size() < 4) return false;
    return OpensAsWideEncoding(text) || text.starts_with("\x4C\x6F\xA7\x94");
}

// True when the text's XML declaration names no encoding or names UTF-8:
// then reading it as UTF-8 needs no word to the parser. Another name, even
// one that is passed over, is still looked up by the parser told "UTF-8",
// which refuses a name it does not know; such a text is read that way.
bool DeclaresUtf8OrNothing(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text.starts_with("<?xml")) return true;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return true;
    if (declaration.find("encoding", at + 1) != std::string_view::npos) return false;
    std::string_view rest = declaration.substr(at + 8);
    const auto skipBlanks = [&rest] {
        while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\n'))
            rest.remove_prefix(1);
    };
    skipBlanks();
    if (!rest.starts_with('=')) return false;
    rest.remove_prefix(1);
    skipBlanks();
    if (rest.empty() || (rest[0] != '"' && rest[0] != '\'')) return false;
    const size_t end = rest.find(rest[0], 1);
    if (end == std::string_view::npos) return false;
    std::string name(rest.substr(1, end - 1));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "UTF-8" || name == "UTF8";
}

// The most names a reused context's dictionary holds before the context is
// made anew: a batch of documents of one layout names a few hundred things,
// and a stream of texts with ever new names must not grow it for ever.
constexpr size_t kMaxNames = 10000;

}  // namespace

void XmlEventReader::ParserFree::operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }

xmlParserCtxt& XmlEventReader::Context() {
    if (ctxt_ && xmlDictSize(ctxt_->dict) > static_cast<int>(kMaxNames)) ctxt_.reset();
    if (!ctxt_) ctxt_.reset(xmlNewParserCtxt());
    if (!ctxt_) throw Exception("Falha ao criar o leitor de XML");
    return *ctxt_;
}

bool XmlEventReader::Read(std::string_view text, XmlEventHandler& handler) {
    RefuseNul(text);
    RefuseCrowdedElements(text);
    if (AnnouncesAnotherEncoding(text)) throw Exception("XML inválido: o texto não está em UTF-8");
    QuietLibxml();
    xmlParserCtxt* ctxt = &Context();
    // Only the events below: no document is built, comments are not wanted.
    xmlSAXHandler& sax = *ctxt->sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.internalSubset = OnDoctype;
    sax.getEntity = xmlSAX2GetEntity;
    sax.startElementNs = OnStart;
    sax.endElementNs = OnEnd;
    sax.characters = OnText;
    sax.ignorableWhitespace = OnText;
    sax.cdataBlock = OnText;
    sax.processingInstruction = OnInstruction;
    Session session{*this, handler, ctxt, false, nullptr};
    ctxt->_private = &session;
    // UTF-8 without a converter where the declaration allows: the parser
    // reads the text as it stands.
    const bool plain = DeclaresUtf8OrNothing(text);
    // Told "UTF-8" over another name, the parser lets bytes through that are
    // no UTF-8, which the tree door refuses: checked here as it would.
    if (!plain && !IsValidUtf8(text)) throw Exception("XML inválido: o texto não está em UTF-8");
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | (plain ? XML_PARSE_IGNORE_ENC : 0);
    // The context keeps an option once set, and this one must not outlive
    // the text it was set for.
    ctxt->options &= ~XML_PARSE_IGNORE_ENC;
    Pieces pieces{text};
    xmlCtxtReadIO(ctxt, NextPiece, nullptr, &pieces, nullptr, plain ? nullptr : "UTF-8", options);
    ctxt->_private = nullptr;
    if (session.failure) std::rethrow_exception(session.failure);
    if (session.doctype) throw XmlDoctypeRefused();
    if (!ctxt->wellFormed) throw InvalidXml(ctxt);
    return ctxt->nsWellFormed != 0;
}

}  // namespace quorlen::platform
