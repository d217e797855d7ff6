#include "fiscal/common/leitura/LeitorIndice.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/Text.h"
#include "platform/XmlMarkup.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

// Where the scan of a tag's name stops: at an end mark (">", ":" or XML white
// space) or at the next "<". A table, for the names searched for and for the
// characters the scan's masks leave in doubt.
constexpr std::array<bool, 256> kParadas = [] {
    std::array<bool, 256> paradas{};
    for (int c = 0; c < 256; ++c) {
        const char letra = static_cast<char>(c);
        paradas[static_cast<size_t>(c)] = letra == '>' || letra == ':' || letra == '<' || platform::IsXmlSpace(letra);
    }
    return paradas;
}();

bool Parada(char c) { return kParadas[static_cast<unsigned char>(c)]; }

// Whether an entry's end mark is the one searched for.
bool FimConfere(char escrito, char procurado) {
    return escrito == procurado || (procurado == TIndiceTags::kQualquerBranco && platform::IsXmlSpace(escrito));
}

// A kind of tag as a bit of TIndiceTags::FMarcas: its end mark (">", ":" or
// white space) in the low three bits, the same for an end tag three higher;
// none for any other mark. A table, for the scan that lists a text's tags.
constexpr std::array<uint8_t, 256> kMarcas = [] {
    std::array<uint8_t, 256> marcas{};
    for (int c = 0; c < 256; ++c) {
        const char letra = static_cast<char>(c);
        marcas[static_cast<size_t>(c)] = letra == '>'                                                           ? 1
                                         : letra == ':'                                                         ? 2
                                         : platform::IsXmlSpace(letra) || letra == TIndiceTags::kQualquerBranco ? 4
                                                                                                                : 0;
    }
    return marcas;
}();

// The kind of mark (kMarcas) that stops a listed name, none for what does not
// (the "<" that leaves a name unlisted, a control character that is no white
// space): one look, where the scan's masks mark a character, tells the
// common case apart.
constexpr std::array<uint8_t, 256> kMarcasNaLista = [] {
    std::array<uint8_t, 256> marcas = kMarcas;
    marcas[static_cast<unsigned char>(TIndiceTags::kQualquerBranco)] = 0;
    return marcas;
}();

// Words of the text are read in its order, first character lowest.
static_assert(std::endian::native == std::endian::little);

// The scan reads the text 64 characters at a time, each told apart into a
// bit of a word (first character lowest): where "<" stands, and where a name
// may stop. A tag is then found by its bit, and its name's end by the next
// bit of the other word, with no look at the characters between.
constexpr size_t kBloco = 64;

struct Bloco {
    // "<".
    uint64_t menores;
    // What may stop a name: the end marks, "<" and every byte up to the
    // blank (a control character that is no white space is told apart by
    // Parada, where one stands).
    uint64_t paradas;
    // "!" and "?", which open a construct after "<".
    uint64_t sinais;
};

// The ways of telling a block's characters apart, all giving the same masks:
// a character at a time, where no wider way is built in; sixteen at a time,
// on every machine of the family; thirty-two at a time, on the machines that
// run it (found once, as the program starts). Where a compare finds "<" and
// ">" at once, it is because they differ by one bit alone.
struct Portavel {
    static Bloco Classificar(const char* p) {
        Bloco bloco{0, 0, 0};
        for (size_t k = 0; k < kBloco; ++k) {
            const char c = p[k];
            bloco.menores |= uint64_t{c == '<'} << k;
            bloco.paradas |= uint64_t{static_cast<unsigned char>(c) <= ' ' || c == '<' || c == '>' || c == ':'} << k;
            bloco.sinais |= uint64_t{c == '!' || c == '?'} << k;
        }
        return bloco;
    }
};

#if defined(__SSE2__)
#define QUORLEN_SSE2 1
inline __m128i Iguais(__m128i letras, char c) { return _mm_cmpeq_epi8(letras, _mm_set1_epi8(c)); }
inline uint64_t Bits(__m128i marcados) { return static_cast<uint32_t>(_mm_movemask_epi8(marcados)); }

