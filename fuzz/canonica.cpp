// The signer's streaming canonical form against libxml2's canonicalisation
// over a tree of the same text: the signer must find the elements the tree
// has where the tree has them, write the signed element's canonical form
// byte for byte as libxml2 does, and sign the SignedInfo libxml2 finds in the
// signed text. A text the streaming pass refuses must be one the tree door
// refuses too, unless it breaks the namespace rules (which the signer
// refuses on purpose).
//
// The text's size picks the places: the NF-e's, the root signed whole, or the
// first element named "a" under the root.
#include <libxml/tree.h>

#include <string>

#include "fuzz/Alvo.h"
#include "platform/crypto/SigningScan.h"
#include "platform/crypto/XmlSignature.h"
#include "tests/support/CanonicalWitness.h"

namespace {

using quorlen::fuzz::Conferir;
using quorlen::platform::Exception;
using namespace quorlen::platform::crypto;

constexpr SigningNames kLugares[] = {
    {"NFe", "infNFe", "Signature", "Id"},
    {"", "", "Signature", "Id"},
    {"", "a", "Signature", "Id"},
};

bool ArvoreRecusa(std::string_view texto) {
    try {
        quorlen::platform::ParseOutsideXml(texto, "UTF-8");
    } catch (const Exception&) {
        return true;
    }
    return false;
}

std::string IdNaArvore(const xmlNode* elemento) {
    xmlChar* valor = xmlGetProp(elemento, reinterpret_cast<const xmlChar*>("Id"));
    std::string id(valor == nullptr ? "" : reinterpret_cast<const char*>(valor));
    xmlFree(valor);
    return id;
}

void ConferirAssinatura(std::string_view texto, const SigningNames& nomes) {
    XmlSignatureInput entrada;
    entrada.place = {std::string(nomes.docElement), std::string(nomes.infElement), "", ""};
    entrada.signatureTemplate = quorlen::test::SignatureTemplate;
    entrada.certificateDer = "c";
    std::string signedInfo;
    entrada.sign = [&signedInfo](std::string_view s) {
        signedInfo = s;
        return std::string("v");
    };
    static XmlSigner assinante;
    std::string assinado;
    try {
        assinante.Sign(texto, entrada, assinado);
    } catch (const Exception&) {
        return;
    }
    Conferir(signedInfo == quorlen::test::TreeCanonicalSignedInfo(assinado, nomes),
             "the SignedInfo signed is libxml2's canonical form of it in the signed text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const SigningNames& nomes = kLugares[tamanho % std::size(kLugares)];
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));

    static quorlen::platform::XmlEventReader leitor;
    static SigningScan varredura;
    static std::string canonica;
    bool nomesBons = false;
    try {
        nomesBons = varredura.Run(leitor, texto, nomes, canonica);
    } catch (const Exception&) {
        Conferir(ArvoreRecusa(texto), "a text the streaming pass refuses is refused by the tree door");
        return 0;
    }
    if (!nomesBons || varredura.NamespaceRefused()) return 0;
    const quorlen::test::TreeSigningPlace arvore = quorlen::test::FindInTree(texto, nomes);
    Conferir((varredura.DocElement() == kNoElement) == (arvore.docElement == nullptr), "docElement found alike");
    Conferir((varredura.InfElement() == kNoElement) == (arvore.infElement == nullptr), "infElement found alike");
    Conferir((varredura.Signature() == kNoElement) == (arvore.signature == nullptr), "the Signature found alike");
    if (arvore.infElement == nullptr) return 0;
    Conferir(varredura.Id() == IdNaArvore(arvore.infElement), "the Id read alike");
    Conferir(canonica == quorlen::platform::CanonicalizeElement(arvore.infElement, arvore.signature),
             "the canonical form is libxml2's");
    ConferirAssinatura(texto, nomes);
    return 0;
}
