#pragma once
// Reading one NF-e text into a model per iteration, as the component does,
// reported per document.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Medidas.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe/leitura/NFeR.h"

namespace quorlen::bench {

inline void LerNFeRepetidamente(benchmark::State& state, const std::string& texto, nfe::TNFe& nfe) {
    nfe::TNFeR leitor(nfe);
    for (auto _ : state) {
        leitor.Leitor.SetArquivo(texto);
        leitor.LerXml();
        benchmark::DoNotOptimize(nfe.Det.Count());
    }
    PorDocumento(state, texto.size());
}

}  // namespace quorlen::bench
