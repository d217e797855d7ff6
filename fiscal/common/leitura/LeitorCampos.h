#pragma once
// TNomesDeCampos: the fields of one table found in a group by one pass over
// the group's elements, in place of a look for each field. The pass gives
// each name the element the field reader's look would find for it (the first
// of that name in document order, whatever the case of its letters);
// TLeitor reads a field's value from that element as it reads it from its
// own look.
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
    std::string_view Nome(size_t numero) const { return FNomes[numero]; }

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

    std::vector<std::string> FNomes;
    std::vector<uint32_t> FPalavras;
    std::vector<uint32_t> FNumeros;
};

}  // namespace quorlen::common
