/*
 * Steps through the parsed structure behind a reader and answers with another reader or with text.
 * A reader without an element gives an empty result in the text and child routines, so calls can
 * be chained without a test after each step.
 */
#include "fiscal/common/xml/XmlTextoElemento.h"

#include "platform/Text.h"

namespace quorlen::common {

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
    // Only direct children are compared, in document order; a deeper element of the same name is
    // not found.
    for (uint32_t filho = estrutura.FirstChild(e); filho != TTextoLeitor::kNenhum; filho = estrutura.NextSibling(filho))
        if (estrutura.LocalName(filho) == nome && estrutura.NamespaceUri(filho) == ns) return pai.DoElemento(filho);
    return {};
}

std::string_view ConteudoComoEscrito(const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    // A view into the text, not a copy: it lasts no longer than the document.
    return e == TTextoLeitor::kNenhum ? std::string_view() : elemento.Estrutura().RawContent(e);
}

}  // namespace quorlen::common
