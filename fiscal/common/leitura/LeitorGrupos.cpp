#include "fiscal/common/leitura/LeitorGrupos.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace quorlen::common {

namespace {

// Every end mark a listed tag's name may stop at.
constexpr char kFins[] = {'>', ':', ' ', '\t', '\n', '\r'};

}  // namespace

TGruposPresentes::TGruposPresentes(std::span<const std::string_view> nomes) {
    if (nomes.size() > 64) throw std::length_error("TGruposPresentes: mais de 64 nomes");
    FChaves.resize(std::bit_ceil(nomes.size() * 2 * std::size(kFins) * 4));
    for (size_t numero = 0; numero < nomes.size(); ++numero) {
        const std::string_view nome = nomes[numero];
        if (nome.empty() || !TIndiceTags::NomeIndexavel(nome)) {
            FSempre |= uint64_t{1} << numero;
            continue;
        }
        const std::string fechamento = "/" + std::string(nome);
        for (const char fim : kFins) {
            Inserir(TIndiceTags::HashDoNome(nome, fim), static_cast<uint8_t>(numero));
            Inserir(TIndiceTags::HashDoNome(fechamento, fim), static_cast<uint8_t>(numero));
        }
    }
}

void TGruposPresentes::Inserir(uint32_t hash, uint8_t numero) {
    const size_t mascara = FChaves.size() - 1;
    size_t i = hash & mascara;
    while (FChaves[i].usada && !(FChaves[i].hash == hash && FChaves[i].numero == numero)) i = (i + 1) & mascara;
    FChaves[i] = {hash, numero, true};
}

void TGruposPresentes::Marcar(const TTextoLeitor& texto) {
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    if (!texto.Tags(tags, inicio)) {
        FPresentes = ~uint64_t{0};
        return;
    }
    // A tag of another name with one of the names' hashes marks that name
    // too: a search for it then, as without this pass.
    uint64_t presentes = FSempre;
    const size_t mascara = FChaves.size() - 1;
    const Chave* const chaves = FChaves.data();
    for (const TIndiceTags::Entrada& tag : tags)
        for (size_t i = tag.hash & mascara; chaves[i].usada; i = (i + 1) & mascara)
            if (chaves[i].hash == tag.hash) presentes |= uint64_t{1} << chaves[i].numero;
    FPresentes = presentes;
}

}  // namespace quorlen::common
