// The tag index of a signed note alone: what its first search costs a reading
// (the listing of every tag and their sorting into buckets), and the walk of
// every item's tags that follows it, apart from the rest of the reading.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "bench/DocumentosNFe.h"
#include "bench/Medidas.h"
#include "fiscal/common/leitura/LeitorIndice.h"

namespace {

using quorlen::bench::MedirComAnalises;
using quorlen::bench::NFeAssinada;
using quorlen::bench::PorDocumento;
using quorlen::bench::TamanhosDeDocumento;
using quorlen::common::TIndiceTags;

// A new index per document, as each reading makes one, asked first for the
// note's end: the search a reading's first look at its groups makes. Timed
// in turn with the parses of the same text, as the reading is, so that the
// index finds the caches as a reading finds them.
void BM_IndiceTagsPrimeiraBusca(benchmark::State& state) {
    const std::string texto = NFeAssinada(static_cast<int>(state.range(0)));
    MedirComAnalises(
        state, texto,
        [&] {
            TIndiceTags indice;
            benchmark::DoNotOptimize(indice.Buscar(texto, "/infNFe", '>', false));
        },
        true);
}

// The index listed once; then each item's tags taken by its stretch, from
// each "<det " to the next, as the reader walks a group's tags.
void BM_IndiceTagsDosItens(benchmark::State& state) {
    const std::string texto = NFeAssinada(static_cast<int>(state.range(0)));
    TIndiceTags indice;
    indice.Montar(texto);
    for (auto _ : state) {
        size_t de = indice.Buscar(texto, "det", ' ', false);
        while (de != std::string::npos) {
            const size_t ate = indice.Buscar(texto, "det", ' ', false, de + 1);
            std::span<const TIndiceTags::Entrada> tags;
            indice.Tags(texto, de, ate == std::string::npos ? texto.size() : ate, tags);
            benchmark::DoNotOptimize(tags.size());
            de = ate;
        }
    }
    PorDocumento(state, texto.size());
}

}  // namespace

BENCHMARK(BM_IndiceTagsPrimeiraBusca)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_IndiceTagsDosItens)->Apply(TamanhosDeDocumento);
