#pragma once
// TGruposPresentes: which of a reader's group names a text holds at all, and
// where their plain tags lie, from one pass over the text's listed tags. A
// reader that cuts many groups of which most are absent (the tax forms an
// item does not use) asks here first, and spares the cut's searches for a
// group the text cannot hold: a cut finds a group only where the text holds
// a start or an end tag of its exact name. A group it holds is cut where the
// pass found its first "<name>" and "</name>", rather than by searching the
// document's index for each.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

class TGruposPresentes {
public:
    static constexpr size_t npos = std::string_view::npos;

    // The names asked about, by their number in the list: at most 64. The
    // names are kept, not copied.
    explicit TGruposPresentes(std::span<const std::string_view> nomes);

    // Looks at the text's tags now; a text whose tags the index does not
    // list may hold every name.
    void Marcar(const TTextoLeitor& texto);
    // False only when the text last marked holds no start or end tag of the
    // name of this number.
    bool PodeTer(size_t numero) const { return (FPresentes >> numero & 1) != 0; }

    // Position in `trecho` of the first "<" + name + ">" (fechamento: "</" +
    // name + ">") of the name of this number, written in its case, lying
    // wholly in [de, ate) of trecho: the answer of trecho.BuscarTag(name,
    // '>', false, de, ate), from the pass. npos when there is none, and when
    // the pass cannot tell (trecho is no stretch of the text last marked,
    // whose tags were not listed, or the name shares its tags' hash with
    // another name): the caller searches then.
    size_t Primeira(size_t numero, bool fechamento, const TTextoLeitor& trecho, size_t de, size_t ate) const;

private:
    static constexpr uint32_t kSemTag = ~uint32_t{0};

    // A hash the index gives a tag of a name, the name's number, and whether
    // it is the hash of the name's plain start tag (Abertura) or plain end
    // tag (Fechamento), whose places the pass keeps.
    enum class Papel : uint8_t { Outro, Abertura, Fechamento };
    struct Chave {
        uint32_t hash = 0;
        uint8_t numero = 0;
        Papel papel = Papel::Outro;
        bool usada = false;
    };

    void Inserir(uint32_t hash, uint8_t numero, Papel papel);
    // Names whose plain tags' hash another name's plain tag shares are never
    // answered by Primeira: a tag is chained for one name only.
    void AfastarHashesRepetidos();

    std::span<const std::string_view> FNomes;
    // Open addressing, a power of two at least four times the keys: most
    // tags of a text are none of the names' and must miss at once.
    std::vector<Chave> FChaves;
    // The names the index cannot hold: never marked absent.
    uint64_t FSempre = 0;
    uint64_t FPresentes = ~uint64_t{0};
    // The names Primeira never answers for.
    uint64_t FSemLugares = 0;

    // The text last marked, where it starts in its document, and its tags
    // (none when they are not listed).
    TTextoLeitor FMarcado;
    size_t FInicio = 0;
    bool FListado = false;
    std::span<const TIndiceTags::Entrada> FTags;
    // Per name, its plain start tags and its plain end tags among FTags, in
    // text order: the first (kSemTag when none), and each one's next.
    std::vector<uint32_t> FPrimeiras;
    std::vector<uint32_t> FProximas;
};

}  // namespace quorlen::common