struct Sse2 {
    static Bloco Classificar(const char* p) {
        Bloco bloco{0, 0, 0};
        for (size_t k = 0; k < kBloco / 16; ++k) {
            const __m128i letras = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            const __m128i ateOBranco = _mm_cmpeq_epi8(_mm_min_epu8(letras, _mm_set1_epi8(' ')), letras);
            const __m128i angulos = Iguais(_mm_or_si128(letras, _mm_set1_epi8(2)), '>');
            bloco.menores |= Bits(Iguais(letras, '<')) << (16 * k);
            bloco.paradas |= Bits(_mm_or_si128(_mm_or_si128(angulos, Iguais(letras, ':')), ateOBranco)) << (16 * k);
            bloco.sinais |= Bits(_mm_or_si128(Iguais(letras, '!'), Iguais(letras, '?'))) << (16 * k);
        }
        return bloco;
    }
};
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define QUORLEN_AVX2 1
// The scan on these machines is compiled for them whole, with the bit
// instructions they all have too (first set bit, lowest bit cleared, low bits
// kept, shifts by a register), which spare instructions for every tag.
#define QUORLEN_ALVO_AVX2 gnu::target("avx2,bmi,bmi2")

[[QUORLEN_ALVO_AVX2]] inline __m256i Iguais(__m256i letras, char c) {
    return _mm256_cmpeq_epi8(letras, _mm256_set1_epi8(c));
}
[[QUORLEN_ALVO_AVX2]] inline uint64_t Bits(__m256i marcados) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(marcados));
}

struct Avx2 {
    [[QUORLEN_ALVO_AVX2]] static Bloco Classificar(const char* p) {
        Bloco bloco{0, 0, 0};
        for (size_t k = 0; k < kBloco / 32; ++k) {
            const __m256i letras = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
            const __m256i ateOBranco = _mm256_cmpeq_epi8(_mm256_min_epu8(letras, _mm256_set1_epi8(' ')), letras);
            const __m256i angulos = Iguais(_mm256_or_si256(letras, _mm256_set1_epi8(2)), '>');
            bloco.menores |= Bits(Iguais(letras, '<')) << (32 * k);
            bloco.paradas |= Bits(_mm256_or_si256(_mm256_or_si256(angulos, Iguais(letras, ':')), ateOBranco))
                             << (32 * k);
            bloco.sinais |= Bits(_mm256_or_si256(Iguais(letras, '!'), Iguais(letras, '?'))) << (32 * k);
        }
        return bloco;
    }
};
#endif

#if defined(QUORLEN_AVX2)
// Position of the first `literal` lying wholly in [de, ate) of the text; npos
// when there is none. Thirty-two places at a time are told apart by the
// literal's first and last characters, which a tag's "<" and the letter
// its prefix ends on rarely both match, and only those places are compared.
[[QUORLEN_ALVO_AVX2]] size_t ProximoLiteralAvx2(std::string_view texto, std::string_view literal, size_t de,
                                                size_t ate) {
    const char* const dados = texto.data();
    const size_t ultimo = literal.size() - 1;
    const __m256i primeiros = _mm256_set1_epi8(literal.front());
    const __m256i ultimos = _mm256_set1_epi8(literal.back());
    size_t p = de;
    for (; p + ultimo + 32 <= ate; p += 32) {
        const __m256i antes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dados + p));
        const __m256i depois = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dados + p + ultimo));
        for (auto lugares = static_cast<uint32_t>(_mm256_movemask_epi8(
                 _mm256_and_si256(_mm256_cmpeq_epi8(antes, primeiros), _mm256_cmpeq_epi8(depois, ultimos))));
             lugares != 0; lugares &= lugares - 1) {
            const size_t q = p + static_cast<size_t>(std::countr_zero(lugares));
            if (MesmosCaracteres(dados + q + 1, literal.data() + 1, ultimo > 0 ? ultimo - 1 : 0)) return q;
        }
    }
    return platform::FindText(texto.substr(0, ate), literal, p);
}
#endif

// The block of the text from `de` on; past the text's end a letter stands,
// which marks nothing.
template <class Classificador>
inline Bloco ClassificarDesde(const char* dados, size_t de, size_t tamanho) {
    if (de + kBloco <= tamanho) return Classificador::Classificar(dados + de);
    char resto[kBloco];
    std::memset(resto, 'x', kBloco);
    if (de < tamanho) std::memcpy(resto, dados + de, tamanho - de);
    return Classificador::Classificar(resto);
}

// Position of the first character at or after de that stops a name (Parada),
// a block at a time; tamanho when there is none. For names longer than the
// two blocks the scan holds, and for a control character in a name.
template <class Classificador>
size_t ProximaParada(const char* dados, size_t de, size_t tamanho) {
    for (; de < tamanho; de += kBloco)
        for (uint64_t paradas = ClassificarDesde<Classificador>(dados, de, tamanho).paradas; paradas != 0;
             paradas &= paradas - 1)
            if (const size_t p = de + static_cast<size_t>(std::countr_zero(paradas)); Parada(dados[p])) return p;
    return tamanho;
}

// The low `n` bytes of a word.
constexpr uint64_t Mascara(size_t n) { return n >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1; }

