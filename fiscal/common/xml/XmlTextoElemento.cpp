#include "fiscal/common/xml/XmlTextoElemento.h"

namespace quorlen::common {

namespace {

// Where the first start tag of that whole name begins; npos when none does.
size_t InicioDoElemento(std::string_view xml, std::string_view tag) {
    const std::string abre = "<" + std::string(tag);
    for (size_t p = xml.find(abre); p != std::string_view::npos; p = xml.find(abre, p + 1)) {
        const size_t depois = p + abre.size();
        if (depois < xml.size() && FimDeNomeTag(xml[depois])) return p;
    }
    return std::string_view::npos;
}

}  // namespace

bool FimDeNomeTag(char c) { return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<TLocalElemento> LocalizarElemento(std::string_view xml, std::string_view tag) {
    const size_t inicio = InicioDoElemento(xml, tag);
    if (inicio == std::string_view::npos) return std::nullopt;
    const size_t fimAbertura = xml.find('>', inicio + 1 + tag.size());
    if (fimAbertura == std::string_view::npos) return std::nullopt;
    const size_t aposAbertura = fimAbertura + 1;
    if (xml[fimAbertura - 1] == '/') return TLocalElemento{inicio, aposAbertura, aposAbertura, aposAbertura};
    const std::string fecha = "</" + std::string(tag) + ">";
    const size_t fimConteudo = xml.find(fecha, aposAbertura);
    if (fimConteudo == std::string_view::npos) return std::nullopt;
    return TLocalElemento{inicio, aposAbertura, fimConteudo, fimConteudo + fecha.size()};
}

std::string ElementoXml(std::string_view xml, std::string_view tag) {
    const std::optional<TLocalElemento> local = LocalizarElemento(xml, tag);
    return local ? std::string(xml.substr(local->Inicio, local->Fim - local->Inicio)) : std::string();
}

std::string ConteudoElementoXml(std::string_view xml, std::string_view tag) {
    const std::optional<TLocalElemento> local = LocalizarElemento(xml, tag);
    return local ? std::string(xml.substr(local->InicioConteudo, local->FimConteudo - local->InicioConteudo))
                 : std::string();
}

}  // namespace quorlen::common
