/*
 * Finds elements of an XML document by walking indices of its parsed structure, so no function
 * here searches the characters of the text. A text gives either its own element index or the
 * half-open range of elements whose start tags lie in it; lookups run on one of the two and turn
 * the index found back into a text over the same document. Searches by range reach any depth,
 * while those by child stay one level below the parent. A miss travels as kNenhum or an empty
 * text, so lookups can be chained without a check between them.
 */
#include "fiscal/common/leitura/LeitorElementos.h"

#include "fiscal/common/leitura/NamespaceDoDocumento.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr uint32_t kNenhum = TTextoLeitor::kNenhum;

}  // namespace

TTextoLeitor PrimeiroElemento(const TTextoLeitor& texto, std::string_view nome) {
    const TTextoLeitor::Faixa faixa = texto.Elementos();
    return texto.DoElemento(texto.Estrutura().FirstNamed(faixa.primeiro, faixa.fim, nome));
}

uint32_t PrimeiroCampo(const TTextoLeitor& texto, std::string_view nome) {
    if (nome.empty()) return kNenhum;
    const TTextoLeitor::Faixa faixa = texto.Elementos();
    const platform::XmlStructure& estrutura = texto.Estrutura();
    const uint16_t hash = platform::XmlStructure::HashOfName(nome);
    // The hash discards most names cheaply and the full comparison settles collisions. This relies
    // on HashOfName giving one value for names that differ only in case; otherwise a match would
    // be skipped.
    for (uint32_t e = faixa.primeiro; e < faixa.fim; ++e)
        if (estrutura[e].nameHash == hash && estrutura.NameIsIgnoringCase(e, nome)) return e;
    return kNenhum;
}

std::vector<TTextoLeitor> ElementosNomeados(const TTextoLeitor& texto, std::string_view nome) {
    std::vector<TTextoLeitor> elementos;
    const TTextoLeitor::Faixa faixa = texto.Elementos();
    const platform::XmlStructure& estrutura = texto.Estrutura();
    // Resuming at e + 1 steps into the element just found, so one nested inside another of the
    // same name is listed too.
    for (uint32_t e = estrutura.FirstNamed(faixa.primeiro, faixa.fim, nome); e != kNenhum;
         e = estrutura.FirstNamed(e + 1, faixa.fim, nome))
        elementos.push_back(texto.DoElemento(e));
    return elementos;
}

TTextoLeitor ElementoPai(const TTextoLeitor& texto, const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    if (e == kNenhum) return {};
    const uint32_t pai = elemento.Estrutura().Parent(e);
    const TTextoLeitor::Faixa faixa = texto.Elementos();
    // The parent may exist in the document yet start outside texto, as when texto is only an
    // excerpt; it then counts as absent.
    if (pai == kNenhum || pai < faixa.primeiro || pai >= faixa.fim) return {};
    return texto.DoElemento(pai);
}

TTextoLeitor ElementoFilho(const TTextoLeitor& pai, std::string_view nome) {
    const uint32_t e = pai.Elemento();
    return e == kNenhum ? TTextoLeitor() : pai.DoElemento(pai.Estrutura().ChildNamed(e, nome));
}

uint32_t FilhoNomeado(const TTextoLeitor& pai, std::string_view nome) {
    const platform::XmlStructure& estrutura = pai.Estrutura();
    if (const uint32_t e = pai.Elemento(); e != kNenhum) {
        if (pai.DocumentoInteiro() && estrutura.NameIs(e, nome)) return e;
        return estrutura.ChildNamed(e, nome);
    }
    const TTextoLeitor::Faixa faixa = pai.Elementos();
    // Following after instead of adding 1 jumps over everything inside an element, so only the
    // outermost elements of the range are compared. If element 3 has after equal to 7, elements 4
    // to 6 are never looked at.
    for (uint32_t e = faixa.primeiro; e < faixa.fim; e = estrutura[e].after)
        if (estrutura.NameIs(e, nome)) return e;
    return kNenhum;
}

std::vector<TTextoLeitor> ElementosFilhos(const TTextoLeitor& pai, std::string_view nome) {
    std::vector<TTextoLeitor> filhos;
    const uint32_t e = pai.Elemento();
    if (e == kNenhum) return filhos;
    const platform::XmlStructure& estrutura = pai.Estrutura();
    for (uint32_t filho = estrutura.ChildNamed(e, nome); filho != kNenhum;
         filho = estrutura.NextSiblingNamed(filho, nome))
        filhos.push_back(pai.DoElemento(filho));
    return filhos;
}

std::vector<TTextoLeitor> FilhosDoDocumento(const TTextoLeitor& pai, std::string_view nome,
                                            const TTextoLeitor& documento) {
    return FilhosDoNamespaceDoDocumento(ElementosFilhos(pai, nome), NamespaceDoElemento(documento),
                                        NamespaceDoElemento);
}

TTextoLeitor FilhoDoDocumento(const TTextoLeitor& pai, std::string_view nome, const TTextoLeitor& documento) {
    const std::vector<TTextoLeitor> filhos = FilhosDoDocumento(pai, nome, documento);
    return filhos.empty() ? TTextoLeitor() : filhos.front();
}

TTextoLeitor AntesDoFilho(const TTextoLeitor& elemento, const TTextoLeitor& filho) {
    const uint32_t e = elemento.Elemento();
    const uint32_t f = filho.Elemento();
    if (e == kNenhum || f == kNenhum || elemento.Estrutura().Parent(f) != e) return elemento;
    // The parent check above ensures filho starts inside elemento, so the pointer difference is a
    // valid, non-negative offset; both texts must view the same buffer. With elemento at offset
    // 100 and filho at 140, the first 40 characters remain, elemento's start tag included.
    return elemento.Trecho(0, static_cast<size_t>(filho.Texto().data() - elemento.Texto().data()));
}

std::string_view NomeDoElemento(const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    return e == kNenhum ? std::string_view() : elemento.Estrutura().Name(e);
}

std::string NamespaceDoElemento(const TTextoLeitor& elemento) {
    const uint32_t e = elemento.Elemento();
    return e == kNenhum ? std::string() : elemento.Estrutura().NamespaceUri(e);
}

std::string AtributoDoElemento(const TTextoLeitor& elemento, std::string_view nome) {
    const uint32_t e = elemento.Elemento();
    return e == kNenhum ? std::string() : platform::Trim(elemento.Estrutura().AttributeValue(e, nome));
}

}  // namespace quorlen::common