// The `n` characters from `p`, at least sizeof(Meia) and at most twice that,
// as one word read by two loads that overlap.
template <class Meia>
inline uint64_t DuasCargas(const char* p, size_t n) {
    Meia baixo{};
    Meia alto{};
    std::memcpy(&baixo, p, sizeof(Meia));
    std::memcpy(&alto, p + n - sizeof(Meia), sizeof(Meia));
    return baixo | (uint64_t{alto} << (8 * (n - sizeof(Meia))));
}

// The first `n` (0 to 8) characters from `p` as one word, zeros above, read
// by at most two loads rather than letter by letter, none past them.
inline uint64_t PalavraCurta(const char* p, size_t n) {
    if (n >= 4) return DuasCargas<uint32_t>(p, n);
    if (n >= 2) return DuasCargas<uint16_t>(p, n);
    return n == 1 ? static_cast<unsigned char>(*p) : 0;
}

// The word with its ASCII lower-case letters upper-cased, every byte at once:
// each byte's low seven bits are told against "a" and "z" by additions that
// carry into its high bit alone, and a byte with that bit set is no letter.
constexpr uint64_t kAltos = 0x8080808080808080ull;
inline uint64_t Maiusculas(uint64_t palavra) {
    const uint64_t baixos = palavra & ~kAltos;
    const uint64_t minusculas =
        (baixos + EmCadaByte(0x80 - 'a')) & ~(baixos + EmCadaByte(0x80 - 'z' - 1)) & ~palavra & kAltos;
    return palavra ^ (minusculas >> 2);
}

// Whether the n characters at escrito, upper-cased, are those at nome, read
// a word at a time by loads that stay within them.
inline bool MesmosSemCaixa(const char* escrito, const char* nome, size_t n) {
    for (; n > 8; n -= 8, escrito += 8, nome += 8)
        if (Maiusculas(PalavraEm(escrito)) != PalavraEm(nome)) return false;
    return Maiusculas(PalavraCurta(escrito, n)) == PalavraCurta(nome, n);
}

// The hash of a name: equal for names that differ only in the case of their
// letters, so that the exact and the case-blind searches find their
// candidates in the same bucket (the case bit is dropped from every byte;
// other bytes may then share a hash, which costs a comparison, nothing more).
// Length, kind of end mark, the first eight letters and the last eight tell
// the tags of a document apart at the cost of two loads, however long a name
// runs. Every white space counts as one end mark, so that a search for any of
// them is one look; the others take part, so that "<obsCont " entries never
// stand in the way of a search for "<obsCont>".
constexpr uint64_t kSemCaixa = 0xDFDFDFDFDFDFDFDFull;

// The words are joined into one, the last letters turned by half a word so
// that they stand apart from the first, and mixed by one wide product, whose
// high half every bit of the word reaches.
__extension__ using Produto = unsigned __int128;

inline uint16_t Misturar(uint64_t primeiras, uint64_t ultimas, size_t tamanho, unsigned marca) {
    const uint64_t palavra = ((primeiras ^ std::rotl(ultimas, 32)) & kSemCaixa) ^ (tamanho << 3 | marca);
    const Produto produto = Produto{palavra} * 0x9E3779B97F4A7C15ull;
    return static_cast<uint16_t>(static_cast<uint64_t>(produto >> 64) ^ static_cast<uint64_t>(produto));
}

// The hash of the name of `tamanho` letters at `nome`, of which `legivel`
// characters on may be read, and whose end mark is of this kind (kMarcas).
inline uint16_t HashDeNome(const char* nome, size_t tamanho, size_t legivel, unsigned marca) {
    const uint64_t primeiras = legivel >= 8 ? PalavraEm(nome) & Mascara(tamanho) : PalavraCurta(nome, tamanho);
    const uint64_t ultimas = tamanho > 8 ? PalavraEm(nome + tamanho - 8) : 0;
    return Misturar(primeiras, ultimas, tamanho, marca);
}

// The plain search itself, in [de, ate) of the text: for names the list
// cannot hold, and for stretches so short that reading them costs less than
// a look-up.
// Out of line: kept out of the look-up's path, it would crowd its registers.
[[gnu::noinline]] size_t BuscarNoTexto(std::string_view texto, std::string_view nome, char fim, bool semCaixa,
                                       size_t de, size_t ate) {
    ate = std::min(ate, texto.size());
    const size_t largura = nome.size() + 2;
    if (ate < de || ate - de < largura) return npos;
    const char* const dados = texto.data();
    for (size_t p = de; p + largura <= ate; ++p) {
        const void* menor = std::memchr(dados + p, '<', ate - largura + 1 - p);
        if (menor == nullptr) return npos;
        p = static_cast<size_t>(static_cast<const char*>(menor) - dados);
        if (!FimConfere(dados[p + largura - 1], fim)) continue;
        const char* escrito = dados + p + 1;
        if (semCaixa ? MesmosSemCaixa(escrito, nome.data(), nome.size())
                     : std::memcmp(escrito, nome.data(), nome.size()) == 0)
            return p;
    }
    return npos;
}

