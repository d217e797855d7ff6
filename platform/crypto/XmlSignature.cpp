/*
 * Signs an XML text by splicing a filled Signature element into its bytes, and checks such a
 * signature on a parsed tree. Signing works by position: one pass gives the canonical form and
 * element numbers, a second scan turns a number into byte offsets. The template then takes the
 * digest and certificate, its SignedInfo is canonicalised and signed, and the signature value goes
 * in last. Checking walks libxml2 nodes through small lookup helpers whose null and empty results
 * carry a missing element on to a refusal. The signer's members are working buffers that the next
 * Sign call overwrites.
 */
#include "platform/crypto/XmlSignature.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Base64.h"
#include "platform/Exception.h"
#include "platform/Prefault.h"
#include "platform/XmlC14N.h"
#include "platform/XmlEncoding.h"
#include "platform/XmlParse.h"
#include "platform/XmlStructure.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/SignedElement.h"
#include "platform/crypto/SigningScan.h"

namespace quorlen::platform::crypto {
namespace {

constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct AlgorithmRow {
    std::string_view uri;
    DigestAlgorithm digest;
};

// Signature and digest methods have separate tables because their URIs differ: SHA-256 is
// xmldsig-more#rsa-sha256 here but xmlenc#sha256 as a digest, and neither is accepted in the
// other's place.
constexpr AlgorithmRow kSignatureMethods[] = {
    {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", DigestAlgorithm::Sha1},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", DigestAlgorithm::Sha256},
    {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", DigestAlgorithm::Sha512},
};

constexpr AlgorithmRow kDigestMethods[] = {
    {"http://www.w3.org/2000/09/xmldsig#sha1", DigestAlgorithm::Sha1},
    {"http://www.w3.org/2001/04/xmlenc#sha256", DigestAlgorithm::Sha256},
    {"http://www.w3.org/2001/04/xmlenc#sha512", DigestAlgorithm::Sha512},
};

template <size_t N>
std::optional<DigestAlgorithm> Lookup(const AlgorithmRow (&rows)[N], std::string_view uri) {
    // The comparison is exact, letter case included. A URI in no row gives nullopt, which the
    // caller turns into a refusal that quotes the URI.
    for (const auto& row : rows)
        if (row.uri == uri) return row.digest;
    return std::nullopt;
}

using DocPtr = XmlDocPtr;

DocPtr Parse(std::string_view xml) {
    try {
        return ParseOutsideXml(xml, "UTF-8");
    } catch (const XmlDoctypeRefused&) {
        // The doctype refusal leaves with its own type and message, so its handler must stay ahead
        // of the one that puts a fixed text in place of the parser's.
        throw;
    } catch (const Exception&) {
        throw Exception("XML inválido para assinatura");
    }
}

// The local name, as a view into the node: it holds only while the document lives, and it must not
// be called with a null node.
std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string QualifiedName(const xmlNode* node) {
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        return std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + std::string(Name(node));
    return std::string(Name(node));
}

bool InDsig(const xmlNode* node) {
    // kDsigNamespace is a string_view, so this compares the characters of the URI, not two
    // pointers.
    return node->ns != nullptr && reinterpret_cast<const char*>(node->ns->href) == kDsigNamespace;
}

// The attribute of that name in no namespace, as the layout writes it: a
// prefixed one of the same local name is another attribute.
std::string Attr(const xmlNode* node, std::string_view name) {
    if (node == nullptr) return {};
    // libxml2 needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string n(name);
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(n.c_str()));
    // An absent attribute and an empty one both come back as an empty string, so callers test only
    // for empty.
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string Content(const xmlNode* node) {
    if (node == nullptr) return {};
    // libxml2 allocates this text, joined from the text of all descendants, and the caller must
    // release it with xmlFree once it is copied.
    xmlChar* value = xmlNodeGetContent(node);
    std::string text(value == nullptr ? "" : reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

xmlNode* Child(const xmlNode* parent, std::string_view name) {
    // Passing null through lets lookups be nested: with no Transforms element,
    // Child(Child(reference, "Transforms"), "Transform") is simply null. The match is by local
    // name among direct children only.
    if (parent == nullptr) return nullptr;
    for (xmlNode* c = parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == name) return c;
    return nullptr;
}

// The first element of that local name at or under node, in document order.
xmlNode* FindFirst(xmlNode* node, std::string_view name) {
    // The node is tested before its children, which gives document order. It must not be null; the
    // recursion goes as deep as the elements are nested.
    if (Name(node) == name) return node;
    for (xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlNode* found = FindFirst(c, name)) return found;
    }
    return nullptr;
}

// Unlike Child, this also requires the signature namespace, so an element that merely shares the
// local name is passed over.
xmlNode* SignatureChild(const xmlNode* parent, std::string_view name) {
    for (xmlNode* c = parent == nullptr ? nullptr : parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == name && InDsig(c)) return c;
    return nullptr;
}

int ChildrenNamed(const xmlNode* parent, std::string_view name) {
    int count = 0;
    for (const xmlNode* c = parent == nullptr ? nullptr : parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == name) ++count;
    return count;
}

std::string OrDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

void Fill(std::string& text, std::string_view open, std::string_view close, std::string_view value) {
    const std::string empty = std::string(open) + std::string(close);
    // Only the empty element, start and end tag side by side, is a place to fill; one with content
    // or written self-closed is not found. With "<DigestValue></DigestValue>" at 40, the value
    // goes in at 53, after the 13 characters of the start tag. The callers pass Base64, which
    // needs no XML escaping.
    const size_t at = text.find(empty);
    if (at == std::string::npos) throw Exception("Modelo da assinatura inválido: falta " + std::string(close));
    text.insert(at + open.size(), value);
}

// Why a reference that does not name the signed element's id is refused.
// Naming another of its attributes (a prefixed Id, say) would let the
// signature hold while the readers read the id, and the key in it, that it
// never named.
std::string ReferenceMismatch(const xmlNode* element, const std::string& uri, const std::string& idName,
                              const std::string& id) {
    for (xmlAttr* a = element->properties; a != nullptr; a = a->next) {
        const std::string_view name = reinterpret_cast<const char*>(a->name);
        // Skips the real id attribute and those whose value the reference does not name. With
        // Id="A1", x:Id="B2" and the URI "#B2", the loop stops at x:Id and the message names it.
        if ((a->ns == nullptr && name == idName) || uri != "#" + XmlAttribute(a).Text()) continue;
        const std::string prefix = a->ns == nullptr || a->ns->prefix == nullptr
                                       ? std::string()
                                       : reinterpret_cast<const char*>(a->ns->prefix) + std::string(":");
        return "A referência da assinatura (\"" + uri + "\") nomeia o atributo " + prefix + std::string(name) +
               " de <" + QualifiedName(element) + ">, não o seu " + idName + " (\"" + id + "\")";
    }
    return "A referência da assinatura (\"" + uri + "\") não aponta para o " + idName + " de <" +
           QualifiedName(element) + "> (\"" + id + "\")";
}

// The element at that position in document order, which must have the name
// the parse gave it.
const XmlStructure::Element& ElementOf(const XmlStructure& structure, size_t index, const std::string& name) {
    // The bound is tested before the index is narrowed to 32 bits, so a large one cannot wrap onto
    // a real element. The name test catches the two passes counting elements differently, which
    // would put the cut at the wrong bytes.
    if (index >= structure.size() || structure.Name(static_cast<uint32_t>(index)) != name)
        throw Exception("Não foi possível localizar o elemento <" + name + "> no texto do XML");
    return structure[static_cast<uint32_t>(index)];
}

}  // namespace

void XmlSigner::Sign(std::string_view xml, const XmlSignatureInput& input, std::string& out) {
    const XmlSignaturePlace& place = input.place;
    const std::string signatureNode = OrDefault(place.signatureNode, "Signature");
    bool namespacesHold = false;
    try {
        // The scan gets views of place and signatureNode, which both outlive its run. The default
        // signature name is settled above because signedInfoScan_ needs the same one.
        namespacesHold =
            scan_.Run(reader_, xml, {place.docElement, place.infElement, signatureNode, place.idAttribute}, canonical_);
    } catch (const XmlDoctypeRefused&) {
        throw;
    } catch (const Exception&) {
        throw Exception("XML inválido para assinatura");
    }
    // A namespace URI the canonical form refuses is refused where the
    // canonical form is made, below.
    if (!namespacesHold && !scan_.NamespaceRefused()) throw Exception("XML inválido para assinatura");
    if (scan_.DocElement() == kNoElement) throw Exception("Elemento <" + place.docElement + "> não encontrado no XML");
    if (scan_.InfElement() == kNoElement) throw Exception("Elemento <" + place.infElement + "> não encontrado no XML");
    // The reference is built from this Id, so an attribute that is present but empty is refused
    // like a missing one.
    if (scan_.Id().empty())
        throw Exception("Atributo " + OrDefault(place.idAttribute, "Id") + " não encontrado em <" +
                        scan_.InfElementName() + ">");

    // Where the text changes.
    structure_.Scan(xml);
    // An existing Signature is replaced whole. Otherwise both cuts fall at the end of docElement's
    // content, so nothing is removed and the new element becomes its last child.
    const bool existing = scan_.Signature() != kNoElement;
    const XmlStructure::Element& span = existing ? ElementOf(structure_, scan_.Signature(), scan_.SignatureName())
                                                 : ElementOf(structure_, scan_.DocElement(), scan_.DocElementName());
    const size_t cutFrom = existing ? span.start : span.contentEnd;
    const size_t cutTo = existing ? span.end : span.contentEnd;
    if (scan_.NamespaceRefused()) throw Exception("Falha na canonicalização do XML");

    // Filled in memory kept from the last signature: after a trim, a block of
    // its size grown afresh lands on pages the kernel must hand out again.
    const std::string model = input.signatureTemplate(scan_.Id());
    signature_.assign(model.data(), model.size());
    // The digest must be in place before SignedInfo is canonicalised, since DigestValue is part of
    // what gets signed. canonical_ already leaves out an old Signature inside the element, so
    // signing again digests the same content.
    Fill(signature_, "<DigestValue>", "</DigestValue>", EncodeBase64(Digest(input.digest, canonical_)));
    Fill(signature_, "<X509Certificate>", "</X509Certificate>", EncodeBase64(input.certificateDer));

    // Inclusive canonicalisation writes inherited namespaces on SignedInfo. The template alone
    // lacks those of the document, so the scope at docElement is supplied; without it the signed
    // bytes would differ from those a verifier derives from the finished document.
    signedInfoScan_.Run(reader_, scan_.Context(), signature_, signatureNode, signedInfo_);
    const std::string signatureValue = input.sign(signedInfo_);

    const size_t valueEnd = signature_.find("</SignatureValue>");
    // The character before the end tag must close a start tag, which means the element is empty,
    // though its start tag may carry attributes. The test for 0 keeps the index from going below
    // the start. SignatureValue lies outside SignedInfo, so filling it now does not disturb what
    // was signed.
    if (valueEnd == std::string::npos || valueEnd == 0 || signature_[valueEnd - 1] != '>')
        throw Exception("Modelo da assinatura inválido: falta SignatureValue");
    signature_.insert(valueEnd, EncodeBase64(signatureValue));

    // In a text of 1000 bytes with an old Signature at 600 to 900 and a new one of 320, this gives
    // 1000 - 300 + 320 = 1020.
    const size_t size = xml.size() - (cutTo - cutFrom) + signature_.size();
    const char* kept = out.data();
    // First change to out: the checks and callbacks that can raise Exception are behind, which is
    // what leaves it untouched when signing fails. xml must not view out's storage, since its
    // bytes are still read below.
    out.clear();
    out.reserve(size);
    // The signed text is the one large block a signature may allocate afresh;
    // a block the caller kept is present already, and walking its pages again
    // would cost what a signature into kept memory saves.
    if (out.data() != kept) PrefaultForWriting(out.data(), size);
    out.append(xml.substr(0, cutFrom));
    out.append(signature_);
    out.append(xml.substr(cutTo));
}

// Structure, algorithms and reference are settled first, each failure returning its reason at
// once; digest and key work starts only when those hold.
std::string VerifyXmlSignature(std::string_view xml, const XmlSignaturePlace& place, const SignerTrust* signer) {
    // The characters every reader of the document takes from its bytes.
    std::string decoded;
    // This stands outside the try below, so a text that cannot be decoded or parsed raises,
    // whereas a signature that fails a check returns a reason.
    DocPtr doc = Parse(DecodeXml(xml, decoded));
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* infElement = place.infElement.empty() ? root : FindFirst(root, place.infElement);
    if (infElement == nullptr) return "Elemento <" + place.infElement + "> não encontrado no XML";
    const std::string idName = OrDefault(place.idAttribute, "Id");
    if (std::string ambiguous = AmbiguousSignedElement(XmlNode(root), XmlNode(infElement), idName); !ambiguous.empty())
        return ambiguous;
    const std::string id = Attr(infElement, idName);
    if (id.empty()) return "Atributo " + idName + " não encontrado em <" + QualifiedName(infElement) + ">";

    const std::string signatureName = OrDefault(place.signatureNode, "Signature");
    // The readers take the first child of that name beside the signed
    // element, whatever its namespace: a second one, a look-alike outside
    // the signature's namespace among them, would let them show a signature
    // block that is not the one checked.
    if (ChildrenNamed(infElement->parent, signatureName) > 1)
        return "O XML traz mais de um elemento <" + signatureName +
               "> junto ao elemento assinado: não há como saber qual deles é a assinatura";
    // The sibling position is tried first, then the inside of the signed element. For a root
    // element the parent is the document node, whose children can be walked in the same way.
    xmlNode* signature = SignatureChild(infElement->parent, signatureName);
    if (signature == nullptr) signature = SignatureChild(infElement, signatureName);
    if (signature == nullptr) return "Assinatura não encontrada no XML";

    const xmlNode* signedInfo = Child(signature, "SignedInfo");
    // A missing SignedInfo or method element yields an empty string here and is refused as an
    // unsupported method. Past this test signedInfo is therefore not null.
    const std::string c14n = Attr(Child(signedInfo, "CanonicalizationMethod"), "Algorithm");
    if (c14n != kC14N) return "Método de canonicalização não suportado: \"" + c14n + "\"";
    const std::string signatureMethod = Attr(Child(signedInfo, "SignatureMethod"), "Algorithm");
    const auto signatureDigest = Lookup(kSignatureMethods, signatureMethod);
    if (!signatureDigest) return "Método de assinatura não suportado: \"" + signatureMethod + "\"";

    const xmlNode* reference = Child(signedInfo, "Reference");
    if (reference == nullptr) return "A assinatura deve ter uma única referência";
    for (const xmlNode* r = reference->next; r != nullptr; r = r->next)
        if (r->type == XML_ELEMENT_NODE && Name(r) == "Reference") return "A assinatura deve ter uma única referência";
    const std::string uri = Attr(reference, "URI");
    // The match is exact: for the id "A1" only "#A1" passes. As id is not empty, an empty URI,
    // which stands for the whole document, is refused too.
    if (uri != "#" + id) return ReferenceMismatch(infElement, uri, idName, id);
    // Elements after the first Transform are held to the same two algorithms whatever their name,
    // because the digest below is computed in one fixed way and would not apply another transform.
    for (const xmlNode* t = Child(Child(reference, "Transforms"), "Transform"); t != nullptr; t = t->next) {
        if (t->type != XML_ELEMENT_NODE) continue;
        const std::string algorithm = Attr(t, "Algorithm");
        if (algorithm != kEnveloped && algorithm != kC14N) return "Transformação não suportada: \"" + algorithm + "\"";
    }
    const std::string digestMethod = Attr(Child(reference, "DigestMethod"), "Algorithm");
    const auto digest = Lookup(kDigestMethods, digestMethod);
    if (!digest) return "Método de digest não suportado: \"" + digestMethod + "\"";

    try {
        const std::string expected = DecodeBase64(Content(Child(reference, "DigestValue")));
        // Passing the signature leaves it out of the canonical form, as the enveloped transform
        // asks; otherwise the digest would cover the element that holds it. Raw digest bytes are
        // compared, not their Base64 text.
        if (Digest(*digest, CanonicalizeElement(infElement, signature)) != expected)
            return "DigestValue não confere: o conteúdo assinado foi alterado";
        const std::string der =
            DecodeBase64(Content(Child(Child(Child(signature, "KeyInfo"), "X509Data"), "X509Certificate")));
        if (der.empty()) return "Certificado não encontrado na assinatura";
        const X509Ptr certificate = ParseCertificateDer(der);
        const PkeyPtr publicKey(X509_get_pubkey(certificate.get()));
        const std::string value = DecodeBase64(Content(Child(signature, "SignatureValue")));
        // The key signs only SignedInfo; the document's content is bound through the digest
        // compared above. Both tests are needed for the signature to cover the content.
        if (!Verify(publicKey.get(), *signatureDigest, CanonicalizeElement(signedInfo), value))
            return "SignatureValue não confere com o certificado da assinatura";
        if (signer != nullptr) return CheckSigner(certificate.get(), XmlNode(infElement), *signer);
    } catch (const Exception& e) {
        // Exceptions from decoding Base64, reading the certificate or canonicalising become the
        // returned reason, like any other failed check.
        return e.what();
    }
    return {};
}

}  // namespace quorlen::platform::crypto
