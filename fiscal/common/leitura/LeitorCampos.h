#pragma once
// TNomesDeCampos: the fields of one table found in a group by one pass over
// the group's elements, in place of a look for each field. The pass gives
// each name the element the field reader's look would find for it (the first
// of that name in document order, whatever the case of its letters);
// TLeitor reads a field's value from that element as it reads it from its
// own look.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

class TNomesDeCampos {
public:
    static constexpr size_t kSemNome = static_cast<size_t>(-1);

    TNomesDeCampos() = default;

    // The name's number, added now if need be: names that differ only in
    // the case of their letters share one. An empty name has none: kSemNome.
    size_t Incluir(std::string_view nome);
    // Room for this many names, made before including them.
    void Reservar(size_t nomes);
    size_t size() const { return FNomes.size(); }
    // The name of this number, as first included.
    std::string_view Nome(size_t numero) const {
        return std::string_view(FLetras).substr(FNomes[numero].inicio, FNomes[numero].tamanho);
    }

    // The element of every name in the group, by number (TTextoLeitor::kNenhum
    // where the group holds none), found in one pass over its elements.
    void Localizar(const TTextoLeitor& grupo, std::span<uint32_t> elementos) const;

private:
    // Open addressing, a power of two at least four times the names: each
    // slot the word of a name (its hash and length; 0 where none is) and,
    // beside it, its number. Most elements of a group are none of a table's
    // names and miss at once.
    static uint32_t Palavra(uint16_t hash, size_t tamanho) {
        return uint32_t{hash} | static_cast<uint32_t>(tamanho) << 16;
    }
    size_t NumeroDe(std::string_view nome) const;
    void Inserir(uint32_t palavra, uint32_t numero);

    // Each name in FLetras, the names one after the other with a word's room
    // after each, so that a short name is compared with an element's at once.
    struct LugarDoNome {
        uint32_t inicio;
        uint32_t tamanho;
    };
    std::vector<LugarDoNome> FNomes;
    // By number, a name of eight letters at most as one word (zeros after).
    std::vector<uint64_t> FPrimeiras;
    std::string FLetras;
    std::vector<uint32_t> FPalavras;
    std::vector<uint32_t> FNumeros;
    // A bit for each hash the names have, by 4096 of them: most elements of
    // a group are no field of its table, told so by one look.
    std::array<uint64_t, 64> FFiltro{};
};

}  // namespace quorlen::common
