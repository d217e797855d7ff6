#include "fiscal/common/LeitorIndice.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

// Where the scan of a tag's name stops: at an end mark (">", ":" or XML white
// space) or at the next "<". A table, for the scan that lists a text's tags.
constexpr std::array<bool, 256> kParadas = [] {
    std::array<bool, 256> paradas{};
    for (const char c : {'>', ' ', '\t', '\r', '\n', ':', '<'}) paradas[static_cast<unsigned char>(c)] = true;
    return paradas;
}();

bool Parada(char c) {
    return kParadas[static_cast<unsigned char>(c)];
}

char Maiuscula(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// First position of an upper-case needle in the text with its ASCII letters
// upper-cased, without copying the text. The needles open with "<", which has
// no case, so candidates are found with a plain character search.
size_t BuscarSemCaixa(std::string_view texto, std::string_view agulha) {
    if (agulha.empty() || agulha.size() > texto.size()) return npos;
    const char primeiro = agulha[0];
    const bool semCaixa = primeiro < 'A' || primeiro > 'Z';
    for (size_t i = 0; i + agulha.size() <= texto.size(); ++i) {
        if (semCaixa) {
            i = texto.find(primeiro, i);
            if (i == npos || i + agulha.size() > texto.size()) return npos;
        }
        size_t j = 0;
        while (j < agulha.size() && Maiuscula(texto[i + j]) == agulha[j]) ++j;
        if (j == agulha.size()) return i;
    }
    return npos;
}

// Equal for names that differ only in the case of their letters, so that the
// exact and the case-blind searches find their candidates in the same bucket:
// the case bit is dropped from every byte (other bytes may then share a hash,
// which costs a comparison, nothing more). The end mark takes part, so that
// "<obsCont " entries never stand in the way of a search for "<obsCont>".
// Length, end mark and the first letters tell the tags of a document apart,
// at a bounded cost for a name however long it runs.
inline uint32_t HashDoNome(std::string_view nome, char fim) {
    constexpr size_t kLetrasNoHash = 16;
    uint32_t hash = static_cast<uint32_t>(nome.size()) * 131 + static_cast<unsigned char>(fim);
    for (size_t i = 0; i < nome.size() && i < kLetrasNoHash; ++i)
        hash = hash * 131 + (static_cast<unsigned char>(nome[i]) & 0xDFu);
    hash *= 2654435761u;
    return hash ^ (hash >> 16);
}

size_t BuscarNoTexto(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                     size_t ate) {
    const std::string_view trecho = texto.substr(de, ate == npos ? npos : ate - de);
    const std::string literal = "<" + std::string(nome) + fim;
    const size_t p = semCaixa ? BuscarSemCaixa(trecho, literal) : trecho.find(literal);
    return p == npos ? npos : p + de;
}

}  // namespace

void TIndiceTags::Reiniciar() {
    FMontado = false;
}

void TIndiceTags::Montar(std::string_view texto) {
    FEntradas.clear();
    // One pass: the scan of a name stops at its end mark or at the next "<".
    // A name holding "<" or running to the end of the text (no end mark) is
    // never searched for, and is not listed: a run of "<" lists nothing.
    for (size_t i = texto.find('<'); i != npos;) {
        size_t fim = i + 1;
        while (fim < texto.size() && !Parada(texto[fim])) ++fim;
        if (fim == texto.size()) break;
        if (texto[fim] == '<') {
            i = fim;
            continue;
        }
        const std::string_view nome = texto.substr(i + 1, fim - i - 1);
        FEntradas.push_back({i, nome.size(), HashDoNome(nome, texto[fim]), texto[fim]});
        i = texto.find('<', fim + 1);
    }
    Encadear();
}

void TIndiceTags::MontarDeTrecho(const TIndiceTags& pai, size_t de, size_t tamanho) {
    Reiniciar();
    if (!pai.FMontado) return;
    FEntradas.clear();
    const size_t ate = de + tamanho;
    auto entrada = std::lower_bound(pai.FEntradas.begin(), pai.FEntradas.end(), de,
                                    [](const Entrada& e, size_t p) { return e.posicao < p; });
    for (; entrada != pai.FEntradas.end() && entrada->posicao < ate; ++entrada) {
        // A name whose end mark lies past the stretch runs to the stretch's
        // end there: not listed.
        if (entrada->posicao + 1 + entrada->tamanho >= ate) continue;
        Entrada copia = *entrada;
        copia.posicao -= de;
        FEntradas.push_back(copia);
    }
    Encadear();
}

// Sorts the entries' numbers into their buckets by counting, filling each
// bucket from its end with the entries taken last to first, which keeps text
// order inside every bucket and leaves each bucket's start behind.
void TIndiceTags::Encadear() {
    size_t baldes = 16;
    while (baldes < FEntradas.size()) baldes *= 2;
    FInicioBalde.assign(baldes + 1, 0);
    for (const Entrada& entrada : FEntradas) ++FInicioBalde[entrada.hash & (baldes - 1)];
    for (size_t b = 1; b <= baldes; ++b) FInicioBalde[b] += FInicioBalde[b - 1];
    FPorBalde.resize(FEntradas.size());
    for (size_t i = FEntradas.size(); i-- > 0;) FPorBalde[--FInicioBalde[FEntradas[i].hash & (baldes - 1)]] = i;
    FMontado = true;
}

bool TIndiceTags::NomeIndexavel(std::string_view nome) {
    return std::none_of(nome.begin(), nome.end(), Parada);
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
                           size_t ate) {
    if (!NomeIndexavel(nome)) return BuscarNoTexto(texto, nome, fim, semCaixa, de, ate);
    if (!FMontado) Montar(texto);
    return BuscarNaLista(texto, nome, fim, semCaixa, de, ate);
}

size_t TIndiceTags::BuscarNaLista(std::string_view texto, std::string_view nome, char fim, bool semCaixa,
                                  size_t de, size_t ate) const {
    const uint32_t hash = HashDoNome(nome, fim);
    const size_t baldes = FInicioBalde.size() - 1;
    const size_t balde = hash & (baldes - 1);
    const auto primeiro = FPorBalde.begin() + static_cast<std::ptrdiff_t>(FInicioBalde[balde]);
    const auto ultimo = FPorBalde.begin() + static_cast<std::ptrdiff_t>(FInicioBalde[balde + 1]);
    auto i = std::lower_bound(primeiro, ultimo, de, [this](size_t e, size_t p) { return FEntradas[e].posicao < p; });
    for (; i != ultimo; ++i) {
        const Entrada& entrada = FEntradas[*i];
        // Every later entry ends later still: none of them fits either.
        if (ate != npos && entrada.posicao + nome.size() + 2 > ate) return npos;
        if (entrada.hash == hash && entrada.fim == fim && NomeConfere(texto, entrada, nome, semCaixa))
            return entrada.posicao;
    }
    return npos;
}

}  // namespace quorlen::common