// Position of the next "<" + sinal at or after de. The sign is rare in a
// document where "<" is everywhere, so it is the one searched for.
size_t ProximaAbertura(std::string_view texto, char sinal, size_t de) {
    const char* const dados = texto.data();
    for (size_t p = de + 1; p < texto.size();) {
        const void* achado = std::memchr(dados + p, sinal, texto.size() - p);
        if (achado == nullptr) return npos;
        p = static_cast<size_t>(static_cast<const char*>(achado) - dados);
        if (dados[p - 1] == '<') return p - 1;
        ++p;
    }
    return npos;
}

unsigned Marca(bool fechamento, char fim) {
    return static_cast<unsigned>(kMarcas[static_cast<unsigned char>(fim)]) << (fechamento ? 3 : 0);
}

// The declaration that opens a document ("<?xml version=...?>" as the text's
// first markup, after white space at most) holds no tag: it stays an entry of
// the list as it always was, so that a document without other constructs has
// no opaque stretch. `primeiro` is where the text's white space ends, found
// once per text so that no "<?xml" reads the blanks before it again.
bool DeclaracaoInicial(std::string_view texto, size_t i, size_t primeiro) {
    constexpr std::string_view kDeclaracao = "<?xml";
    return i == primeiro && texto.compare(i, kDeclaracao.size(), kDeclaracao) == 0 &&
           i + kDeclaracao.size() < texto.size() && platform::IsXmlSpace(texto[i + kDeclaracao.size()]);
}

// Where the text's leading white space ends.
size_t InicioDoConteudo(std::string_view texto) {
    return static_cast<size_t>(std::find_if_not(texto.begin(), texto.end(), platform::IsXmlSpace) - texto.begin());
}

// The widest way the machine runs, taken by every scan unless told otherwise.
TIndiceTags::Varredura MaisLarga() {
#if defined(QUORLEN_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        return TIndiceTags::Varredura::Avx2;
#endif
#if defined(QUORLEN_SSE2)
    return TIndiceTags::Varredura::Sse2;
#else
    return TIndiceTags::Varredura::Portavel;
#endif
}

const TIndiceTags::Varredura kMaisLarga = MaisLarga();
std::atomic<TIndiceTags::Varredura> gVarredura{kMaisLarga};

// Position of the first `literal` (one character or more) lying wholly in
// [de, ate) of the text, ate within it; npos when there is none.
size_t ProximoLiteral(std::string_view texto, std::string_view literal, size_t de, size_t ate) {
#if defined(QUORLEN_AVX2)
    if (gVarredura.load(std::memory_order_relaxed) == TIndiceTags::Varredura::Avx2)
        return ProximoLiteralAvx2(texto, literal, de, ate);
#endif
    return platform::FindText(texto.substr(0, ate), literal, de);
}

}  // namespace

bool TIndiceTags::UsarVarredura(Varredura varredura) {
    // Each way runs wherever a wider one does.
    if (varredura > kMaisLarga) return false;
    gVarredura.store(varredura, std::memory_order_relaxed);
    return true;
}

TIndiceTags::Varredura TIndiceTags::VarreduraEmUso() { return gVarredura.load(std::memory_order_relaxed); }

// The scan, whole, on each way of telling characters apart: the way's own
// function inlined into one scan compiled for the machines that run it.
struct TIndiceTags::Varredor {
    template <bool kEntradas>
    static void Listar(TIndiceTags& indice, std::string_view texto) {
        switch (gVarredura.load(std::memory_order_relaxed)) {
#if defined(QUORLEN_AVX2)
            case Varredura::Avx2:
                ListarAvx2<kEntradas>(indice, texto);
                return;
#endif
#if defined(QUORLEN_SSE2)
            case Varredura::Sse2:
                indice.Listar<kEntradas, Sse2>(texto);
                return;
#endif
            default:
                indice.Listar<kEntradas, Portavel>(texto);
                return;
        }
    }

#if defined(QUORLEN_AVX2)
    template <bool kEntradas>
    [[QUORLEN_ALVO_AVX2, gnu::flatten]] static void ListarAvx2(TIndiceTags& indice, std::string_view texto) {
        indice.Listar<kEntradas, Avx2>(texto);
    }
#endif
};

