#include "fiscal/common/leitura/LeitorIndice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "platform/Text.h"
#include "platform/XmlMarkup.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorlen::common {

namespace {

constexpr size_t npos = std::string_view::npos;

// Where the scan of a tag's name stops: at an end mark (">", ":" or XML white
// space) or at the next "<". A table, for the scan that lists a text's tags.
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

// Words of the text are read in its order, first character lowest.
static_assert(std::endian::native == std::endian::little);

inline uint64_t Carregar(const char* p) {
    uint64_t palavra = 0;
    std::memcpy(&palavra, p, sizeof palavra);
    return palavra;
}

// Sixteen characters are told apart at once, by one compare of each kind: the
// processor's own where it has them.
constexpr size_t kBloco = 16;

#if defined(__SSE2__)
inline __m128i Bloco(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i Iguais(__m128i bloco, char c) { return _mm_cmpeq_epi8(bloco, _mm_set1_epi8(c)); }
inline unsigned Bits(__m128i marcados) { return static_cast<unsigned>(_mm_movemask_epi8(marcados)); }

// A bit for each character of the block at p that is "<".
inline unsigned MenoresNoBloco(const char* p) { return Bits(Iguais(Bloco(p), '<')); }

// A bit for each character of the block at p that may stop a name: the end
// marks, "<" and every byte up to the blank (a control character that is no
// white space is told apart by Parada).
inline unsigned CandidatasNoBloco(const char* p) {
    const __m128i bloco = Bloco(p);
    const __m128i ateOBranco = _mm_cmpeq_epi8(_mm_min_epu8(bloco, _mm_set1_epi8(' ')), bloco);
    return Bits(_mm_or_si128(_mm_or_si128(Iguais(bloco, '>'), Iguais(bloco, ':')),
                             _mm_or_si128(Iguais(bloco, '<'), ateOBranco)));
}
#else
template <class Marcado>
unsigned NoBloco(const char* p, Marcado marcado) {
    unsigned bits = 0;
    for (size_t i = 0; i < kBloco; ++i)
        if (marcado(p[i])) bits |= 1u << i;
    return bits;
}
inline unsigned MenoresNoBloco(const char* p) {
    return NoBloco(p, [](char c) { return c == '<'; });
}
inline unsigned CandidatasNoBloco(const char* p) { return NoBloco(p, Parada); }
#endif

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

// Position of the first character at or after de that stops a name (Parada),
// a block at a time; tamanho when there is none.
size_t ProximaParada(const char* dados, size_t de, size_t tamanho) {
    for (; de + kBloco <= tamanho; de += kBloco)
        for (unsigned candidatas = CandidatasNoBloco(dados + de); candidatas != 0; candidatas &= candidatas - 1) {
            const size_t p = de + static_cast<size_t>(std::countr_zero(candidatas));
            if (Parada(dados[p])) return p;
        }
    while (de < tamanho && !Parada(dados[de])) ++de;
    return de;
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

inline uint32_t Misturar(uint64_t primeiras, uint64_t ultimas, size_t tamanho, char fim) {
    const uint64_t marca = kMarcas[static_cast<unsigned char>(fim)];
    const uint64_t hash = ((primeiras & kSemCaixa) * 0x9E3779B97F4A7C15ull) ^
                          (((ultimas & kSemCaixa) ^ (tamanho << 3 | marca)) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<uint32_t>(hash >> 32) ^ static_cast<uint32_t>(hash);
}

// The hash of the name of `tamanho` letters at `nome`, of which `legivel`
// characters on may be read.
inline uint32_t HashDeNome(const char* nome, size_t tamanho, size_t legivel, char fim) {
    const uint64_t primeiras = legivel >= 8 ? Carregar(nome) & Mascara(tamanho) : PalavraCurta(nome, tamanho);
    const uint64_t ultimas = tamanho > 8 ? Carregar(nome + tamanho - 8) : 0;
    return Misturar(primeiras, ultimas, tamanho, fim);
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
        if (semCaixa ? std::equal(nome.begin(), nome.end(), escrito,
                                  [](char n, char e) { return platform::UpperAscii(e) == n; })
                     : std::memcmp(escrito, nome.data(), nome.size()) == 0)
            return p;
    }
    return npos;
}

// The next "<" from `de` on. Element text between tags is mostly short: a few
// blocks read here come before the library's search.
size_t ProximoMenor(const char* dados, size_t de, size_t tamanho) {
    for (const size_t curto = std::min(tamanho, de + 4 * kBloco); de + kBloco <= curto; de += kBloco)
        if (const unsigned menores = MenoresNoBloco(dados + de); menores != 0)
            return de + static_cast<size_t>(std::countr_zero(menores));
    if (de >= tamanho) return npos;
    const void* p = std::memchr(dados + de, '<', tamanho - de);
    return p == nullptr ? npos : static_cast<size_t>(static_cast<const char*>(p) - dados);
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

// Where the text's leading white space ends.
size_t InicioDoConteudo(std::string_view texto) {
    return static_cast<size_t>(std::find_if_not(texto.begin(), texto.end(), platform::IsXmlSpace) - texto.begin());
}

// The declaration that opens a document ("<?xml version=...?>" as the text's
// first markup, after white space at most) holds no tag: it stays an entry of
// the list as it always was, so that a document without other constructs has
// no opaque stretch. `primeiro` is where the text's white space ends.
bool DeclaracaoInicial(std::string_view texto, size_t i, size_t primeiro) {
    constexpr std::string_view kDeclaracao = "<?xml";
    return i == primeiro && texto.compare(i, kDeclaracao.size(), kDeclaracao) == 0 &&
           i + kDeclaracao.size() < texto.size() && platform::IsXmlSpace(texto[i + kDeclaracao.size()]);
}

}  // namespace

void TIndiceTags::Montar(std::string_view texto) {
    // Past what the entries' 32-bit positions reach, only the opaque
    // stretches are listed: searches there read the text.
    const bool listar = texto.size() <= std::numeric_limits<uint32_t>::max();
    // In text order. Documents hold a tag every dozen characters or so, and
    // some hundred names: a bucket for every sixteen characters keeps most
    // buckets to one name, and is known before the scan, which counts each
    // bucket's entries as it lists them.
    FEntradas.clear();
    size_t baldes = 16;
    if (listar) {
        FEntradas.reserve(texto.size() / 8);
        while (baldes < texto.size() / 16) baldes *= 2;
    }
    FBaldes.assign(baldes + 1, Balde{0, 0});
    const size_t mascara = baldes - 1;
    FOpacos.clear();
    FDoctype = false;
    FMarcas = 0;
    FIncompleto = !listar;
    // One pass: the scan of a name stops at its end mark or at the next "<".
    // A name holding "<" or running to the end of the text (no end mark) is
    // never searched for, and is not listed: a run of "<" lists nothing.
    const char* const dados = texto.data();
    const size_t tamanho = texto.size();
    const size_t primeiro = InicioDoConteudo(texto);
    for (size_t i = ProximoMenor(dados, 0, tamanho); i != npos;) {
        if (i + 1 < tamanho && (dados[i + 1] == '!' || dados[i + 1] == '?') && !DeclaracaoInicial(texto, i, primeiro)) {
            i = ProximoMenor(dados, MarcarOpaco(texto, i), tamanho);
            continue;
        }
        const size_t fim = ProximaParada(dados, i + 1, tamanho);
        if (fim == tamanho || dados[fim] == '<') FIncompleto = true;
        if (fim == tamanho) break;
        if (dados[fim] == '<') {
            i = fim;
            continue;
        }
        const size_t nome = fim - i - 1;
        FMarcas |= Marca(dados[i + 1] == '/', dados[fim]);
        if (listar) {
            const uint32_t hash = HashDeNome(dados + i + 1, nome, tamanho - i - 1, dados[fim]);
            FEntradas.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(nome), hash, dados[fim]});
            ++FBaldes[hash & mascara].inicio;
        }
        i = ProximoMenor(dados, fim + 1, tamanho);
    }
    Encadear();
    FOpacosListados = true;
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

// Sorts the entries into their buckets by the counts the scan made, filling
// each bucket from its end with the entries taken last to first, which keeps
// text order inside every bucket and leaves each bucket's start behind.
void TIndiceTags::Encadear() {
    const size_t mascara = FBaldes.size() - 2;
    for (size_t b = 1; b < FBaldes.size(); ++b) FBaldes[b].inicio += FBaldes[b - 1].inicio;
    FPorBalde.resize(FEntradas.size());
    for (size_t i = FEntradas.size(); i-- > 0;) FPorBalde[--FBaldes[FEntradas[i].hash & mascara].inicio] = FEntradas[i];
    FMontado = true;
}

bool TIndiceTags::Tags(std::string_view texto, size_t de, size_t ate, std::span<const Entrada>& tags) {
    if (texto.size() > std::numeric_limits<uint32_t>::max()) return false;
    if (!FMontado) Montar(texto);
    // Both ends gallop: the start from where the last stretch began, the end
    // from the start, across the stretch's few tags.
    const Entrada* const entradas = FEntradas.data();
    const Entrada* const ultima = entradas + FEntradas.size();
    const Entrada* const primeira = PrimeiroDesde(entradas, ultima, de, FDedoTags);
    uint32_t dedoDoFim = FDedoTags;
    const Entrada* const fim = std::max(PrimeiroDesde(entradas, ultima, ate, dedoDoFim), primeira);
    tags = std::span<const Entrada>(primeira, static_cast<size_t>(fim - primeira));
    return true;
}

size_t TIndiceTags::BuscarPrefixo(std::string_view texto, std::string_view prefixo, size_t de, size_t ate) {
    ate = std::min(ate, texto.size());
    if (!FMontado && !prefixo.empty() && NomeIndexavel(prefixo)) Montar(texto);
    if (!FMontado || FIncompleto || prefixo.empty() || !NomeIndexavel(prefixo)) {
        const std::string literal = "<" + std::string(prefixo);
        for (size_t p = platform::FindText(texto.substr(0, ate), literal, de); p != npos;) {
            const Opaco* opaco = OpacoEm(texto, p);
            if (opaco == nullptr) return p;
            p = platform::FindText(texto.substr(0, ate), literal, opaco->fim);
        }
        return npos;
    }
    const char* const dados = texto.data();
    const auto primeira = std::lower_bound(FEntradas.begin(), FEntradas.end(), de,
                                           [](const Entrada& e, size_t p) { return e.posicao < p; });
    for (auto tag = primeira; tag != FEntradas.end() && tag->posicao + prefixo.size() + 1 <= ate; ++tag)
        if (dados[tag->posicao + 1] == prefixo[0] && tag->tamanho >= prefixo.size() &&
            std::memcmp(dados + tag->posicao + 1, prefixo.data(), prefixo.size()) == 0)
            return tag->posicao;
    return npos;
}

uint32_t TIndiceTags::HashDoNome(std::string_view nome, char fim) {
    return HashDeNome(nome.data(), nome.size(), nome.size(), fim);
}

bool TIndiceTags::PodeTer(bool fechamento, char fim) const {
    const unsigned marca = Marca(fechamento, fim);
    return !FMontado || marca == 0 || (FMarcas & marca) != 0;
}

bool TIndiceTags::NomeIndexavel(std::string_view nome) { return std::none_of(nome.begin(), nome.end(), Parada); }

bool TIndiceTags::NomeConfere(std::string_view texto, const Entrada& entrada, std::string_view nome, bool semCaixa) {
    if (entrada.tamanho != nome.size()) return false;
    const char* escrito = texto.data() + entrada.posicao + 1;
    if (!semCaixa) return std::memcmp(escrito, nome.data(), nome.size()) == 0;
    for (size_t j = 0; j < nome.size(); ++j)
        if (platform::UpperAscii(escrito[j]) != nome[j]) return false;
    return true;
}

// The first entry of a bucket at or after position de (the bucket's end when
// none is). A reader goes through a document front to back, so the search
// gallops from where the bucket's last search ended, its finger.
const TIndiceTags::Entrada* TIndiceTags::PrimeiroDesde(const Entrada* primeiro, const Entrada* ultimo, size_t de,
                                                       uint32_t& dedo) {
    const size_t n = static_cast<size_t>(ultimo - primeiro);
    // Most buckets hold one name written a few times: read through.
    if (n <= 4) {
        while (primeiro != ultimo && primeiro->posicao < de) ++primeiro;
        return primeiro;
    }
    const size_t k = std::min<size_t>(dedo, n);
    size_t baixo = 0;
    size_t alto = n;
    size_t passo = 1;
    if (k < n && primeiro[k].posicao < de) {
        baixo = k + 1;
        while (baixo + passo <= n && primeiro[baixo + passo - 1].posicao < de) {
            baixo += passo;
            passo *= 2;
        }
        alto = std::min(baixo + passo - 1, n);
    } else {
        alto = k;
        while (alto >= passo && primeiro[alto - passo].posicao >= de) {
            alto -= passo;
            passo *= 2;
        }
        baixo = alto >= passo ? alto - passo + 1 : 0;
    }
    const Entrada* achado = std::lower_bound(primeiro + baixo, primeiro + alto, de,
                                             [](const Entrada& e, size_t p) { return e.posicao < p; });
    dedo = static_cast<uint32_t>(achado - primeiro);
    return achado;
}

size_t TIndiceTags::Buscar(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                           size_t ate) {
    // A short stretch (a group cut down to its first tags, or to nothing) is
    // read rather than looked up; so is a name the list cannot hold, and a
    // text past what the list's 32-bit positions reach.
    constexpr size_t kTrechoCurto = 24;
    const bool indexavel = NomeIndexavel(nome);
    // A kind of tag the text does not hold is found nowhere: a group's
    // closing written with a prefix, looked for when it is absent, mostly.
    // Only for a name the list can hold: one holding white space or a ">"
    // is found by the plain search where the list has a tag of another kind.
    if (indexavel && !PodeTer(!nome.empty() && nome[0] == '/', fim)) return npos;
    if ((ate != npos && (ate < de || ate - de <= kTrechoCurto)) || !indexavel ||
        texto.size() > std::numeric_limits<uint32_t>::max())
        return BuscarForaDosOpacos(texto, nome, fim, semCaixa, de, ate);
    if (!FMontado) Montar(texto);

    const uint32_t hash = HashDoNome(nome, fim);
    Balde& balde = FBaldes[hash & (FBaldes.size() - 2)];
    const Entrada* const ultimo = FPorBalde.data() + (&balde + 1)->inicio;
    for (const Entrada* i = PrimeiroDesde(FPorBalde.data() + balde.inicio, ultimo, de, balde.dedo); i != ultimo; ++i) {
        // Every later entry ends later still: none of them fits either.
        if (ate != npos && i->posicao + nome.size() + 2 > ate) return npos;
        if (i->hash == hash && FimConfere(i->fim, fim) && NomeConfere(texto, *i, nome, semCaixa)) return i->posicao;
    }
    return npos;
}

}  // namespace quorlen::common
