#include "fiscal/common/leitura/LeitorGrupos.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace quorlen::common {

namespace {

// Every end mark a listed tag's name may stop at.
constexpr char kFins[] = {'>', ':', ' ', '\t', '\n', '\r'};

}  // namespace

TGruposPresentes::TGruposPresentes(std::span<const std::string_view> nomes)
    : FNomes(nomes), FPrimeiras(2 * nomes.size(), kSemTag) {
    if (nomes.size() > 64) throw std::length_error("TGruposPresentes: mais de 64 nomes");
    FChaves.resize(std::bit_ceil(nomes.size() * 2 * std::size(kFins) * 4));
    for (size_t numero = 0; numero < nomes.size(); ++numero) {
        const std::string_view nome = nomes[numero];
        if (nome.empty() || !TIndiceTags::NomeIndexavel(nome)) {
            FSempre |= uint64_t{1} << numero;
            FSemLugares |= uint64_t{1} << numero;
            continue;
        }
        const std::string fechamento = "/" + std::string(nome);
        for (const char fim : kFins) {
            const bool simples = fim == '>';
            Inserir(TIndiceTags::HashDoNome(nome, fim), static_cast<uint8_t>(numero),
                    simples ? Papel::Abertura : Papel::Outro);
            Inserir(TIndiceTags::HashDoNome(fechamento, fim), static_cast<uint8_t>(numero),
                    simples ? Papel::Fechamento : Papel::Outro);
        }
    }
    AfastarHashesRepetidos();
}

void TGruposPresentes::Inserir(uint32_t hash, uint8_t numero, Papel papel) {
    const size_t mascara = FChaves.size() - 1;
    size_t i = hash & mascara;
    while (FChaves[i].usada && !(FChaves[i].hash == hash && FChaves[i].numero == numero)) i = (i + 1) & mascara;
    // The white spaces share one hash: a plain tag's key stays what it is.
    if (FChaves[i].usada && FChaves[i].papel != Papel::Outro) return;
    FChaves[i] = {hash, numero, papel, true};
}

void TGruposPresentes::AfastarHashesRepetidos() {
    // Keys of one hash all lie in the run of keys from its slot on.
    const size_t mascara = FChaves.size() - 1;
    for (const Chave& chave : FChaves) {
        if (!chave.usada || chave.papel == Papel::Outro) continue;
        for (size_t i = chave.hash & mascara; FChaves[i].usada; i = (i + 1) & mascara)
            if (&FChaves[i] != &chave && FChaves[i].hash == chave.hash) {
                FSemLugares |= uint64_t{1} << chave.numero;
                FSemLugares |= uint64_t{1} << FChaves[i].numero;
            }
    }
}

void TGruposPresentes::Marcar(const TTextoLeitor& texto) {
    std::span<const TIndiceTags::Entrada> tags;
    size_t inicio = 0;
    FMarcado = texto;
    FListado = texto.Tags(tags, inicio);
    FInicio = inicio;
    FTags = tags;
    std::fill(FPrimeiras.begin(), FPrimeiras.end(), kSemTag);
    if (!FListado) {
        FPresentes = ~uint64_t{0};
        return;
    }
    FProximas.resize(tags.size());
    // A tag of another name with one of the names' hashes marks that name
    // too: a search for it then, as without this pass. Read last to first,
    // so that each name's chains run in text order.
    uint64_t presentes = FSempre;
    const size_t mascara = FChaves.size() - 1;
    const Chave* const chaves = FChaves.data();
    for (size_t t = tags.size(); t-- > 0;) {
        const TIndiceTags::Entrada& tag = tags[t];
        for (size_t i = tag.hash & mascara; chaves[i].usada; i = (i + 1) & mascara) {
            if (chaves[i].hash != tag.hash) continue;
            presentes |= uint64_t{1} << chaves[i].numero;
            if (chaves[i].papel == Papel::Outro) continue;
            uint32_t& primeira = FPrimeiras[2 * chaves[i].numero + (chaves[i].papel == Papel::Fechamento ? 1 : 0)];
            FProximas[t] = primeira;
            primeira = static_cast<uint32_t>(t);
        }
    }
    FPresentes = presentes;
}

size_t TGruposPresentes::Primeira(size_t numero, bool fechamento, const TTextoLeitor& trecho, size_t de,
                                  size_t ate) const {
    ate = std::min(ate, trecho.size());
    if (!FListado || (FSemLugares >> numero & 1) != 0 || trecho.empty() || de > ate) return npos;
    // trecho must lie in the text marked, which shares its document.
    const std::string_view marcado = FMarcado.Texto();
    const std::less_equal<const char*> antes;
    if (!antes(marcado.data(), trecho.Texto().data()) ||
        !antes(trecho.Texto().data() + trecho.size(), marcado.data() + marcado.size()))
        return npos;
    const char* const documento = marcado.data() - FInicio;
    const size_t inicio = static_cast<size_t>(trecho.Texto().data() - documento);
    const std::string_view nome = FNomes[numero];
    const size_t barra = fechamento ? 1 : 0;
    const size_t tamanho = nome.size() + barra;
    for (uint32_t t = FPrimeiras[2 * numero + barra]; t != kSemTag; t = FProximas[t]) {
        const TIndiceTags::Entrada& tag = FTags[t];
        if (tag.posicao < inicio + de) continue;
        // Every later tag ends later: none of them fits either.
        if (tag.posicao + tamanho + 2 > inicio + ate) return npos;
        const char* escrito = documento + tag.posicao + 1;
        if (tag.fim == '>' && tag.tamanho == tamanho && (!fechamento || *escrito == '/') &&
            std::memcmp(escrito + barra, nome.data(), nome.size()) == 0)
            return tag.posicao - inicio;
    }
    return npos;
}

}  // namespace quorlen::common