void TIndiceTags::Montar(std::string_view texto) {
    FOpacos.clear();
    FDoctype = false;
    FEncadeado = false;
    // Past what the entries' 32-bit positions reach, only the opaque
    // stretches and the kinds of tag are listed: searches there read the text.
    if (texto.size() <= std::numeric_limits<uint32_t>::max()) {
        Varredor::Listar<true>(*this, texto);
    } else {
        FEntradas.clear();
        FPrimeiraDoBloco.clear();
        Varredor::Listar<false>(*this, texto);
    }
    FMontado = true;
    FOpacosListados = true;
}

template <bool kEntradas, class Classificador>
[[gnu::always_inline]] inline void TIndiceTags::Listar(std::string_view texto) {
    const char* const dados = texto.data();
    const size_t tamanho = texto.size();
    const size_t primeiro = InicioDoConteudo(texto);
    // Documents hold a tag every dozen characters or so: the entries are
    // written in place, room for a block's worth of tags made before each
    // block, and the list cut to what was written at the end.
    if constexpr (kEntradas) {
        FEntradas.resize(tamanho / 8 + kBloco);
        FPrimeiraDoBloco.resize(tamanho / kBloco + 2);
        FPrimeiraDoBloco[0] = 0;
        FBaldes.assign(BaldesPara(tamanho) + 1, Balde{0, 0});
    }
    // Each bucket's entries are counted as they are written, while their
    // hash is at hand: the chaining then reads the list once, not twice,
    // and a list of a megabyte no longer fits the caches after its scan.
    Balde* const contagens = FBaldes.data();
    const size_t mascara = FBaldes.empty() ? 0 : FBaldes.size() - 2;
    // Where the next entry goes; past `cheio`, a block's worth of tags may
    // not fit.
    Entrada* saida = FEntradas.data();
    Entrada* cheio = kEntradas ? saida + FEntradas.size() - kBloco : saida;
    unsigned marcas = 0;
    // Blocks start at multiples of their size, so that the block of a
    // position is found by a division: the block's first entry is noted as
    // the scan reaches it.
    size_t base = 0;
    Bloco atual = ClassificarDesde<Classificador>(dados, 0, tamanho);
    Bloco seguinte = ClassificarDesde<Classificador>(dados, kBloco, tamanho);
    uint64_t menores = atual.menores;
    // Lists the tag whose "<" is at i, the lowest of the block's "<" left
    // (restantes, whose bits up to the tag's are what lies before its name);
    // false when its name runs to the text's end, after which nothing is
    // listed.
    // legivel, a std::bool_constant: a word can be read from the name's
    // start, as it can wherever the text runs on past the block, so that the
    // hash's first load needs no look at the text's end.
    const auto listarTag = [&](auto legivel, size_t i, uint64_t restantes) {
        // The name stops at the first mark after its "<": in this block,
        // in the next, or, for a name longer than a block, further on;
        // a control character that is no white space does not stop it.
        // A name running to the text's end is never searched for, and is
        // not listed.
        size_t fim = 0;
        unsigned marca = 0;
        if (const uint64_t depois = atual.paradas & ~(restantes ^ (restantes - 1)); depois != 0) [[likely]] {
            fim = base + static_cast<size_t>(std::countr_zero(depois));
            marca = kMarcasNaLista[static_cast<unsigned char>(dados[fim])];
        } else {
            fim = seguinte.paradas != 0 ? base + kBloco + static_cast<size_t>(std::countr_zero(seguinte.paradas))
                                        : ProximaParada<Classificador>(dados, base + 2 * kBloco, tamanho);
            marca = fim < tamanho ? kMarcasNaLista[static_cast<unsigned char>(dados[fim])] : 0;
        }
        if (marca == 0) [[unlikely]] {
            if (fim < tamanho && dados[fim] != '<') fim = ProximaParada<Classificador>(dados, fim + 1, tamanho);
            if (fim == tamanho) return false;
            // Nor is a name running into another "<": a run of "<"
            // lists nothing.
            if (dados[fim] == '<') return true;
            marca = kMarcasNaLista[static_cast<unsigned char>(dados[fim])];
        }
        const size_t nome = fim - i - 1;
        marcas |= marca << (dados[i + 1] == '/' ? 3 : 0);
        if constexpr (kEntradas) {
            *saida = {static_cast<uint32_t>(i),
                      HashDeNome(dados + i + 1, nome, decltype(legivel)::value ? 8 : tamanho - i - 1, marca),
                      static_cast<uint8_t>(std::min(nome, kNomeLongo)), dados[fim]};
            ++contagens[saida++->hash & mascara].inicio;
        }
        return true;
    };
    for (;;) {
        // Where the scan goes on after this block's "<": the next block, or
        // past a construct that runs beyond this one.
        size_t adiante = base + kBloco;
        // The "<" followed by "!" or "?", which open a construct.
        const uint64_t aberturas = menores & ((atual.sinais >> 1) | (seguinte.sinais << 63));
        // Most blocks open no construct and lie far from the text's end:
        // their tags are listed with neither look.
        if (aberturas == 0 && base + kBloco + sizeof(uint64_t) <= tamanho) [[likely]] {
            for (; menores != 0; menores &= menores - 1) {
                if (!listarTag(std::true_type{}, base + static_cast<size_t>(std::countr_zero(menores)), menores)) {
                    adiante = tamanho;
                    menores = 0;
                    break;
                }
            }
        }
        while (menores != 0) {
            const unsigned bit = static_cast<unsigned>(std::countr_zero(menores));
            const uint64_t restantes = menores;
            menores &= menores - 1;
            const size_t i = base + bit;
            if ((aberturas >> bit & 1) != 0 && !DeclaracaoInicial(texto, i, primeiro)) [[unlikely]] {
                const size_t depois = MarcarOpaco(texto, i);
                if (depois < base + kBloco) {
                    menores &= ~uint64_t{0} << (depois - base);
                    continue;
                }
                adiante = depois;
                break;
            }
            if (!listarTag(std::false_type{}, i, restantes)) {
                adiante = tamanho;
                break;
            }
        }
        // A block without "<" holds nothing to list: after one, the scan
        // goes on at the next "<", which the library's search finds fastest
        // across a long text between tags (a signature, a long field).
        if (adiante == base + kBloco && seguinte.menores == 0) {
            const size_t alem = base + 2 * kBloco;
            const void* menor = alem < tamanho ? std::memchr(dados + alem, '<', tamanho - alem) : nullptr;
            adiante = menor == nullptr ? tamanho : static_cast<size_t>(static_cast<const char*>(menor) - dados);
        }
        if (adiante >= tamanho) break;
        const size_t novaBase = adiante - adiante % kBloco;
        if constexpr (kEntradas) {
            const auto listadas = static_cast<uint32_t>(saida - FEntradas.data());
            if (novaBase == base + kBloco) [[likely]]
                FPrimeiraDoBloco[novaBase / kBloco] = listadas;
            else
                std::fill(FPrimeiraDoBloco.begin() + static_cast<ptrdiff_t>(base / kBloco + 1),
                          FPrimeiraDoBloco.begin() + static_cast<ptrdiff_t>(novaBase / kBloco + 1), listadas);
            if (saida > cheio) [[unlikely]] {
                FEntradas.resize(2 * FEntradas.size());
                saida = FEntradas.data() + listadas;
                cheio = FEntradas.data() + FEntradas.size() - kBloco;
            }
        }
        atual = novaBase == base + kBloco ? seguinte : ClassificarDesde<Classificador>(dados, novaBase, tamanho);
        seguinte = ClassificarDesde<Classificador>(dados, novaBase + kBloco, tamanho);
        base = novaBase;
        menores = atual.menores & (~uint64_t{0} << (adiante - base));
    }
    if constexpr (kEntradas) {
        const auto listadas = static_cast<uint32_t>(saida - FEntradas.data());
        std::fill(FPrimeiraDoBloco.begin() + static_cast<ptrdiff_t>(base / kBloco + 1), FPrimeiraDoBloco.end(),
                  listadas);
        FEntradas.resize(listadas);
    }
    FMarcas = marcas;
}

