#include "fiscal/common/Signature.h"

#include <string>
#include <utility>
#include <vector>

namespace quorlen::common {

namespace {

constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

std::string Algoritmo(const std::string& elemento, const std::string& uri) {
    return elemento + " Algorithm=\"" + uri + "\"/";
}

bool DeveGerarAssinatura(TpcnTagAssinatura opcao, const TSignature& assinatura) {
    const bool assinada = !assinatura.DigestValue.empty() && !assinatura.SignatureValue.empty() &&
                          !assinatura.X509Certificate.empty();
    const bool semAssinatura =
        assinatura.DigestValue.empty() && assinatura.SignatureValue.empty() && assinatura.X509Certificate.empty();
    switch (opcao) {
        case TpcnTagAssinatura::taSempre: return true;
        case TpcnTagAssinatura::taNunca: return false;
        case TpcnTagAssinatura::taSomenteSeAssinada: return assinada;
        case TpcnTagAssinatura::taSomenteParaNaoAssinada: return semAssinatura;
    }
    return false;
}

}  // namespace

void EscreverAssinatura(TGerador& gerador, TSignature& assinatura, TpcnTagAssinatura opcao, const std::string& URI) {
    if (!DeveGerarAssinatura(opcao, assinatura)) return;
    assinatura.URI = URI;
    assinatura.Gerador.Opcoes.IdentarXML = gerador.Opcoes.IdentarXML;
    // The block's alerts belong to this writing: a document written again and
    // again would otherwise pile up one more per writing (every certificate is
    // longer than the block's field).
    assinatura.Gerador.ListaDeAlertas.clear();
    assinatura.GerarXML();
    gerador.wTexto(assinatura.Gerador.ArquivoFormatoXML);
}

void TSignature::Clear() { static_cast<TCamposAssinatura&>(*this) = {}; }

void TSignature::Assign(const TSignature& Source) { static_cast<TCamposAssinatura&>(*this) = Source; }

bool TSignature::GerarXML() {
    const std::string xmldsig(kNamespaceAssinatura);
    // A document keeps its block for life and may be written many times: each
    // run starts a new text, group path and indentation (the self-closed
    // elements never leave the path), while earlier runs' alerts stay.
    std::vector<std::string> alertas = std::move(Gerador.ListaDeAlertas);
    Gerador.NovoDocumento();
    Gerador.ListaDeAlertas = std::move(alertas);
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    // The self-closed elements count as opened groups for the indentation; these
    // entries step it back so the block lines up (the enveloped-signature
    // transform lies under the XML Signature namespace and is not matched).
    Gerador.IgnorarTagIdentacao = "|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
                                  "|/Transforms|/Reference|";

    Gerador.wGrupo("Signature xmlns=\"" + xmldsig + "\"", "XS01");
    Gerador.wGrupo("SignedInfo", "XS02");
    Gerador.wGrupo(Algoritmo("CanonicalizationMethod", kC14N), "XS03");
    Gerador.wGrupo(Algoritmo("SignatureMethod", xmldsig + "rsa-sha1"), "XS05");
    Gerador.wGrupo("Reference URI=\"" + URI + "\"", "XS07");
    Gerador.wGrupo("Transforms", "XS10");
    Gerador.wGrupo(Algoritmo("Transform", xmldsig + "enveloped-signature"), "SX12");
    Gerador.wGrupo(Algoritmo("Transform", kC14N), "SX12");
    Gerador.wGrupo("/Transforms");
    Gerador.wGrupo(Algoritmo("DigestMethod", xmldsig + "sha1"), "XS15");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "XS17", "DigestValue", 0, 999, 1, DigestValue, "Digest Value", false);
    Gerador.wGrupo("/Reference");
    Gerador.wGrupo("/SignedInfo");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "XS18", "SignatureValue", 0, 999, 1, SignatureValue, "Signature Value", false);
    Gerador.wGrupo("KeyInfo", "XS19");
    Gerador.wGrupo("X509Data", "XS20");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "XS21", "X509Certificate", 0, 999, 1, X509Certificate, "X509 Certificate",
                   false);
    Gerador.wGrupo("/X509Data");
    Gerador.wGrupo("/KeyInfo");
    Gerador.wGrupo("/Signature");
    return Gerador.ListaDeAlertas.empty();
}

}  // namespace quorlen::common
