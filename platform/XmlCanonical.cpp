/*
 * Turns a stream of parse events into the canonical bytes of one element. Each start tag enters
 * the scope first, then Choose says whether it is the apex or an excluded subtree, and the two
 * recorded depths decide whether the events that follow are written. Start tags are built in
 * scratch vectors that are sorted before writing, since canonical order differs from document
 * order. Canonicalize resets the state, so one handler can serve text after text.
 */
#include "platform/XmlCanonical.h"

#include <libxml/uri.h>

#include <algorithm>

namespace quorlen::platform {
namespace {

// Appends text with each character that Escape gives a replacement for
// replaced.
template <class Escape>
void AppendEscaped(std::string& out, std::string_view text, Escape escape) {
    // Start of the stretch not yet copied. For "a<b" the "<" at 1 copies "a", adds "&lt;" and sets
    // run to 2; the final append copies "b".
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view replacement = escape(text[i]);
        if (replacement.empty()) continue;
        out.append(text.substr(run, i - run));
        out.append(replacement);
        run = i + 1;
    }
    out.append(text.substr(run));
}

// An empty result means the character stays as it is. A parser turns raw line ends into "\n", so a
// "\r" seen here came from a character reference and must go out as one to survive another parse.
std::string_view TextEscape(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\r':
            return "&#xD;";
        default:
            return {};
    }
}

// Tab and line breaks go out as references because a parser would turn the raw characters into
// spaces. ">" stays raw here, unlike in text.
std::string_view AttributeEscape(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '"':
            return "&quot;";
        case '\t':
            return "&#x9;";
        case '\n':
            return "&#xA;";
        case '\r':
            return "&#xD;";
        default:
            return {};
    }
}

std::string_view InstructionEscape(char c) { return c == '\r' ? "&#xD;" : std::string_view(); }

// A namespace URI in quotes as libxml2 writes it: in single quotes when it
// holds a double quote and no single one, else in double quotes with each
// double quote as &quot;.
void AppendQuotedUri(std::string& out, std::string_view uri) {
    const bool doubleQuote = uri.find('"') != std::string_view::npos;
    if (doubleQuote && uri.find('\'') == std::string_view::npos) {
        out += '\'';
        out += uri;
        out += '\'';
        return;
    }
    out += '"';
    AppendEscaped(out, uri, [](char c) { return c == '"' ? std::string_view("&quot;") : std::string_view(); });
    out += '"';
}

// Attributes without a namespace first, by name; then by namespace URI and
// local name.
bool CanonicalOrder(std::string_view uriA, std::string_view localA, std::string_view uriB, std::string_view localB) {
    // So id comes before any attribute in a namespace, and of two such attributes the URI decides,
    // whatever their prefixes are.
    if (uriA.empty() != uriB.empty()) return uriA.empty();
    if (uriA != uriB) return uriA < uriB;
    return localA < localB;
}

}  // namespace

void AppendCanonicalAttributeValue(std::string& out, std::string_view value) {
    AppendEscaped(out, value, AttributeEscape);
}

bool XmlCanonicalHandler::Canonicalize(XmlEventReader& reader, std::string_view text, std::string& out) {
    out.clear();
    out_ = &out;
    scope_.Clear();
    open_.clear();
    apexDepth_ = excludedDepth_ = 0;
    apexDone_ = namespaceRefused_ = false;
    return reader.Read(text, *this);
}

// Runs for every element, also those outside the apex, and once set the flag stays set for the
// rest of the text. An empty URI only undeclares the default namespace and is passed over. "urn:a"
// has a scheme and passes; "a/b" has none and is refused.
void XmlCanonicalHandler::CheckNamespaces(const XmlEventElement& element) {
    for (const XmlEventNamespace& ns : element.namespaces) {
        if (ns.uri.empty() || namespaceRefused_) continue;
        // xmlParseURI needs a terminated string, which a view does not promise.
        uri_.assign(ns.uri);
        xmlURIPtr uri = xmlParseURI(uri_.c_str());
        namespaceRefused_ = uri == nullptr || uri->scheme == nullptr || uri->scheme[0] == '\0';
        xmlFreeURI(uri);
    }
}

// A depth of 0 means "not inside one", so apexDepth_ and excludedDepth_ hold the depth of the
// element that opened the region until its end tag. Outside the apex an excluded choice has no
// effect; on the apex itself it leaves the output empty.
void XmlCanonicalHandler::StartElement(const XmlEventElement& element) {
    scope_.Enter(element);
    CheckNamespaces(element);
    const Choice choice = Choose(element);
    const size_t depth = scope_.Depth();
    if (apexDepth_ == 0) {
        if (apexDone_ || !choice.apex) return;
        apexDepth_ = depth;
        if (choice.excluded) excludedDepth_ = depth;
        if (Writing()) WriteStart(element, true);
        return;
    }
    // Only the outermost excluded element is recorded: a nested one taking its place would end the
    // exclusion at its own end tag, too early.
    if (excludedDepth_ == 0 && choice.excluded) excludedDepth_ = depth;
    if (Writing()) WriteStart(element, false);
}

