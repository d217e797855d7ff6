/*
 * Finds an element in a SOAP reply by plain text search, without parsing the XML.
 * ExtrairResultadoSoap tries the names in the caller's order, so an earlier name wins even when a
 * later one stands first in the reply; Conteudo locates the element, and NomeDaMarca confirms that
 * a match is a start tag.
 */
#include "fiscal/nfe_component/webservices/ResultadoSoap.h"

#include <cctype>
#include <optional>

#include "fiscal/common/XmlTexto.h"

namespace quorlen::nfecomp {
namespace {

bool CaractereDeNome(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '.';
}

// The qualified name ("soap:nome" or "nome") of the start tag that ends at
// the local name found at posicao, or none when that is no start tag of it.
std::optional<std::string_view> NomeDaMarca(std::string_view texto, size_t posicao, std::string_view nome) {
    const size_t fim = posicao + nome.size();
    if (fim >= texto.size()) return std::nullopt;
    const char depois = texto[fim];
    if (!(depois == '>' || depois == '/' || std::isspace(static_cast<unsigned char>(depois)))) return std::nullopt;
    size_t inicio = posicao;
    if (inicio > 0 && texto[inicio - 1] == ':') {
        --inicio;
        while (inicio > 0 && CaractereDeNome(texto[inicio - 1])) --inicio;
    }
    // An end tag fails here, since "/" and not "<" stands before its name.
    if (inicio == 0 || texto[inicio - 1] != '<') return std::nullopt;
    return texto.substr(inicio, fim - inicio);
}

std::optional<std::string> Conteudo(std::string_view texto, std::string_view nome) {
    for (size_t p = texto.find(nome); p != std::string_view::npos; p = texto.find(nome, p + 1)) {
        const std::optional<std::string_view> qualificado = NomeDaMarca(texto, p, nome);
        if (!qualificado) continue;
        const size_t fimMarca = texto.find('>', p);
        if (fimMarca == std::string_view::npos) return std::nullopt;
        // An element closed in its own tag counts as found and empty, which ends the search; none
        // would send the caller on to the next name.
        if (texto[fimMarca - 1] == '/') return std::string();
        // The end tag needs the same prefix: "<a:r>x</a:r>" is searched for "</a:r>" and gives
        // "x".
        const std::string fecha = "</" + std::string(*qualificado) + ">";
        const size_t fechamento = texto.find(fecha, fimMarca);
        if (fechamento == std::string_view::npos) return std::nullopt;
        return std::string(texto.substr(fimMarca + 1, fechamento - fimMarca - 1));
    }
    return std::nullopt;
}

}  // namespace

std::string ExtrairResultadoSoap(std::string_view RetornoWS, std::initializer_list<std::string_view> Elementos) {
    for (std::string_view nome : Elementos) {
        std::optional<std::string> conteudo = Conteudo(RetornoWS, nome);
        if (!conteudo) continue;
        // Decoded only when no markup is present: in real XML an "&lt;" belongs to a field's text,
        // and decoding it would break the structure.
        if (conteudo->find('<') == std::string::npos && conteudo->find("&lt;") != std::string::npos)
            return common::DecodificarTextoXmlExato(*conteudo);
        return *conteudo;
    }
    return {};
}

}  // namespace quorlen::nfecomp