size_t TIndiceTags::MarcarOpaco(std::string_view texto, size_t i) {
    const platform::OpaqueMarkup opaco = *platform::OpaqueMarkupAt(texto, i);
    const size_t fim = opaco.end == npos ? texto.size() : opaco.end;
    FOpacos.push_back({i, fim, opaco.kind == platform::OpaqueKind::CData});
    if (opaco.kind == platform::OpaqueKind::Declaration && texto.compare(i, 9, "<!DOCTYPE") == 0) FDoctype = true;
    return fim;
}

// The opaque stretches alone, for a text that has not needed its tags: the
// constructs open with "<!" or "<?", which a document holds a handful of at
// most, so two searches for them cost far less than listing every tag.
void TIndiceTags::ListarOpacos(std::string_view texto) {
    FOpacos.clear();
    FDoctype = false;
    const size_t primeiro = InicioDoConteudo(texto);
    size_t exclamacao = ProximaAbertura(texto, '!', 0);
    size_t interrogacao = ProximaAbertura(texto, '?', 0);
    while (exclamacao != npos || interrogacao != npos) {
        const size_t i = std::min(exclamacao, interrogacao);
        const size_t depois = DeclaracaoInicial(texto, i, primeiro) ? i + 1 : MarcarOpaco(texto, i);
        if (exclamacao < depois) exclamacao = ProximaAbertura(texto, '!', depois);
        if (interrogacao < depois) interrogacao = ProximaAbertura(texto, '?', depois);
    }
    FOpacosListados = true;
}