void XmlCanonicalHandler::EndElement() {
    Closing();
    const size_t depth = scope_.Depth();
    // Tested before the depths are cleared, so an excluded element gets no end tag, just as it got
    // no start tag. That keeps open_ in step: a name is pushed and popped only while writing.
    if (Writing()) {
        *out_ += "</";
        WriteName(open_.back());
        *out_ += '>';
        open_.pop_back();
    }
    if (excludedDepth_ == depth) excludedDepth_ = 0;
    if (apexDepth_ == depth) {
        apexDepth_ = 0;
        apexDone_ = true;
    }
    // Last, because Closing and the depth comparisons above need the element still in scope.
    scope_.Leave();
}

void XmlCanonicalHandler::Text(std::string_view text) {
    if (Writing()) AppendEscaped(*out_, text, TextEscape);
}

void XmlCanonicalHandler::ProcessingInstruction(std::string_view target, std::string_view data) {
    if (!Writing()) return;
    *out_ += "<?";
    *out_ += target;
    // Without data there is no blank after the target: "<?go?>".
    if (!data.empty()) {
        *out_ += ' ';
        AppendEscaped(*out_, data, InstructionEscape);
    }
    *out_ += "?>";
}

void XmlCanonicalHandler::WriteName(const XmlEventName& name) {
    if (!name.prefix.empty()) {
        *out_ += name.prefix;
        *out_ += ':';
    }
    *out_ += name.local;
}

void XmlCanonicalHandler::WriteStart(const XmlEventElement& element, bool apex) {
    *out_ += '<';
    WriteName(element.name);
    WriteNamespaces(element, apex);
    WriteAttributes(element, apex);
    *out_ += '>';
    open_.push_back(element.name);
}

// The apex renders every namespace in scope but an empty default one; an
// element under it, the declarations whose binding its parent does not
// already have in scope.
void XmlCanonicalHandler::WriteNamespaces(const XmlEventElement& element, bool apex) {
    namespaces_.clear();
    if (apex) {
        scope_.InScope(inScope_);
        for (const XmlScope::Binding* b : inScope_)
            if (!b->prefix.empty() || !b->uri.empty()) namespaces_.push_back({b->prefix, b->uri});
    } else {
        const size_t parent = scope_.Depth() - 1;
        for (const XmlEventNamespace& ns : element.namespaces) {
            const XmlScope::Binding* above = scope_.Find(ns.prefix, parent);
            // With nothing bound above, only xmlns="" changes nothing. Under a parent with
            // xmlns="urn:x", a child repeating it renders nothing, while a child with xmlns=""
            // must render it to leave that namespace.
            const bool same = above != nullptr ? above->uri == ns.uri : ns.prefix.empty() && ns.uri.empty();
            if (!same) namespaces_.push_back(ns);
        }
    }
    // The default namespace has an empty prefix and so sorts first.
    std::sort(namespaces_.begin(), namespaces_.end(),
              [](const XmlEventNamespace& a, const XmlEventNamespace& b) { return a.prefix < b.prefix; });
    for (const XmlEventNamespace& ns : namespaces_) {
        *out_ += " xmlns";
        if (!ns.prefix.empty()) {
            *out_ += ':';
            *out_ += ns.prefix;
        }
        *out_ += '=';
        AppendQuotedUri(*out_, ns.uri);
    }
}

// The apex also carries the xml: attributes its ancestors hold and it does
// not.
void XmlCanonicalHandler::WriteAttributes(const XmlEventElement& element, bool apex) {
    attributes_.clear();
    for (const XmlEventAttribute& a : element.attributes)
        attributes_.push_back({a.name.prefix, a.name.local, a.name.uri, a.value});
    if (apex) {
        scope_.XmlAttributes(scope_.Depth() - 1, inherited_);
        for (const XmlScope::XmlAttribute* x : inherited_) {
            // The element's own xml:lang wins over an inherited one; writing both would give a
            // duplicate attribute.
            const bool own = std::any_of(element.attributes.begin(), element.attributes.end(), [&](const auto& a) {
                return a.name.uri == kXmlNamespace && a.name.local == x->name;
            });
            if (!own) attributes_.push_back({"xml", x->name, kXmlNamespace, x->value});
        }
    }
    std::sort(attributes_.begin(), attributes_.end(),
              [](const Attribute& a, const Attribute& b) { return CanonicalOrder(a.uri, a.local, b.uri, b.local); });
    for (const Attribute& a : attributes_) {
        *out_ += ' ';
        if (!a.uri.empty()) {
            *out_ += a.prefix;
            *out_ += ':';
        }
        *out_ += a.local;
        *out_ += "=\"";
        AppendCanonicalAttributeValue(*out_, a.value);
        *out_ += '"';
    }
}

}  // namespace quorlen::platform
