#pragma once
// TIndiceTags: where the tags of one text are, so that the field reader finds
// a tag without rescanning the text character by character for every field.
// Each "<" of the text is listed with its name: the characters after it up to
// the first ">", ":" or XML white space (the end mark, kept apart). A search
// for the literal "<" + name + end mark is then a look at the entries whose
// name and end mark hash alike, and gives exactly the position the plain text
// search gives. A text is listed by its first search, so a text never searched
// costs nothing; a search in a stretch of the text (a group cut out of it)
// looks at that stretch's part of the one list.
//
// Only the tags a parser sees are listed: the "<" inside a comment, a
// processing instruction, a CDATA section or a declaration is text, not a tag.
// Those constructs are kept apart as the text's opaque stretches, which every
// plain search of the reader skips too; a text without them (the declaration
// "<?xml ...?>" that opens a document aside) has none, and reads as it
// always did. A construct that never closes makes the rest of the text opaque.
//
// Costs stay linear whatever the text holds: listing is one pass, in which a
// "<" whose name would hold another "<" or run to the end of the text is left
// out (no search can find it), so that a run of "<" lists nothing; and a
// search starting at a position goes straight to the first entry at or after
// it, so that reading a list entry by entry never walks the entries read
// before.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlen::common {

class TIndiceTags {
public:
    // As the end mark of a search: any XML white space (blank, tab, CR, LF),
    // the first of them found.
    static constexpr char kQualquerBranco = '\x01';

    // A stretch of the text that holds no tag, [inicio, fim). A CDATA
    // section is part of the text of the element around it; a comment, a
    // processing instruction or a declaration is part of none.
    struct Opaco {
        size_t inicio;
        size_t fim;
        bool cdata;
    };

    // The length an entry gives a name of that many letters or more: the
    // longest names a search can ask for (NomeIndexavel) are told from it.
    static constexpr size_t kNomeLongo = 255;

    // A listed tag: where its "<" is, the name's hash (HashDoNome), the
    // length of its name (an end tag's with its "/"; kNomeLongo for a longer
    // one) and its end mark. Eight bytes, so that a document's list stays
    // small enough for the caches that every walk of it reads through.
    struct Entrada {
        uint32_t posicao;
        uint16_t hash;
        uint8_t tamanho;
        char fim;
    };
    static_assert(sizeof(Entrada) == 8 && offsetof(Entrada, tamanho) == 6 && offsetof(Entrada, fim) == 7 &&
                  std::endian::native == std::endian::little);

    // An entry's hash, length and end mark as one word, so that a walk of the
    // list tells an entry from the tag it wants by one compare; never 0.
    static uint32_t Assinatura(const Entrada& entrada) {
        uint32_t assinatura = 0;
        std::memcpy(&assinatura, reinterpret_cast<const unsigned char*>(&entrada) + offsetof(Entrada, hash),
                    sizeof assinatura);
        return assinatura;
    }
    // The word of an entry with this hash, length and end mark.
    static constexpr uint32_t Assinatura(uint16_t hash, size_t tamanho, char fim) {
        return uint32_t{hash} | static_cast<uint32_t>(std::min(tamanho, kNomeLongo)) << 16 |
               uint32_t{static_cast<unsigned char>(fim)} << 24;
    }

    // The ways the scan tells a block of the text's characters apart: one at
    // a time, sixteen at a time, thirty-two at a time. Each lists a text
    // alike; the widest the machine runs is taken.
    enum class Varredura : uint8_t { Portavel, Sse2, Avx2 };
    // Makes every later listing scan this way, so that the ways can be held
    // to one another; false, and nothing changed, when the machine cannot.
    static bool UsarVarredura(Varredura varredura);
    static Varredura VarreduraEmUso();

    // Lists the tags and the opaque stretches of the text now. The index
    // keeps positions only: every search is given the same text again.
    void Montar(std::string_view texto);

    // The opaque stretches of the text, in its order (listed now if need be).
    const std::vector<Opaco>& Opacos(std::string_view texto);
    // Whether the text is known to hold no opaque stretch.
    bool SemOpacos() const { return FOpacosListados && FOpacos.empty(); }
    // The opaque stretch holding position p; none when p lies in none.
    const Opaco* OpacoEm(std::string_view texto, size_t p);
    // Whether the text declares a document type outside its opaque stretches.
    bool TemDoctype(std::string_view texto);
    // Whether the text holds the words "<!DOCTYPE" anywhere, found by their
    // rare "!": what a text must hold for TemDoctype to be worth asking.
    static bool TrazPalavraDoctype(std::string_view texto);

    // Whether an end tag of the text may have white space after its name
    // ("</T >"): false only once the text is listed and holds none, so that a
    // search for such a tag can be spared.
    bool PodeTerFechamentoComBranco() const { return PodeTer(true, ' '); }
    // Whether the text may hold a tag of this kind (an end tag or a start
    // tag) with this end mark: false only once the text is listed and holds
    // none, so that a search for one can be spared.
    bool PodeTer(bool fechamento, char fim) const;

    // Whether a name can be looked up in the list: one holding an end mark or
    // "<" cannot, since the scan of an entry's name stops at the first of them;
    // nor can one whose end tag's name an entry cannot tell by its length.
    static bool NomeIndexavel(std::string_view nome);

