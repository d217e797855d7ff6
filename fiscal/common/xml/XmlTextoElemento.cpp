#include "fiscal/common/xml/XmlTextoElemento.h"

#include "platform/Text.h"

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

TTextoLeitor RaizDoDocumento(const TTextoLeitor& documento) {
    return documento.DoElemento(documento.Estrutura().Root());
}

std::string TextoDoElemento(const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    if (e == TTextoLeitor::kNenhum) return {};
    std::string sala;
    std::string_view texto;
    if (!elemento.Estrutura().Text(e, sala, texto)) return {};
    return platform::Trim(texto);
}

TTextoLeitor FilhoNoNamespace(const TTextoLeitor& pai, std::string_view nome, std::string_view ns) {
    const uint32_t e = pai.Elemento();
    if (e == TTextoLeitor::kNenhum) return {};
    const platform::XmlStructure& estrutura = pai.Estrutura();
    for (uint32_t filho = estrutura.FirstChild(e); filho != TTextoLeitor::kNenhum; filho = estrutura.NextSibling(filho))
        if (estrutura.LocalName(filho) == nome && estrutura.NamespaceUri(filho) == ns) return pai.DoElemento(filho);
    return {};
}

std::string_view ConteudoComoEscrito(const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    return e == TTextoLeitor::kNenhum ? std::string_view() : elemento.Estrutura().RawContent(e);
}

}  // namespace quorlen::common