const std::vector<TIndiceTags::Opaco>& TIndiceTags::Opacos(std::string_view texto) {
    if (!FOpacosListados) ListarOpacos(texto);
    return FOpacos;
}

const TIndiceTags::Opaco* TIndiceTags::OpacoEm(std::string_view texto, size_t p) {
    const std::vector<Opaco>& opacos = Opacos(texto);
    if (opacos.empty()) return nullptr;
    auto depois = std::upper_bound(opacos.begin(), opacos.end(), p,
                                   [](size_t posicao, const Opaco& opaco) { return posicao < opaco.inicio; });
    if (depois == opacos.begin()) return nullptr;
    --depois;
    return p < depois->fim ? &*depois : nullptr;
}

bool TIndiceTags::TrazPalavraDoctype(std::string_view texto) {
    constexpr std::string_view kDoctype = "<!DOCTYPE";
    for (size_t p = ProximaAbertura(texto, '!', 0); p != npos; p = ProximaAbertura(texto, '!', p + 1))
        if (texto.compare(p, kDoctype.size(), kDoctype) == 0) return true;
    return false;
}

bool TIndiceTags::TemDoctype(std::string_view texto) {
    if (!FOpacosListados) ListarOpacos(texto);
    return FDoctype;
}

// The plain search, with a "<" found inside an opaque stretch passed over.
size_t TIndiceTags::BuscarForaDosOpacos(std::string_view texto, std::string_view nome, char fim, bool semCaixa,
                                        size_t de, size_t ate) {
    size_t p = BuscarNoTexto(texto, nome, fim, semCaixa, de, ate);
    while (p != npos) {
        const Opaco* opaco = OpacoEm(texto, p);
        if (opaco == nullptr) return p;
        p = BuscarNoTexto(texto, nome, fim, semCaixa, opaco->fim, ate);
    }
    return npos;
}

// Documents hold some hundred names, each written many times, and a tag
// every ten characters or so: a bucket for every eighty characters, some
// eight entries, still keeps most names to a bucket of their own, and leaves
// fewer buckets to count and to set up. The count is set before the scan,
// which counts the entries of each bucket as it lists them. More buckets
// than hashes would stay empty.
size_t TIndiceTags::BaldesPara(size_t tamanho) {
    size_t baldes = 16;
    while (baldes < tamanho / 80 && baldes <= std::numeric_limits<uint16_t>::max()) baldes *= 2;
    return baldes;
}

// Sorts the entries' positions into their buckets, counted by the scan,
// filling each bucket from its end with the entries taken last to first,
// which keeps text order inside every bucket and leaves each bucket's start
// behind. Done by the first search that needs the buckets: a reader that
// only walks a text's tags in order (Tags) never does.
void TIndiceTags::Encadear() {
    const size_t mascara = FBaldes.size() - 2;
    for (size_t b = 1; b < FBaldes.size(); ++b) FBaldes[b].inicio += FBaldes[b - 1].inicio;
    FPorBalde.resize(FEntradas.size());
#pragma GCC unroll 4
    for (size_t i = FEntradas.size(); i-- > 0;)
        FPorBalde[--FBaldes[FEntradas[i].hash & mascara].inicio] = FEntradas[i].posicao;
    FEncadeado = true;
}

const TIndiceTags::Entrada* TIndiceTags::EntradaDesde(size_t de) const {
    const Entrada* const ultima = FEntradas.data() + FEntradas.size();
    const size_t bloco = de / kBloco;
    if (bloco >= FPrimeiraDoBloco.size()) return ultima;
    const Entrada* entrada = FEntradas.data() + FPrimeiraDoBloco[bloco];
    while (entrada != ultima && entrada->posicao < de) ++entrada;
    return entrada;
}

bool TIndiceTags::Tags(std::string_view texto, size_t de, size_t ate, std::span<const Entrada>& tags) {
    if (texto.size() > std::numeric_limits<uint32_t>::max()) return false;
    if (!FMontado) Montar(texto);
    const Entrada* const primeira = EntradaDesde(de);
    tags = std::span<const Entrada>(primeira, static_cast<size_t>(std::max(EntradaDesde(ate), primeira) - primeira));
    return true;
}