    // Position of the first "<" + nome + fim of the text that starts at or
    // after de and ends at or before ate; npos when there is none. fim is one
    // of the end marks, or kQualquerBranco. semCaixa: nome is upper-case and
    // the text's ASCII letters are compared upper-cased.
    size_t Buscar(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de = 0,
                  size_t ate = std::string_view::npos);

    // Position of the first "<" + prefixo of the text at or after de, ending
    // at or before ate, outside the opaque stretches: the plain search's
    // answer. The text is read, not the list: a prefix is sought once or
    // twice per document, and the places where a "<" and the prefix's last
    // letter stand as the literal would are few enough to read past faster
    // than the list's entries.
    size_t BuscarPrefixo(std::string_view texto, std::string_view prefixo, size_t de = 0,
                         size_t ate = std::string_view::npos);

    // The listed tags whose "<" lies in [de, ate), in text order (the text
    // listed now if need be); false when the text runs past what the list
    // reaches, and no tag is listed.
    bool Tags(std::string_view texto, size_t de, size_t ate, std::span<const Entrada>& tags);
    // The hash a listed tag of this name (an end tag's with its "/") and end
    // mark carries: equal for names that differ only in the case of letters.
    // nome must be indexable (NomeIndexavel).
    static uint16_t HashDoNome(std::string_view nome, char fim);

private:
    // An allocator that leaves the elements a vector grows by unwritten: the
    // lists are written once, entry by entry, into room made ahead.
    template <class T>
    struct SemIniciar : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = SemIniciar<U>;
        };
        template <class U, class... Args>
        void construct(U* p, Args&&... args) {
            if constexpr (sizeof...(Args) == 0) ::new (static_cast<void*>(p)) U;
            else ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };

    struct Balde {
        // Where the bucket starts in FPorBalde; it ends where the next starts.
        uint32_t inicio;
        // Where its last search ended: the next one starts there.
        uint32_t dedo;
    };

    // The scan of Montar; kEntradas: the entries are written, not only the
    // opaque stretches and the kinds of tag. Classificador: the way it tells
    // characters apart, for which Varredor compiles it.
    template <bool kEntradas, class Classificador>
    void Listar(std::string_view texto);
    struct Varredor;
    // How many buckets the entries of a text of that many characters go to.
    static size_t BaldesPara(size_t tamanho);
    void Encadear();
    // The first entry in text order whose "<" lies at or after de.
    const Entrada* EntradaDesde(size_t de) const;
    void ListarOpacos(std::string_view texto);
    // Lists the opaque stretch whose "<" is at i; where it ends.
    size_t MarcarOpaco(std::string_view texto, size_t i);
    size_t BuscarForaDosOpacos(std::string_view texto, std::string_view nome, char fim, bool semCaixa, size_t de,
                               size_t ate);
    static const uint32_t* PrimeiroDesde(const uint32_t* primeiro, const uint32_t* ultimo, size_t de, uint32_t& dedo);

    bool FMontado = false;
    // Whether the entries are in their buckets (Encadear).
    bool FEncadeado = false;
    // Listed by Montar, or alone by the first look at them.
    bool FOpacosListados = false;
    // The entries' positions, bucket by bucket, each bucket in text order:
    // bucket b is FPorBalde[FBaldes[b].inicio .. FBaldes[b + 1].inicio). The
    // number of buckets is a power of two; one more marks the end. A position
    // alone, a quarter of an entry: a search reads the rest from the text,
    // whose letters it compares anyway.
    std::vector<uint32_t, SemIniciar<uint32_t>> FPorBalde;
    // The same entries in text order.
    std::vector<Entrada, SemIniciar<Entrada>> FEntradas;
    // For each block of the text's characters (see the scan), where its
    // entries start in FEntradas; one more for the end.
    std::vector<uint32_t> FPrimeiraDoBloco;
    std::vector<Balde> FBaldes;
    std::vector<Opaco> FOpacos;
    bool FDoctype = false;
    // The kinds of tag the text holds, a bit for each (Marca).
    unsigned FMarcas = 0;
};

// The eight bytes at p as one word, the first of them lowest: the compares
// and scans that go a word at a time read the text so.
inline uint64_t PalavraEm(const char* p) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
    uint64_t palavra = 0;
    std::memcpy(&palavra, p, sizeof palavra);
    return palavra;
}

// The byte b repeated through a word.
constexpr uint64_t EmCadaByte(unsigned char b) { return uint64_t{0x0101010101010101} * b; }

// Whether the n characters at a and b are the same, compared a word at a
// time by loads that stay within them: the tag names the searches and the
// passes over a group's tags check are a few letters long, and a call to the
// library's comparison costs more than the comparison.
inline bool MesmosCaracteres(const char* a, const char* b, size_t n) {
    const auto iguais = [&]<class Palavra>(Palavra, size_t de) {
        Palavra x;
        Palavra y;
        std::memcpy(&x, a + de, sizeof x);
        std::memcpy(&y, b + de, sizeof y);
        return x == y;
    };
    if (n >= 8) {
        for (size_t de = 0; de + 8 < n; de += 8)
            if (!iguais(uint64_t{}, de)) return false;
        return iguais(uint64_t{}, n - 8);
    }
    if (n >= 4) return iguais(uint32_t{}, 0) && iguais(uint32_t{}, n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace quorlen::common
