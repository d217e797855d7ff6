#include "fiscal/common/LeitorIndice.h"

#include <algorithm>

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

bool MarcaDeFim(char c) {
    return c == '>' || c == ' ' || c == ':';
}

char Maiuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr uint32_t kHashInicial = 2166136261u;

uint32_t MisturarHash(uint32_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(Maiuscula(c))) * 16777619u;
}

}  // namespace

// Of the upper-cased name, so that both the exact and the case-blind
// searches find their candidates in the same chain.
uint32_t TIndiceTags::Hash(std::string_view nome) {
    uint32_t hash = kHashInicial;
    for (const char c : nome) hash = MisturarHash(hash, c);
    return hash;
}

void TIndiceTags::Montar(std::string_view texto) {
    FEntradas.clear();
    for (size_t i = texto.find('<'); i != npos; i = texto.find('<', i + 1)) {
        // The name is hashed as it is scanned, to read the text once.
        uint32_t hash = kHashInicial;
        size_t fim = i + 1;
        for (; fim < texto.size() && !MarcaDeFim(texto[fim]); ++fim) hash = MisturarHash(hash, texto[fim]);
        // A name running to the end of the text has no end mark; '\0' never
        // stands for one in a search.
        FEntradas.push_back({i, fim - i - 1, hash, npos, fim < texto.size() ? texto[fim] : '\0'});
    }
    size_t baldes = 16;
    while (baldes < 2 * FEntradas.size()) baldes *= 2;
    FBaldes.assign(baldes, npos);
    // Filled from the end, so that every chain runs in text order.
    for (size_t i = FEntradas.size(); i-- > 0;) {
        size_t& cabeca = FBaldes[FEntradas[i].hash & (baldes - 1)];
        FEntradas[i].proximo = cabeca;
        cabeca = i;
    }
}

bool TIndiceTags::NomeIndexavel(std::string_view nome) {
    return std::none_of(nome.begin(), nome.end(), MarcaDeFim);
}

bool TIndiceTags::NomeConfere(std::string_view texto, const Entrada& entrada, std::string_view nome,
                              bool semCaixa) {
    if (entrada.tamanho != nome.size()) return false;
    const std::string_view escrito = texto.substr(entrada.posicao + 1, nome.size());
    if (!semCaixa) return escrito == nome;
    for (size_t j = 0; j < nome.size(); ++j)
        if (Maiuscula(escrito[j]) != nome[j]) return false;
    return true;
}

size_t TIndiceTags::Buscar(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                           size_t ate) const {
    if (FBaldes.empty()) return npos;
    const uint32_t hash = Hash(nome);
    for (size_t i = FBaldes[hash & (FBaldes.size() - 1)]; i != npos; i = FEntradas[i].proximo) {
        const Entrada& entrada = FEntradas[i];
        if (entrada.posicao < de || entrada.hash != hash || entrada.fim != fim ||
            !NomeConfere(texto, entrada, nome, semCaixa))
            continue;
        // Every later match ends later still.
        const size_t termino = entrada.posicao + nome.size() + 2;
        return ate != npos && termino > ate ? npos : entrada.posicao;
    }
    return npos;
}

}  // namespace quorlen::common
