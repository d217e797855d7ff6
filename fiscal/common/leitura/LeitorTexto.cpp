/*
 * Assigning a string builds a new shared document and points the text's view into it; cuts and
 * element steps only move that view and share the pointer. Questions about elements go through the
 * structure kept in the document, and Elemento caches its answer per text, so assignment resets
 * it.
 */
#include "fiscal/common/leitura/LeitorTexto.h"

#include <algorithm>

namespace quorlen::common {

TTextoLeitor::TTextoLeitor(std::string texto) { *this = std::move(texto); }

TTextoLeitor::TTextoLeitor(std::string texto, const platform::XmlStructure& origem, uint32_t elemento, size_t de)
    : TTextoLeitor(std::move(texto)) {
    // An empty texto left no document behind, so there is nothing to hold the structure.
    if (FDocumento) FDocumento->estrutura = origem.OfElement(elemento, de, FDocumento->texto);
}

TTextoLeitor& TTextoLeitor::operator=(std::string texto) {
    FElemento = kDesconhecido;
    // An empty text needs no document: nothing is ever found in it.
    if (texto.empty()) {
        FDocumento.reset();
        FTexto = {};
        return *this;
    }
    FDocumento = std::make_shared<Documento>(Documento{std::move(texto), {}});
    // Taken after the move, from the string the shared pointer keeps alive.
    FTexto = FDocumento->texto;
    return *this;
}

TTextoLeitor& TTextoLeitor::operator=(std::string_view texto) { return *this = std::string(texto); }

TTextoLeitor& TTextoLeitor::operator=(const char* texto) { return *this = std::string(texto); }

TTextoLeitor TTextoLeitor::Trecho(size_t de, size_t n) const {
    TTextoLeitor trecho;
    // substr throws for a start past the end, hence the min; it clips n itself. On 10 characters,
    // Trecho(8, 5) gives 2 and Trecho(12) gives none.
    trecho.FTexto = FTexto.substr(std::min(de, FTexto.size()), n);
    if (!trecho.FTexto.empty()) trecho.FDocumento = FDocumento;
    return trecho;
}

const platform::XmlStructure& TTextoLeitor::EstruturaNova() const {
    static const platform::XmlStructure kVazia;
    if (!FDocumento) return kVazia;
    if (!FDocumento->estrutura) FDocumento->estrutura.emplace(FDocumento->texto);
    return *FDocumento->estrutura;
}

uint32_t TTextoLeitor::Elemento() const {
    if (FElemento != kDesconhecido) return FElemento;
    // Stored before the checks, so a negative answer is cached too.
    FElemento = kNenhum;
    if (!FDocumento) return FElemento;
    const platform::XmlStructure& estrutura = Estrutura();
    const size_t inicio = Inicio();
    const uint32_t e = estrutura.ElementAt(inicio);
    // The ends must agree as well: with inicio 10 and 20 characters, only an element ending at 30
    // matches.
    if (e != kNenhum && estrutura[e].end == inicio + FTexto.size()) FElemento = e;
    return FElemento;
}

TTextoLeitor::Faixa TTextoLeitor::Elementos() const {
    if (!FDocumento) return {};
    if (const uint32_t e = Elemento(); e != kNenhum) return {e, Estrutura()[e].after};
    const platform::XmlStructure& estrutura = Estrutura();
    const size_t inicio = Inicio();
    // Half-open range: fim is the first element past the stretch.
    return {estrutura.FirstFrom(inicio), estrutura.FirstFrom(inicio + FTexto.size())};
}

TTextoLeitor TTextoLeitor::DoElemento(uint32_t e) const {
    TTextoLeitor texto;
    if (e != kNenhum && FDocumento) texto.TornarElemento(*this, e);
    return texto;
}

void TTextoLeitor::TornarElemento(const TTextoLeitor& texto, uint32_t e) {
    const platform::XmlStructure::Element& elemento = texto.Estrutura()[e];
    if (FDocumento != texto.FDocumento) FDocumento = texto.FDocumento;
    FTexto = std::string_view(FDocumento->texto).substr(elemento.start, elemento.end - elemento.start);
    FElemento = e;
}

}  // namespace quorlen::common
