#include "fiscal/common/LeitorIndice.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

// The end marks by character: a table, for the scan that lists a text's tags.
constexpr std::array<bool, 256> kMarcasDeFim = [] {
    std::array<bool, 256> marcas{};
    for (const char c : {'>', ' ', ':'}) marcas[static_cast<unsigned char>(c)] = true;
    return marcas;
}();

bool MarcaDeFim(char c) {
    return kMarcasDeFim[static_cast<unsigned char>(c)];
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
// exact and the case-blind searches find their candidates in the same chain:
// the case bit is dropped from every byte (other bytes may then share a hash,
// which costs a comparison, nothing more). Length and three letters tell the
// tags of a document apart well enough, at the same cost for long names as
// for short ones.
inline uint32_t HashDoNome(std::string_view nome) {
    if (nome.empty()) return 0;
    const auto letra = [nome](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(nome[i]) & 0xDFu);
    };
    uint32_t hash = static_cast<uint32_t>(nome.size());
    hash = hash * 131 + letra(0);
    hash = hash * 131 + letra(nome.size() / 2);
    hash = hash * 131 + letra(nome.size() - 1);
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
    for (size_t i = texto.find('<'); i != npos; i = texto.find('<', i + 1)) {
        size_t fim = i + 1;
        while (fim < texto.size() && !MarcaDeFim(texto[fim])) ++fim;
        // A name running to the end of the text has no end mark; '\0' never
        // stands for one in a search.
        const std::string_view nome = texto.substr(i + 1, fim - i - 1);
        FEntradas.push_back({i, nome.size(), HashDoNome(nome), npos, fim < texto.size() ? texto[fim] : '\0'});
    }
    Encadear();
}

void TIndiceTags::MontarDeTrecho(const TIndiceTags& pai, std::string_view textoPai, size_t de, size_t tamanho) {
    Reiniciar();
    if (!pai.FMontado) return;
    FEntradas.clear();
    const size_t ate = de + tamanho;
    auto entrada = std::lower_bound(pai.FEntradas.begin(), pai.FEntradas.end(), de,
                                    [](const Entrada& e, size_t p) { return e.posicao < p; });
    for (; entrada != pai.FEntradas.end() && entrada->posicao < ate; ++entrada) {
        Entrada copia = *entrada;
        copia.posicao -= de;
        // A name whose end mark lies past the stretch runs to the stretch's end.
        if (entrada->posicao + 1 + entrada->tamanho >= ate) {
            copia.tamanho = ate - entrada->posicao - 1;
            copia.fim = '\0';
            copia.hash = HashDoNome(textoPai.substr(entrada->posicao + 1, copia.tamanho));
        }
        FEntradas.push_back(copia);
    }
    Encadear();
}

void TIndiceTags::Encadear() {
    size_t baldes = 16;
    while (baldes < FEntradas.size()) baldes *= 2;
    FBaldes.assign(baldes, npos);
    // Filled from the end, so that every chain runs in text order.
    for (size_t i = FEntradas.size(); i-- > 0;) {
        size_t& cabeca = FBaldes[FEntradas[i].hash & (baldes - 1)];
        FEntradas[i].proximo = cabeca;
        cabeca = i;
    }
    FMontado = true;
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
                           size_t ate) {
    if (!NomeIndexavel(nome)) return BuscarNoTexto(texto, nome, fim, semCaixa, de, ate);
    if (!FMontado) Montar(texto);
    return BuscarNaLista(texto, nome, fim, semCaixa, de, ate);
}

size_t TIndiceTags::BuscarNaLista(std::string_view texto, std::string_view nome, char fim, bool semCaixa,
                                  size_t de, size_t ate) const {
    const uint32_t hash = HashDoNome(nome);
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
