/*
 * Cuts the raw content of one named element out of a reply, using an index of the text's elements
 * to find it, with a fallback over several names.
 */
#include "fiscal/nfe_component/webservices/ConteudoXml.h"

#include "platform/Text.h"
#include "platform/XmlStructure.h"

namespace quorlen::nfecomp {

std::string ConteudoDoElemento(std::string_view texto, std::string_view nome, bool IgnorarCaixa) {
    const platform::XmlStructure estrutura(texto);
    for (uint32_t e = 0; e < estrutura.size(); ++e) {
        const std::string_view local = estrutura.LocalName(e);
        if (IgnorarCaixa ? !platform::SameText(local, nome) : local != nome) continue;
        // An empty element holds nothing, and one the text never closes ends
        // nowhere.
        const platform::XmlStructure::Element& elemento = estrutura[e];
        // The search ends at this first match: a later element of the same name is not tried, even
        // when this one is empty.
        if (estrutura.IsEmptyElementTag(e) || elemento.end == elemento.contentEnd) return {};
        return std::string(estrutura.RawContent(e));
    }
    return {};
}

// The order of nomes is the order of preference, whatever their order in the text.
std::string PrimeiroConteudo(std::string_view texto, std::initializer_list<std::string_view> nomes) {
    for (std::string_view nome : nomes) {
        std::string conteudo = platform::Trim(ConteudoDoElemento(texto, nome, true));
        if (!conteudo.empty()) return conteudo;
    }
    return {};
}

}  // namespace quorlen::nfecomp
