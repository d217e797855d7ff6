/*
 * Builds the Signature element as text, by plain concatenation in the order the XML-Signature
 * schema asks for. The digest selects a pair of algorithm URIs, one for the signature and one for
 * the reference, while canonicalisation is the same in both places. DigestValue, SignatureValue
 * and, when asked for, X509Certificate are left empty.
 */
#include "fiscal/common/xml/XmlTextoAssinatura.h"

namespace quorlen::common {

namespace {

constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

struct Algoritmos {
    std::string_view assinatura;
    std::string_view digest;
};

Algoritmos AlgoritmosDe(TSSLDgst digest) {
    switch (digest) {
    case TSSLDgst::dgstSHA256:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"};
    case TSSLDgst::dgstSHA512:
        return {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"};
    default:
        return {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"};
    }
}

}  // namespace

std::string ModeloElementoAssinatura(std::string_view identificador, bool incluirX509Data,
                                     std::string_view atributosSignature, TSSLDgst digest,
                                     std::string_view atributosSignatureValue) {
    const Algoritmos algoritmos = AlgoritmosDe(digest);
    // An identifier "A1" gives URI="#A1", a reference to the element with that Id; an empty one
    // gives URI="", which in XML-Signature means the whole document that holds the signature.
    const std::string uri = identificador.empty() ? std::string() : "#" + std::string(identificador);
    std::string out;
    out += "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"";
    out += atributosSignature;
    out += ">";
    out += "<SignedInfo>";
    out += "<CanonicalizationMethod Algorithm=\"" + std::string(kC14N) + "\" />";
    out += "<SignatureMethod Algorithm=\"" + std::string(algoritmos.assinatura) + "\" />";
    out += "<Reference URI=\"" + uri + "\">";
    out += "<Transforms>";
    // The enveloped transform takes the Signature itself out of what is digested, so filling in
    // its values later leaves the digest valid. It must stand before canonicalisation, which turns
    // the nodes into bytes.
    out += "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />";
    out += "<Transform Algorithm=\"" + std::string(kC14N) + "\" />";
    out += "</Transforms>";
    out += "<DigestMethod Algorithm=\"" + std::string(algoritmos.digest) + "\" />";
    out += "<DigestValue></DigestValue>";
    out += "</Reference>";
    out += "</SignedInfo>";
    out += "<SignatureValue";
    out += atributosSignatureValue;
    out += "></SignatureValue>";
    out += "<KeyInfo>";
    // KeyInfo is written either way; without the certificate it stays an empty element.
    if (incluirX509Data) out += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    out += "</KeyInfo>";
    out += "</Signature>";
    return out;
}

}  // namespace quorlen::common
