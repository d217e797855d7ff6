#include "fiscal/nfe_component/webservices/ConteudoXml.h"

#include "fiscal/common/xml/XmlTextoElemento.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

// After the name of an end tag only blanks and its ">" may come.
bool FimDeTagDeFechamento(std::string_view texto, size_t depoisDoNome) {
    return depoisDoNome < texto.size() && texto[depoisDoNome] != '/' && common::FimDeNomeTag(texto[depoisDoNome]);
}

}  // namespace

std::string ConteudoDoElemento(std::string_view texto, std::string_view nome, bool IgnorarCaixa) {
    // Lower-casing ASCII keeps every byte in place, so positions found in the
    // copy hold in the original.
    const std::string busca = IgnorarCaixa ? platform::LowerCaseAscii(texto) : std::string(texto);
    const std::string procurado = IgnorarCaixa ? platform::LowerCaseAscii(nome) : std::string(nome);
    // The start tag is the first "<" whose name (up to the next end-of-name
    // character) has that local name. Walking the text backwards carries, to
    // each "<", where the name after it ends and where its first colon is, so
    // a reply made of nothing but "<" costs one pass and not one per "<".
    size_t fimNome = busca.size();
    size_t doisPontos = std::string::npos;
    size_t abre = std::string::npos;
    size_t fimNomeDoAbre = 0;
    for (size_t i = busca.size(); i-- > 0;) {
        const char c = busca[i];
        if (common::FimDeNomeTag(c)) {
            fimNome = i;
            doisPontos = std::string::npos;
        } else if (c == ':') {
            doisPontos = i;
        } else if (c == '<') {
            const size_t inicioLocal = doisPontos == std::string::npos ? i + 1 : doisPontos + 1;
            if (std::string_view(busca).substr(inicioLocal, fimNome - inicioLocal) == procurado) {
                abre = i;
                fimNomeDoAbre = fimNome;
            }
        }
    }
    if (abre == std::string::npos) return {};
    const size_t fimTag = busca.find('>', fimNomeDoAbre);
    if (fimTag == std::string::npos || busca[fimTag - 1] == '/') return {};
    // The end tag names the element whole: "</ret" opening "</retorno>" is
    // another element's.
    const std::string fechamento = "</" + busca.substr(abre + 1, fimNomeDoAbre - abre - 1);
    size_t fecha = busca.find(fechamento, fimTag + 1);
    while (fecha != std::string::npos && !FimDeTagDeFechamento(busca, fecha + fechamento.size()))
        fecha = busca.find(fechamento, fecha + 1);
    if (fecha == std::string::npos) return {};
    return std::string(texto.substr(fimTag + 1, fecha - fimTag - 1));
}

std::string PrimeiroConteudo(std::string_view texto, std::initializer_list<std::string_view> nomes) {
    for (std::string_view nome : nomes) {
        std::string conteudo = platform::Trim(ConteudoDoElemento(texto, nome, true));
        if (!conteudo.empty()) return conteudo;
    }
    return {};
}

}  // namespace quorlen::nfecomp
