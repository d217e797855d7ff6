#include "fiscal/common/leitura/LeitorTexto.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/XmlMarkup.h"

namespace quorlen::common {

TTextoLeitor::TTextoLeitor(std::string texto) { *this = std::move(texto); }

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

TTextoLeitor& TTextoLeitor::operator=(std::string_view texto) { return *this = std::string(texto); }

TTextoLeitor& TTextoLeitor::operator=(const char* texto) { return *this = std::string(texto); }

TTextoLeitor TTextoLeitor::Trecho(size_t de, size_t n) const {
    TTextoLeitor trecho;
    trecho.TornarTrecho(*this, de, n);
    return trecho;
}

TTextoLeitor::Fechamento TTextoLeitor::BuscarFechamento(std::string_view fecha, bool semCaixa, bool prefixo, size_t de,
                                                        size_t ate) const {
    size_t p = BuscarTag(fecha, '>', semCaixa, de, ate);
    if (p == npos && prefixo) p = BuscarTag(fecha, ':', semCaixa, de, ate);
    if (p != npos || !PodeTerFechamentoComBranco()) return {p, fecha.size() + 2};
    for (size_t q = BuscarTag(fecha, TIndiceTags::kQualquerBranco, semCaixa, de, ate); q != npos;
         q = BuscarTag(fecha, TIndiceTags::kQualquerBranco, semCaixa, q + 1, ate)) {
        size_t i = q + fecha.size() + 1;
        while (i < FTexto.size() && platform::IsXmlSpace(FTexto[i])) ++i;
        if (i < FTexto.size() && FTexto[i] == '>') return {q, i + 1 - q};
    }
    return {};
}

size_t TTextoLeitor::Buscar(std::string_view literal, size_t de) const {
    if (!FDocumento) return npos;
    size_t p = platform::FindText(FTexto, literal, de);
    while (p != npos) {
        const TIndiceTags::Opaco* opaco = OpacoEm(p);
        if (opaco == nullptr) return p;
        p = platform::FindText(FTexto, literal, opaco->fim - Inicio());
    }
    return npos;
}

size_t TTextoLeitor::BuscarInicioDeTag(std::string_view prefixo, size_t de) const {
    if (!FDocumento || de > FTexto.size()) return npos;
    const size_t inicio = Inicio();
    const size_t p = FDocumento->indice.BuscarPrefixo(FDocumento->texto, prefixo, inicio + de, inicio + FTexto.size());
    return p == npos ? npos : p - inicio;
}

size_t TTextoLeitor::UltimoAntes(char c, size_t ate) const {
    if (!FDocumento) return npos;
    size_t p = FTexto.substr(0, ate).rfind(c);
    while (p != npos) {
        const TIndiceTags::Opaco* opaco = OpacoEm(p);
        if (opaco == nullptr) return p;
        if (opaco->inicio <= Inicio()) return npos;
        p = FTexto.substr(0, opaco->inicio - Inicio()).rfind(c);
    }
    return npos;
}

size_t TTextoLeitor::UltimoFimDeTag(size_t ate) const {
    ate = std::min(ate, FTexto.size());
    const size_t menor = UltimoAntes('<', ate);
    if (menor != npos) {
        const size_t fim = platform::TagEnd(FTexto.substr(0, ate), menor + 1);
        if (fim != npos) return fim;
    }
    return UltimoAntes('>', ate);
}

std::string_view TTextoLeitor::SemOpacosDoTrecho(std::string_view trecho, std::string& sala) const {
    const auto& opacos = FDocumento->indice.Opacos(FDocumento->texto);
    if (opacos.empty()) return trecho;
    const std::string_view documento = FDocumento->texto;
    const size_t a = static_cast<size_t>(trecho.data() - documento.data());
    const size_t b = a + trecho.size();
    auto opaco = std::upper_bound(opacos.begin(), opacos.end(), a,
                                  [](size_t posicao, const TIndiceTags::Opaco& o) { return posicao < o.fim; });
    bool cortou = false;
    size_t cursor = a;
    for (; opaco != opacos.end() && opaco->inicio < b; ++opaco) {
        if (opaco->cdata) continue;
        if (!cortou) sala.clear();
        cortou = true;
        const size_t corte = std::max(opaco->inicio, a);
        sala.append(documento.substr(cursor, corte - cursor));
        cursor = std::min(opaco->fim, b);
    }
    if (!cortou) return trecho;
    sala.append(documento.substr(cursor, b - cursor));
    return sala;
}

bool TTextoLeitor::Tags(std::span<const TIndiceTags::Entrada>& tags, size_t& inicio) const {
    tags = {};
    inicio = 0;
    if (!FDocumento) return true;
    inicio = Inicio();
    return FDocumento->indice.Tags(FDocumento->texto, inicio, inicio + FTexto.size(), tags);
}

bool TTextoLeitor::TemDoctype() const { return FDocumento && FDocumento->indice.TemDoctype(FDocumento->texto); }

}  // namespace quorlen::common
