#pragma once
// TGruposPresentes: which of a reader's group names a text holds at all,
// from one pass over the text's listed tags. A reader that cuts many groups
// of which most are absent (the tax forms an item does not use) asks here
// first, and spares the cut's searches for a group the text cannot hold: a
// cut finds a group only where the text holds a start or an end tag of its
// exact name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

class TGruposPresentes {
public:
    // The names asked about, by their number in the list: at most 64.
    explicit TGruposPresentes(std::span<const std::string_view> nomes);

    // Looks at the text's tags now; a text whose tags the index does not
    // list may hold every name.
    void Marcar(const TTextoLeitor& texto);
    // False only when the text last marked holds no start or end tag of the
    // name of this number.
    bool PodeTer(size_t numero) const { return (FPresentes >> numero & 1) != 0; }

private:
    // A hash the index gives a tag of a name, and the name's number.
    struct Chave {
        uint32_t hash = 0;
        uint8_t numero = 0;
        bool usada = false;
    };

    void Inserir(uint32_t hash, uint8_t numero);

    // Open addressing, a power of two at least four times the keys: most
    // tags of a text are none of the names' and must miss at once.
    std::vector<Chave> FChaves;
    // The names the index cannot hold: never marked absent.
    uint64_t FSempre = 0;
    uint64_t FPresentes = ~uint64_t{0};
};

}  // namespace quorlen::common
