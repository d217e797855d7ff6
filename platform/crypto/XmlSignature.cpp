#include "platform/crypto/XmlSignature.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Base64.h"
#include "platform/Exception.h"
#include "platform/XmlC14N.h"
#include "platform/XmlMarkup.h"
#include "platform/XmlParse.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/SignedElement.h"

namespace quorlen::platform::crypto {
namespace {

constexpr std::string_view kDsigNs = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";

struct AlgorithmRow {
    std::string_view uri;
    DigestAlgorithm digest;
};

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
    for (const auto& row : rows)
        if (row.uri == uri) return row.digest;
    return std::nullopt;
}

using DocPtr = XmlDocPtr;

DocPtr Parse(std::string_view xml) {
    try {
        return ParseOutsideXml(xml, "UTF-8");
    } catch (const XmlDoctypeRefused&) {
        throw;
    } catch (const Exception&) {
        throw Exception("XML inválido para assinatura");
    }
}

std::string_view Name(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string QualifiedName(const xmlNode* node) {
    if (node->ns != nullptr && node->ns->prefix != nullptr)
        return std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + std::string(Name(node));
    return std::string(Name(node));
}

bool InDsig(const xmlNode* node) {
    return node->ns != nullptr && reinterpret_cast<const char*>(node->ns->href) == kDsigNs;
}

std::string Attr(const xmlNode* node, std::string_view name) {
    if (node == nullptr) return {};
    const std::string n(name);
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(n.c_str()));
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string Content(const xmlNode* node) {
    if (node == nullptr) return {};
    xmlChar* value = xmlNodeGetContent(node);
    std::string text(value == nullptr ? "" : reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

xmlNode* Child(const xmlNode* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    for (xmlNode* c = parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == name) return c;
    return nullptr;
}

// The first element of that local name at or under node, in document order.
xmlNode* FindFirst(xmlNode* node, std::string_view name) {
    if (Name(node) == name) return node;
    for (xmlNode* c = node->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlNode* found = FindFirst(c, name)) return found;
    }
    return nullptr;
}

xmlNode* SignatureChild(const xmlNode* parent, std::string_view name) {
    for (xmlNode* c = parent == nullptr ? nullptr : parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && Name(c) == name && InDsig(c)) return c;
    return nullptr;
}

// Position of node among the document's elements in document order.
bool PreorderIndex(const xmlNode* from, const xmlNode* target, size_t& index) {
    for (const xmlNode* n = from; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (n == target) return true;
        ++index;
        if (PreorderIndex(n->children, target, index)) return true;
    }
    return false;
}

std::string OrDefault(const std::string& value, const char* fallback) { return value.empty() ? fallback : value; }

void Fill(std::string& text, std::string_view open, std::string_view close, std::string_view value) {
    const std::string empty = std::string(open) + std::string(close);
    const size_t at = text.find(empty);
    if (at == std::string::npos) throw Exception("Modelo da assinatura inválido: falta " + std::string(close));
    text.insert(at + open.size(), value);
}

const ElementSpan& SpanOf(const std::vector<ElementSpan>& spans, const xmlDoc* doc, const xmlNode* node) {
    size_t index = 0;
    if (!PreorderIndex(xmlDocGetRootElement(doc), node, index) || index >= spans.size() ||
        spans[index].name != QualifiedName(node))
        throw Exception("Não foi possível localizar o elemento <" + QualifiedName(node) + "> no texto do XML");
    return spans[index];
}

// The text as an attribute value in double quotes.
std::string AttributeText(std::string_view value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The canonical form of the signature's SignedInfo as it will stand under
// docElement. Canonicalising it inside the document would walk every node of
// the document once more; its canonical form depends only on its own
// subtree, the namespaces in scope and (C14N 1.0) the xml: attributes of its
// ancestors, which a small document of its own repeats on its root.
std::string CanonicalSignedInfo(const xmlNode* docElement, const std::string& signatureNode,
                                const std::string& signature) {
    std::string text = "<r";
    if (xmlNsPtr* namespaces = xmlGetNsList(docElement->doc, docElement)) {
        for (xmlNsPtr* ns = namespaces; *ns != nullptr; ++ns) {
            text += " xmlns";
            if ((*ns)->prefix != nullptr) text += ":" + std::string(reinterpret_cast<const char*>((*ns)->prefix));
            text += "=\"" + AttributeText(reinterpret_cast<const char*>((*ns)->href)) + "\"";
        }
        xmlFree(namespaces);
    }
    std::vector<std::string> inherited;
    for (const xmlNode* n = docElement; n != nullptr && n->type == XML_ELEMENT_NODE; n = n->parent) {
        for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
            if (a->ns == nullptr || !xmlStrEqual(a->ns->href, XML_XML_NAMESPACE)) continue;
            const std::string name(reinterpret_cast<const char*>(a->name));
            if (std::find(inherited.begin(), inherited.end(), name) != inherited.end()) continue;
            inherited.push_back(name);
            text += " xml:" + name + "=\"" + AttributeText(Content(reinterpret_cast<const xmlNode*>(a))) + "\"";
        }
    }
    text += ">" + signature + "</r>";
    DocPtr small(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* root = small ? xmlDocGetRootElement(small.get()) : nullptr;
    const xmlNode* signedInfo = root ? Child(SignatureChild(root, signatureNode), "SignedInfo") : nullptr;
    if (root == nullptr) throw Exception("Modelo da assinatura inválido");
    if (signedInfo == nullptr) throw Exception("Modelo da assinatura inválido: falta SignedInfo");
    return CanonicalizeElement(signedInfo);
}

}  // namespace

void XmlSigner::Sign(std::string_view xml, const XmlSignatureInput& input, std::string& out) {
    const XmlSignaturePlace& place = input.place;
    DocPtr doc = Parse(xml);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* docElement = place.docElement.empty() ? root : FindFirst(root, place.docElement);
    if (docElement == nullptr) throw Exception("Elemento <" + place.docElement + "> não encontrado no XML");
    xmlNode* infElement = place.infElement.empty() ? docElement : FindFirst(docElement, place.infElement);
    if (infElement == nullptr) throw Exception("Elemento <" + place.infElement + "> não encontrado no XML");
    const std::string idName = OrDefault(place.idAttribute, "Id");
    const std::string id = Attr(infElement, idName);
    if (id.empty()) throw Exception("Atributo " + idName + " não encontrado em <" + QualifiedName(infElement) + ">");

    xmlNode* existing = SignatureChild(docElement, OrDefault(place.signatureNode, "Signature"));
    // Where the text changes, found before the tree does.
    ElementSpans(xml, spans_);
    const ElementSpan& span = SpanOf(spans_, doc.get(), existing != nullptr ? existing : docElement);
    const size_t cutFrom = existing != nullptr ? span.start : span.contentEnd;
    const size_t cutTo = existing != nullptr ? span.end : span.contentEnd;

    std::string signature = input.signatureTemplate(id);
    CanonicalizeElement(infElement, existing, canonical_);
    Fill(signature, "<DigestValue>", "</DigestValue>", EncodeBase64(Digest(input.digest, canonical_)));
    Fill(signature, "<X509Certificate>", "</X509Certificate>", EncodeBase64(input.certificateDer));

    const std::string signatureValue =
        input.sign(CanonicalSignedInfo(docElement, OrDefault(place.signatureNode, "Signature"), signature));

    const size_t valueEnd = signature.find("</SignatureValue>");
    if (valueEnd == std::string::npos || valueEnd == 0 || signature[valueEnd - 1] != '>')
        throw Exception("Modelo da assinatura inválido: falta SignatureValue");
    signature.insert(valueEnd, EncodeBase64(signatureValue));

    // The tree is no longer needed: its memory is free before the text is
    // copied into out.
    doc.reset();
    out.clear();
    out.reserve(xml.size() - (cutTo - cutFrom) + signature.size());
    out.append(xml.substr(0, cutFrom));
    out.append(signature);
    out.append(xml.substr(cutTo));
}

std::string VerifyXmlSignature(std::string_view xml, const XmlSignaturePlace& place, const SignerTrust* signer) {
    DocPtr doc = Parse(xml);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    xmlNode* infElement = place.infElement.empty() ? root : FindFirst(root, place.infElement);
    if (infElement == nullptr) return "Elemento <" + place.infElement + "> não encontrado no XML";
    const std::string idName = OrDefault(place.idAttribute, "Id");
    if (std::string ambiguous = AmbiguousSignedElement(XmlNode(root), XmlNode(infElement), idName); !ambiguous.empty())
        return ambiguous;
    const std::string id = Attr(infElement, idName);
    if (id.empty()) return "Atributo " + idName + " não encontrado em <" + QualifiedName(infElement) + ">";

    const std::string signatureName = OrDefault(place.signatureNode, "Signature");
    xmlNode* signature = SignatureChild(infElement->parent, signatureName);
    if (signature == nullptr) signature = SignatureChild(infElement, signatureName);
    if (signature == nullptr) return "Assinatura não encontrada no XML";

    const xmlNode* signedInfo = Child(signature, "SignedInfo");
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
    if (uri != "#" + id)
        return "A referência da assinatura (\"" + uri + "\") não aponta para o " + idName + " de <" +
               QualifiedName(infElement) + "> (\"" + id + "\")";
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
        if (Digest(*digest, CanonicalizeElement(infElement, signature)) != expected)
            return "DigestValue não confere: o conteúdo assinado foi alterado";
        const std::string der =
            DecodeBase64(Content(Child(Child(Child(signature, "KeyInfo"), "X509Data"), "X509Certificate")));
        if (der.empty()) return "Certificado não encontrado na assinatura";
        const X509Ptr certificate = ParseCertificateDer(der);
        const PkeyPtr publicKey(X509_get_pubkey(certificate.get()));
        const std::string value = DecodeBase64(Content(Child(signature, "SignatureValue")));
        if (!Verify(publicKey.get(), *signatureDigest, CanonicalizeElement(signedInfo), value))
            return "SignatureValue não confere com o certificado da assinatura";
        if (signer != nullptr) return CheckSigner(certificate.get(), XmlNode(infElement), *signer);
    } catch (const Exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace quorlen::platform::crypto
