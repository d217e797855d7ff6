#include "fiscal/cfe_sat/LeituraAssinada.h"

#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Exception.h"

namespace quorlen::sat {

namespace {

constexpr uint32_t kNenhum = common::TTextoLeitor::kNenhum;

// The one element whose local name is infCFe: a copy under another prefix
// counts too, since a checker that registers Ids by local name would resolve
// the reference to either. kNenhum when there is none.
uint32_t UnicoInfCFe(const platform::XmlStructure& estrutura) {
    uint32_t achado = kNenhum;
    constexpr std::string_view kNome = "infCFe";
    for (uint32_t e = 0; e < estrutura.size(); ++e) {
        // Told by the name's last letters first, as nearly no name ends so.
        const std::string_view nome = estrutura.Name(e);
        if (!nome.ends_with(kNome) || estrutura.LocalName(e) != kNome) continue;
        if (achado != kNenhum)
            throw platform::Exception(
                "O XML traz mais de um elemento <infCFe>: não há como saber qual deles a assinatura cobre");
        achado = e;
    }
    return achado;
}

}  // namespace

TPartesAssinadas PartesAssinadas(const common::TTextoLeitor& documento, std::string_view raiz) {
    // With one infCFe in the document, a signature that holds covers it: the
    // element its reference names must canonicalise as the infCFe signed.
    TPartesAssinadas partes;
    const uint32_t infCFe = UnicoInfCFe(documento.Estrutura());
    if (infCFe == kNenhum || documento.Estrutura().Name(infCFe) != "infCFe") return partes;
    partes.infCFe = documento.DoElemento(infCFe);
    if (common::NomeDoElemento(common::ElementoPai(documento, partes.infCFe)) == raiz)
        partes.assinatura = common::AssinaturaDoElemento(partes.infCFe);
    common::LerAssinatura(partes.assinatura, partes.campos);
    return partes;
}

}  // namespace quorlen::sat
