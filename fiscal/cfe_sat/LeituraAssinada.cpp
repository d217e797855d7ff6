#include "fiscal/cfe_sat/LeituraAssinada.h"

#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

constexpr uint32_t kNenhum = common::TTextoLeitor::kNenhum;

// The one element whose local name is infCFe: a copy under another prefix
// counts too, since a checker that registers Ids by local name would resolve
// the reference to either. kNenhum when there is none.
uint32_t UnicoInfCFe(const platform::XmlStructure& estrutura) {
    uint32_t achado = kNenhum;
    for (uint32_t e = 0; e < estrutura.size(); ++e) {
        if (estrutura.LocalName(e) != "infCFe") continue;
        if (achado != kNenhum)
            throw platform::Exception(
                "O XML traz mais de um elemento <infCFe>: não há como saber qual deles a assinatura cobre");
        achado = e;
    }
    return achado;
}

// The device writes the reference as "#" and the Id, this system's writer
// as the Id alone; an empty reference signs the whole document.
void ConferirReferencia(const common::TTextoLeitor& infCFe, const common::TTextoLeitor& assinatura) {
    common::TCamposAssinatura campos;
    common::LerAssinatura(assinatura, campos);
    const std::string id = infCFe.Estrutura().AttributeValue(infCFe.Elemento(), "Id");
    const std::string_view uri = campos.URI;
    if (uri.empty() || uri == id || (uri.starts_with('#') && uri.substr(1) == id)) return;
    throw platform::Exception("A referência da assinatura (\"" + campos.URI +
                              "\") não aponta para o Id de <infCFe> (\"" + id + "\")");
}

}  // namespace

TPartesAssinadas PartesAssinadas(const common::TTextoLeitor& documento, std::string_view raiz) {
    TPartesAssinadas partes;
    const uint32_t infCFe = UnicoInfCFe(documento.Estrutura());
    if (infCFe == kNenhum || documento.Estrutura().Name(infCFe) != "infCFe") return partes;
    partes.infCFe = documento.DoElemento(infCFe);
    if (common::NomeDoElemento(common::ElementoPai(documento, partes.infCFe)) != raiz) return partes;
    partes.assinatura = common::AssinaturaDoElemento(partes.infCFe);
    if (!partes.assinatura.empty()) ConferirReferencia(partes.infCFe, partes.assinatura);
    return partes;
}

std::string AtributoProprio(const common::TTextoLeitor& elemento, std::string_view nome) {
    const uint32_t e = elemento.Elemento();
    if (e == kNenhum) return {};
    return platform::Trim(elemento.Estrutura().AttributeValue(e, nome));
}

}  // namespace quorlen::sat