size_t TIndiceTags::BuscarPrefixo(std::string_view texto, std::string_view prefixo, size_t de, size_t ate) {
    ate = std::min(ate, texto.size());
    if (de > ate) return npos;
    const std::string literal = "<" + std::string(prefixo);
    for (size_t p = ProximoLiteral(texto, literal, de, ate); p != npos;) {
        const Opaco* opaco = OpacoEm(texto, p);
        if (opaco == nullptr) return p;
        p = ProximoLiteral(texto, literal, opaco->fim, ate);
    }
    return npos;
}

uint16_t TIndiceTags::HashDoNome(std::string_view nome, char fim) {
    return HashDeNome(nome.data(), nome.size(), nome.size(), kMarcas[static_cast<unsigned char>(fim)]);
}

bool TIndiceTags::PodeTer(bool fechamento, char fim) const {
    const unsigned marca = Marca(fechamento, fim);
    return !FMontado || marca == 0 || (FMarcas & marca) != 0;
}

bool TIndiceTags::NomeIndexavel(std::string_view nome) {
    return nome.size() + 1 < kNomeLongo && std::none_of(nome.begin(), nome.end(), Parada);
}

// The first position of a bucket at or after de (the bucket's end when none
// is). A reader goes through a document front to back, so the search gallops
// from where the bucket's last search ended, its finger.
const uint32_t* TIndiceTags::PrimeiroDesde(const uint32_t* primeiro, const uint32_t* ultimo, size_t de,
                                           uint32_t& dedo) {
    const size_t n = static_cast<size_t>(ultimo - primeiro);
    // Most buckets hold one name written a few times: read through.
    if (n <= 4) {
        while (primeiro != ultimo && *primeiro < de) ++primeiro;
        return primeiro;
    }
    const size_t k = std::min<size_t>(dedo, n);
    size_t baixo = 0;
    size_t alto = n;
    size_t passo = 1;
    if (k < n && primeiro[k] < de) {
        baixo = k + 1;
        while (baixo + passo <= n && primeiro[baixo + passo - 1] < de) {
            baixo += passo;
            passo *= 2;
        }
        alto = std::min(baixo + passo - 1, n);
    } else {
        alto = k;
        while (alto >= passo && primeiro[alto - passo] >= de) {
            alto -= passo;
            passo *= 2;
        }
        baixo = alto >= passo ? alto - passo + 1 : 0;
    }
    const uint32_t* achado = std::lower_bound(primeiro + baixo, primeiro + alto, de);
    dedo = static_cast<uint32_t>(achado - primeiro);
    return achado;
}

size_t TIndiceTags::Buscar(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                           size_t ate) {
    // A name the list cannot hold is found by the plain search. Asked first:
    // a listed tag is then told by its letters and end mark in the text
    // alone, since a name without an end mark that the text bears followed
    // by one is that tag's whole name.
    if (!NomeIndexavel(nome)) return BuscarForaDosOpacos(texto, nome, fim, semCaixa, de, ate);
    // A kind of tag the text does not hold is found nowhere: a group's
    // closing written with a prefix, looked for when it is absent, mostly.
    if (!PodeTer(!nome.empty() && nome[0] == '/', fim)) return npos;
    // A short stretch (a group cut down to its first tags, or to nothing) is
    // read rather than looked up; so is a text past what the list's 32-bit
    // positions reach.
    constexpr size_t kTrechoCurto = 24;
    if ((ate != npos && (ate < de || ate - de <= kTrechoCurto)) || texto.size() > std::numeric_limits<uint32_t>::max())
        return BuscarForaDosOpacos(texto, nome, fim, semCaixa, de, ate);
    if (!FMontado) Montar(texto);
    if (!FEncadeado) Encadear();

    const char* const dados = texto.data();
    const size_t largura = nome.size() + 2;
    Balde& balde = FBaldes[HashDoNome(nome, fim) & (FBaldes.size() - 2)];
    const uint32_t* const ultimo = FPorBalde.data() + (&balde + 1)->inicio;
    for (const uint32_t* i = PrimeiroDesde(FPorBalde.data() + balde.inicio, ultimo, de, balde.dedo); i != ultimo; ++i) {
        const size_t p = *i;
        // Every later entry ends later still: none of them fits either.
        if (p + largura > std::min(ate, texto.size())) break;
        const char* escrito = dados + p + 1;
        if (!FimConfere(escrito[nome.size()], fim)) continue;
        if (semCaixa ? MesmosSemCaixa(escrito, nome.data(), nome.size())
                     : MesmosCaracteres(escrito, nome.data(), nome.size()))
            return p;
    }
    return npos;
}

}  // namespace quorlen::common
