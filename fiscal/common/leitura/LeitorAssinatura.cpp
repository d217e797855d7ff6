#include "fiscal/common/leitura/LeitorAssinatura.h"

#include <array>
#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorConversao.h"
#include "platform/Exception.h"

namespace quorlen::common {

namespace {

constexpr uint32_t kNenhum = TTextoLeitor::kNenhum;

bool DaAssinatura(const platform::XmlStructure& estrutura, uint32_t e, std::string_view nome) {
    return estrutura.LocalName(e) == nome && estrutura.NamespaceUri(e) == kNamespaceAssinatura;
}

// One step of an element's children in the layout's order: the name, and
// whether it repeats.
struct Passo {
    std::string_view nome;
    bool repete;
};

[[noreturn]] void Inesperado(const platform::XmlStructure& estrutura, uint32_t e, uint32_t pai) {
    throw platform::Exception("Assinatura inválida: elemento <" + std::string(estrutura.Name(e)) + "> inesperado em <" +
                              std::string(estrutura.Name(pai)) + ">");
}

// The children of `pai` checked against the steps in their order; each
// step's first element, kNenhum for a step with none. A child of no step, or
// of one before a child already seen, or a second of a step that does not
// repeat, stands where the layout has no place for it. A step left without
// its element is no such fault: the check then fails the signature, and its
// other fields are read.
template <size_t N>
std::array<uint32_t, N> Filhos(const platform::XmlStructure& estrutura, uint32_t pai, const Passo (&passos)[N]) {
    std::array<uint32_t, N> achados;
    achados.fill(kNenhum);
    if (pai == kNenhum) return achados;
    size_t passo = 0;
    for (uint32_t e = estrutura.FirstChild(pai); e != kNenhum; e = estrutura.NextSibling(e)) {
        size_t k = passo;
        while (k < N && !DaAssinatura(estrutura, e, passos[k].nome)) ++k;
        if (k == N || (k == passo && achados[k] != kNenhum && !passos[k].repete)) Inesperado(estrutura, e, pai);
        passo = k;
        if (achados[k] == kNenhum) achados[k] = e;
    }
    return achados;
}

constexpr Passo kAssinatura[] = {
    {"SignedInfo", false}, {"SignatureValue", false}, {"KeyInfo", false}, {"Object", true}};
constexpr Passo kSignedInfo[] = {{"CanonicalizationMethod", false}, {"SignatureMethod", false}, {"Reference", true}};
constexpr Passo kReferencia[] = {{"Transforms", false}, {"DigestMethod", false}, {"DigestValue", false}};

std::string Texto(const platform::XmlStructure& estrutura, uint32_t e) {
    std::string texto;
    if (e != kNenhum) LerTexto({estrutura, e}, TpcnTipoCampo::tcStr, texto);
    return texto;
}

// The first child of `pai` of the signature's namespace with that name.
uint32_t FilhoDaAssinatura(const platform::XmlStructure& estrutura, uint32_t pai, std::string_view nome) {
    if (pai == kNenhum) return kNenhum;
    for (uint32_t e = estrutura.FirstChild(pai); e != kNenhum; e = estrutura.NextSibling(e))
        if (DaAssinatura(estrutura, e, nome)) return e;
    return kNenhum;
}

}  // namespace

TTextoLeitor AssinaturaDoElemento(const TTextoLeitor& assinado) {
    const uint32_t e = assinado.Elemento();
    if (e == kNenhum) return {};
    const platform::XmlStructure& estrutura = assinado.Estrutura();
    const uint32_t pai = estrutura.Parent(e);
    if (pai != kNenhum) {
        int assinaturas = 0;
        for (uint32_t filho = estrutura.FirstChild(pai); filho != kNenhum; filho = estrutura.NextSibling(filho))
            if (estrutura.LocalName(filho) == "Signature") ++assinaturas;
        if (assinaturas > 1)
            throw platform::Exception(
                "O XML traz mais de um elemento <Signature> junto ao elemento assinado: não há como saber qual deles é "
                "a assinatura");
    }
    uint32_t assinatura = FilhoDaAssinatura(estrutura, pai, "Signature");
    if (assinatura == kNenhum) assinatura = FilhoDaAssinatura(estrutura, e, "Signature");
    return assinado.DoElemento(assinatura);
}

void LerAssinatura(const TTextoLeitor& assinatura, TCamposAssinatura& campos) {
    campos = {};
    const uint32_t e = assinatura.Elemento();
    if (e == kNenhum) return;
    const platform::XmlStructure& estrutura = assinatura.Estrutura();
    const auto partes = Filhos(estrutura, e, kAssinatura);
    const uint32_t referencia = Filhos(estrutura, partes[0], kSignedInfo)[2];
    if (referencia != kNenhum && estrutura.NextSiblingNamed(referencia, estrutura.Name(referencia)) != kNenhum)
        throw platform::Exception("Assinatura inválida: a assinatura deve ter uma única referência");
    const auto daReferencia = Filhos(estrutura, referencia, kReferencia);
    if (referencia != kNenhum) campos.URI = estrutura.AttributeValue(referencia, "URI");
    campos.DigestValue = Texto(estrutura, daReferencia[2]);
    campos.SignatureValue = Texto(estrutura, partes[1]);
    const uint32_t x509 = FilhoDaAssinatura(estrutura, partes[2], "X509Data");
    campos.X509Certificate = Texto(estrutura, FilhoDaAssinatura(estrutura, x509, "X509Certificate"));
}

}  // namespace quorlen::common
