#include "platform/XmlEvents.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <memory>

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

struct ParserFree {
    void operator()(xmlParserCtxt* ctxt) const { xmlFreeParserCtxt(ctxt); }
};

}  // namespace

bool XmlEventReader::Read(std::string_view text, XmlEventHandler& handler, const char* encoding) {
    RefuseCrowdedElements(text);
    QuietLibxml();
    std::unique_ptr<xmlParserCtxt, ParserFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw Exception("Falha ao criar o leitor de XML");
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
    Session session{*this, handler, ctxt.get(), false, nullptr};
    ctxt->_private = &session;
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, encoding, options);
    if (session.failure) std::rethrow_exception(session.failure);
    if (session.doctype) throw XmlDoctypeRefused();
    if (!ctxt->wellFormed) throw InvalidXml(ctxt.get());
    return ctxt->nsWellFormed != 0;
}

}  // namespace quorlen::platform
