#include "fiscal/nfe_component/webservices/ConteudoXml.h"

#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

bool FimDeNome(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string ConteudoDoElemento(std::string_view texto, std::string_view nome, bool IgnorarCaixa) {
    // Lower-casing ASCII keeps every byte in place, so positions found in the
    // copy hold in the original.
    const std::string busca = IgnorarCaixa ? platform::LowerCaseAscii(texto) : std::string(texto);
    const std::string procurado = IgnorarCaixa ? platform::LowerCaseAscii(nome) : std::string(nome);
    for (size_t abre = busca.find('<'); abre != std::string::npos; abre = busca.find('<', abre + 1)) {
        size_t fimNome = abre + 1;
        while (fimNome < busca.size() && !FimDeNome(busca[fimNome])) ++fimNome;
        const std::string_view qualificado(busca.data() + abre + 1, fimNome - abre - 1);
        const size_t doisPontos = qualificado.find(':');
        const std::string_view local =
            doisPontos == std::string_view::npos ? qualificado : qualificado.substr(doisPontos + 1);
        if (local != procurado) continue;
        const size_t fimTag = busca.find('>', fimNome);
        if (fimTag == std::string::npos || busca[fimTag - 1] == '/') return {};
        const size_t fecha = busca.find("</" + std::string(qualificado), fimTag + 1);
        if (fecha == std::string::npos) return {};
        return std::string(texto.substr(fimTag + 1, fecha - fimTag - 1));
    }
    return {};
}

std::string PrimeiroConteudo(std::string_view texto, std::initializer_list<std::string_view> nomes) {
    for (std::string_view nome : nomes) {
        std::string conteudo = platform::Trim(ConteudoDoElemento(texto, nome, true));
        if (!conteudo.empty()) return conteudo;
    }
    return {};
}

}  // namespace quorlen::nfecomp
