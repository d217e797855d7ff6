/*
 * Keeps a text in a shared document and hands out stretches that share it, so a stretch stays
 * readable after the reader it was cut from is assigned another text.
 */
#include "fiscal/common/LeitorTexto.h"

#include <algorithm>

namespace quorlen::common {

TTextoLeitor::TTextoLeitor(std::string texto) {
    *this = std::move(texto);
}

TTextoLeitor& TTextoLeitor::operator=(std::string texto) {
    // An empty text needs no document: nothing is ever found in it.
    if (texto.empty()) {
        FDocumento.reset();
        FTexto = {};
        return *this;
    }
    FDocumento = std::make_shared<Documento>(Documento{std::move(texto), {}});
    FTexto = FDocumento->texto;
    return *this;
}

TTextoLeitor& TTextoLeitor::operator=(std::string_view texto) {
    return *this = std::string(texto);
}

TTextoLeitor& TTextoLeitor::operator=(const char* texto) {
    return *this = std::string(texto);
}

TTextoLeitor TTextoLeitor::Trecho(size_t de, size_t n) const {
    TTextoLeitor trecho;
    // A start past the end would make substr throw; clamped, it gives an empty stretch, which
    // holds no document.
    de = std::min(de, FTexto.size());
    trecho.FTexto = FTexto.substr(de, n);
    if (!trecho.FTexto.empty()) trecho.FDocumento = FDocumento;
    return trecho;
}

}  // namespace quorlen::common
