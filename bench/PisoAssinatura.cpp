/*
 * Runs the bare steps of signing directly on libxml2 and the platform's crypto, with the
 * credential and the text to sign prepared once in the constructor.
 */
#include "bench/PisoAssinatura.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include "bench/DocumentosNFe.h"
#include "platform/XmlC14N.h"
#include "platform/crypto/Digest.h"

namespace quorlen::bench {

xmlNodePtr ElementoXml(xmlNodePtr no, const char* nome) {
    // Depth first, in document order; null when no element matches.
    for (; no != nullptr; no = no->next) {
        if (no->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(no->name, reinterpret_cast<const xmlChar*>(nome))) return no;
        if (xmlNodePtr achado = ElementoXml(no->children, nome)) return achado;
    }
    return nullptr;
}

PisoAssinatura::PisoAssinatura() : credencial_(platform::crypto::LoadPkcs12(Pfx(), kSenha)), signedInfo_(640, 'x') {}

// The text must be well formed and hold an infNFe.
void PisoAssinatura::Assinar(const std::string& xml) const {
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlNodePtr inf = ElementoXml(xmlDocGetRootElement(doc), "infNFe");
    benchmark::DoNotOptimize(
        platform::crypto::Digest(platform::crypto::DigestAlgorithm::Sha1, platform::CanonicalizeElement(inf)));
    // Signs the fixed text rather than one built from the digest above.
    benchmark::DoNotOptimize(
        platform::crypto::Sign(credencial_->Key(), platform::crypto::DigestAlgorithm::Sha1, signedInfo_));
    // inf points into this tree, so it is freed last.
    xmlFreeDoc(doc);
}

}  // namespace quorlen::bench
