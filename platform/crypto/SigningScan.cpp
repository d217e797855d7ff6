/*
 * Finds, during one canonicalization pass, the parts of a document that a signature needs, and
 * canonicalizes a signature's SignedInfo as it would read inside that document. The canonicalizer
 * calls Choose as elements open and Closing as they end; the answers mark where the output starts
 * and what stays out of it. SigningScan also records element positions, qualified names, the id
 * and the namespace context. SignedInfoScan parses the signature text within such a context, so
 * that inherited declarations are in scope.
 */
#include "platform/crypto/SigningScan.h"

#include "platform/Exception.h"

namespace quorlen::platform::crypto {
namespace {

std::string QualifiedName(const XmlEventName& name) {
    return name.prefix.empty() ? std::string(name.local) : std::string(name.prefix) + ":" + std::string(name.local);
}

std::string_view OrDefault(std::string_view value, std::string_view fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

bool SigningScan::Run(XmlEventReader& reader, std::string_view xml, const SigningNames& names, std::string& canonical) {
    names_ = names;
    // Everything an earlier run recorded is cleared, so one object can serve several documents.
    count_ = docDepth_ = 0;
    docElement_ = infElement_ = signature_ = kNoElement;
    docOpen_ = false;
    docName_.clear();
    infName_.clear();
    signatureName_.clear();
    id_.clear();
    context_.clear();
    return Canonicalize(reader, xml, canonical);
}

XmlCanonicalHandler::Choice SigningScan::Choose(const XmlEventElement& element) {
    // Counted before any return, so that an index is the element's position among all elements in
    // document order, starting at 0.
    const size_t index = count_++;
    const size_t depth = Scope().Depth();
    const std::string_view local = element.name.local;
    Choice choice;
    // Without a configured name the root, at depth 1, is the document element; otherwise the first
    // element of that local name at any depth is. Later ones are ignored because docElement_ stays
    // set.
    if (docElement_ == kNoElement && (names_.docElement.empty() ? depth == 1 : local == names_.docElement)) {
        docElement_ = index;
        docDepth_ = depth;
        docOpen_ = true;
        docName_ = QualifiedName(element.name);
        KeepContext();
    }
    if (!docOpen_) return choice;
    // With no name configured the document element itself is the signed one, which is why this
    // test comes after docElement_ is set.
    if (infElement_ == kNoElement && (names_.infElement.empty() ? index == docElement_ : local == names_.infElement)) {
        infElement_ = index;
        infName_ = QualifiedName(element.name);
        const std::string_view idName = OrDefault(names_.idAttribute, "Id");
        for (const XmlEventAttribute& attribute : element.attributes) {
            // The id is the attribute of no namespace, the one the readers
            // read: a prefixed one of the same local name is another.
            if (attribute.name.local != idName || !attribute.name.prefix.empty()) continue;
            id_ = attribute.value;
            break;
        }
        choice.apex = true;
    }
    // Only a direct child of the document element counts, so a signature nested deeper, such as
    // one inside an embedded document, stays part of the signed content. Marking it excluded keeps
    // the signature out of what it signs.
    if (signature_ == kNoElement && depth == docDepth_ + 1 && local == OrDefault(names_.signatureNode, "Signature") &&
        element.name.uri == kDsigNamespace) {
        signature_ = index;
        signatureName_ = QualifiedName(element.name);
        choice.excluded = true;
    }
    return choice;
}

void SigningScan::Closing() {
    // Descendants close at greater depths, so equality means the document element itself is
    // ending; from then on Choose records nothing more.
    if (docOpen_ && Scope().Depth() == docDepth_) docOpen_ = false;
}

// A namespace URI is kept as the parser handed it on, which a parser reads
// back the same when "<" and quotes and white space characters are written as
// references.
void SigningScan::KeepContext() {
    Scope().InScope(bindings_);
    for (const XmlScope::Binding* b : bindings_) {
        context_ += " xmlns";
        if (!b->prefix.empty()) {
            context_ += ':';
            context_ += b->prefix;
        }
        context_ += "=\"";
        for (const char c : b->uri) {
            // An ampersand in the kept URI already begins a reference; escaping it again would
            // change the URI when it is read back.
            if (c == '&') {
                context_ += c;
            } else {
                AppendCanonicalAttributeValue(context_, std::string_view(&c, 1));
            }
        }
        context_ += '"';
    }
    Scope().XmlAttributes(Scope().Depth(), xmlAttributes_);
    for (const XmlScope::XmlAttribute* a : xmlAttributes_) {
        context_ += " xml:";
        context_ += a->name;
        context_ += "=\"";
        AppendCanonicalAttributeValue(context_, a->value);
        context_ += '"';
    }
}

void SignedInfoScan::Run(XmlEventReader& reader, std::string_view context, std::string_view signature,
                         std::string_view signatureNode, std::string& canonical) {
    signatureNode_ = OrDefault(signatureNode, "Signature");
    signatureDepth_ = 0;
    signatureSeen_ = found_ = false;
    text_.clear();
    // context goes straight into the start tag, so it must be empty or attribute text led by a
    // blank, as KeepContext writes it. The wrapper puts the signature at depth 2 and SignedInfo at
    // depth 3.
    text_.append("<r").append(context).append(">").append(signature).append("</r>");
    bool namespacesHold = false;
    // A parse failure leaves namespacesHold false, so it ends in the same error as a template
    // whose namespaces do not hold.
    try {
        namespacesHold = Canonicalize(reader, text_, canonical);
    } catch (const Exception&) {
    }
    if (!namespacesHold) throw Exception("Modelo da assinatura inválido");
    if (!found_) throw Exception("Modelo da assinatura inválido: falta SignedInfo");
    if (NamespaceRefused()) throw Exception("Falha na canonicalização do XML");
}

XmlCanonicalHandler::Choice SignedInfoScan::Choose(const XmlEventElement& element) {
    const size_t depth = Scope().Depth();
    Choice choice;
    // Only the first signature element is entered. signatureDepth_ is nonzero just while it is
    // open, which ties the SignedInfo found at depth 3 to that signature.
    if (depth == 2 && !signatureSeen_ && element.name.local == signatureNode_ && element.name.uri == kDsigNamespace) {
        signatureSeen_ = true;
        signatureDepth_ = depth;
    } else if (depth == 3 && signatureDepth_ != 0 && !found_ && element.name.local == "SignedInfo") {
        found_ = true;
        choice.apex = true;
    }
    return choice;
}

void SignedInfoScan::Closing() {
    // Without this reset a SignedInfo under a later sibling of the signature would be taken for
    // its own.
    if (Scope().Depth() == signatureDepth_) signatureDepth_ = 0;
}

}  // namespace quorlen::platform::crypto
