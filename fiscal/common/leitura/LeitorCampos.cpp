/*
 * Collects a table's field names under consecutive numbers in a hash table, then finds the first
 * element of each name in a group in one pass. Incluir fills the slots, the filter and the
 * short-name words together, and Localizar relies on all three agreeing. Names are included first;
 * the results are then indexed by the numbers Incluir returned.
 */
#include "fiscal/common/leitura/LeitorCampos.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Text.h"

namespace quorlen::common {

size_t TNomesDeCampos::Incluir(std::string_view nome) {
    nome = platform::TrimView(nome);
    // The length must fit the upper 16 bits of the slot word, and a length of at least 1 keeps
    // that word from being 0, the mark of a free slot.
    if (nome.empty() || nome.size() > 0xFFFF) return kSemNome;
    const size_t existente = NumeroDe(nome);
    if (existente < FNomes.size()) return existente;
    const auto numero = static_cast<uint32_t>(FNomes.size());
    FNomes.push_back({static_cast<uint32_t>(FLetras.size()), static_cast<uint32_t>(nome.size())});
    FPrimeiras.push_back(0);
    FLetras += nome;
    FLetras.append(8, '\0');
    const uint16_t hash = platform::XmlStructure::HashOfName(nome);
    Inserir(Palavra(hash, nome.size()), numero);
    // The low 12 bits of the hash pick the bit: 0x1234 sets bit 52 of word 8. Hashes that differ
    // only above them share it, so a set bit still needs the table look.
    FFiltro[hash >> 6 & (FFiltro.size() - 1)] |= uint64_t{1} << (hash & 63);
    if (nome.size() <= 8) std::memcpy(&FPrimeiras[numero], nome.data(), nome.size());
    return numero;
}

void TNomesDeCampos::Reservar(size_t nomes) {
    // Once names exist this does nothing, since assigning the slots anew would lose them.
    if (!FNomes.empty()) return;
    const size_t lugares = std::max<size_t>(16, std::bit_ceil(nomes * 4));
    FPalavras.assign(lugares, 0);
    FNumeros.assign(lugares, 0);
    FNomes.reserve(nomes);
    FPrimeiras.reserve(nomes);
}

// Returns size() for an unknown name, which Incluir tests for.
size_t TNomesDeCampos::NumeroDe(std::string_view nome) const {
    if (FPalavras.empty()) return FNomes.size();
    const uint32_t palavra = Palavra(platform::XmlStructure::HashOfName(nome), nome.size());
    const size_t mascara = FPalavras.size() - 1;
    for (size_t i = palavra & mascara; FPalavras[i] != 0; i = (i + 1) & mascara)
        if (FPalavras[i] == palavra && platform::SameText(Nome(FNumeros[i]), nome)) return FNumeros[i];
    return FNomes.size();
}

void TNomesDeCampos::Inserir(uint32_t palavra, uint32_t numero) {
    // The new name is already counted in FNomes. With 16 slots the fourth name gives (4 + 1) * 4 =
    // 20, so the table doubles to 32; the free slots left are what end every probe.
    if ((FNomes.size() + 1) * 4 > FPalavras.size()) {
        std::vector<uint32_t> palavras(std::max<size_t>(16, FPalavras.size() * 2), 0);
        std::vector<uint32_t> numeros(palavras.size(), 0);
        palavras.swap(FPalavras);
        numeros.swap(FNumeros);
        const size_t mascara = FPalavras.size() - 1;
        for (size_t i = 0; i < palavras.size(); ++i) {
            if (palavras[i] == 0) continue;
            // The stored word holds the hash, so moving a slot needs no name.
            size_t j = palavras[i] & mascara;
            while (FPalavras[j] != 0) j = (j + 1) & mascara;
            FPalavras[j] = palavras[i];
            FNumeros[j] = numeros[i];
        }
    }
    const size_t mascara = FPalavras.size() - 1;
    size_t i = palavra & mascara;
    while (FPalavras[i] != 0) i = (i + 1) & mascara;
    FPalavras[i] = palavra;
    FNumeros[i] = numero;
}

// `elementos` needs room for at least size() entries.
void TNomesDeCampos::Localizar(const TTextoLeitor& grupo, std::span<uint32_t> elementos) const {
    std::fill(elementos.begin(), elementos.end(), TTextoLeitor::kNenhum);
    if (FNomes.empty()) return;
    const TTextoLeitor::Faixa faixa = grupo.Elementos();
    const platform::XmlStructure& estrutura = grupo.Estrutura();
    const std::string_view texto = estrutura.Text();
    const uint32_t* const palavras = FPalavras.data();
    const size_t mascara = FPalavras.size() - 1;
    size_t faltam = FNomes.size();
    for (uint32_t e = faixa.primeiro; e < faixa.fim; ++e) {
        const platform::XmlStructure::Element& elemento = estrutura[e];
        const uint16_t hash = elemento.nameHash;
        if ((FFiltro[hash >> 6 & (FFiltro.size() - 1)] >> (hash & 63) & 1) == 0) continue;
        const uint32_t palavra = Palavra(hash, elemento.nameLength);
        for (size_t i = palavra & mascara; palavras[i] != 0; i = (i + 1) & mascara) {
            if (palavras[i] != palavra) continue;
            const uint32_t numero = FNumeros[i];
            // An element already found is kept, being the first in document order; probing goes on
            // because another name may have the same hash and length.
            if (elementos[numero] != TTextoLeitor::kNenhum) continue;
            // A name of a word's letters at most, written as the table spells
            // it, as nearly every one is, is told by one compare.
            bool mesmo = false;
            // The bound keeps the eight-byte read inside the text. For a length of 3 the mask
            // shifts by 40 and keeps the three low bytes.
            if (const size_t tamanho = elemento.nameLength; tamanho <= 8 && elemento.start + 9 <= texto.size()) {
                uint64_t escrito = 0;
                std::memcpy(&escrito, texto.data() + elemento.start + 1, 8);
                mesmo = ((escrito ^ FPrimeiras[numero]) & (~uint64_t{0} >> (8 * (8 - tamanho)))) == 0;
            }
            if (!mesmo && !estrutura.NameIsIgnoringCase(e, Nome(numero), 8)) continue;
            elementos[numero] = e;
            if (--faltam == 0) return;
            break;
        }
    }
}

}  // namespace quorlen::common
