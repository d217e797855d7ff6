// The NF-e INI form: notes of 1, 100 and 990 items written (GerarNFeIni) and
// read (LerNFeIni) per second, beside the floor of loading the same text into
// the INI store alone. The notes are the complete hand-made fixture with its
// fuel item (fuel groups, origins, CIDE, meter readings) repeated.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/Medidas.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/IniFile.h"

namespace {

using quorlen::bench::PorDocumento;
using quorlen::bench::TamanhosDeDocumento;

using namespace quorlen;

// The fixture's note with `itens` copies of its fourth item, numbered from 1.
std::unique_ptr<nfe::TNFe> Nota(int itens) {
    auto nota = std::make_unique<nfe::TNFe>();
    nfe::TNFeR leitor(*nota);
    leitor.Leitor.SetArquivo(quorlen::bench::TextoDoExemplo("nfe/nfeProc-55-v400-completo.xml"));
    leitor.LerXml();
    nfe::TDetCollectionItem modelo;
    modelo.Assign(nota->Det.Items(3));
    nota->Det.Clear();
    for (int i = 1; i <= itens; ++i) {
        nfe::TDetCollectionItem& item = nota->Det.New();
        item.Assign(modelo);
        item.Prod.nItem = i;
    }
    return nota;
}

std::string Texto(int itens) { return nfecomp::GerarNFeIni(*Nota(itens), {}); }

void BM_GerarNFeIni(benchmark::State& state) {
    const auto nota = Nota(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string texto = nfecomp::GerarNFeIni(*nota, {});
        bytes = texto.size();
        benchmark::DoNotOptimize(texto.data());
    }
    PorDocumento(state, bytes);
}

void BM_LerNFeIni(benchmark::State& state) {
    const std::string texto = Texto(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nfe::TNFe nota;
        nfecomp::LerNFeIni(texto, nota, {});
        benchmark::DoNotOptimize(nota.Det.Count());
        if (nota.Det.Count() != state.range(0)) state.SkipWithError("wrong item count");
    }
    PorDocumento(state, texto.size());
}

void BM_IniFileLoadFromText(benchmark::State& state) {
    const std::string texto = Texto(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::IniFile ini;
        ini.LoadFromText(texto);
        benchmark::DoNotOptimize(ini.SectionExists("Produto001"));
    }
    PorDocumento(state, texto.size());
}

}  // namespace

BENCHMARK(BM_GerarNFeIni)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_LerNFeIni)->Apply(TamanhosDeDocumento);
BENCHMARK(BM_IniFileLoadFromText)->Apply(TamanhosDeDocumento);
