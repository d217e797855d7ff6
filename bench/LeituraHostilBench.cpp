// Reading documents shaped to hold a reader for minutes: per document, time
// must grow with its size (ten times the entries, about ten times the time).
// Lists of 1,000, 10,000 and 25,000 entries through the NF-e reader; a CDATA
// section of 100 KB and 1 MB of "<"; 15,000 and 150,000 distinct character
// references; 8,000 and 80,000 items through the field reader; receipt
// replies of 2,000 and 20,000 protocols through the protocol wrapper.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/LeituraNFe.h"
#include "bench/Medidas.h"
#include "fiscal/common/Leitor.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe/modelo/ProcNFe.h"
#include "tests/support/DocumentosHostis.h"

namespace {

using quorlen::bench::PorDocumento;
using quorlen::nfe::TNFe;
namespace hostis = quorlen::test::hostis;

void LerNFe(benchmark::State& state, const std::string& texto) {
    TNFe nfe;
    quorlen::bench::LerNFeRepetidamente(state, texto, nfe);
}

void BM_NFeRLista(benchmark::State& state) {
    const auto& lista = hostis::kListas[state.range(0)];
    state.SetLabel(std::string(lista.lugar));
    LerNFe(state, hostis::NFeComLista(lista, static_cast<int>(state.range(1))));
}

void BM_NFeRCdataDeMenores(benchmark::State& state) {
    LerNFe(state, hostis::NFeComCdataDeMenores(static_cast<size_t>(state.range(0))));
}

void BM_NFeRReferenciasDistintas(benchmark::State& state) {
    LerNFe(state, hostis::NFeComReferencias(static_cast<int>(state.range(0))));
}

void BM_LeitorItens(benchmark::State& state) {
    const std::string texto = hostis::Itens(static_cast<int>(state.range(0)));
    quorlen::common::TLeitor leitor;
    for (auto _ : state) {
        leitor.SetArquivo(texto);
        size_t lidos = 0;
        for (int k = 1; !leitor.rExtrai(1, "det", "", k).empty(); ++k)
            lidos += leitor.rCampo(quorlen::common::TpcnTipoCampo::tcStr, "cProd").AsString().size();
        benchmark::DoNotOptimize(lidos);
    }
    PorDocumento(state, texto.size());
}

void BM_ProcNFeRecibo(benchmark::State& state) {
    const auto pasta = std::filesystem::temp_directory_path() / "quorlen_bench_procnfe";
    std::filesystem::create_directories(pasta);
    const auto recibo = pasta / "retConsReciNFe.xml";
    const auto nota = pasta / "nfe.xml";
    const std::string resposta = hostis::ReciboComProtocolos(static_cast<int>(state.range(0)));
    std::ofstream(recibo, std::ios::binary) << resposta;
    std::ofstream(nota, std::ios::binary) << hostis::NFeCom("", "");
    for (auto _ : state) {
        quorlen::nfe::TProcNFe proc;
        proc.Versao = "4.00";
        proc.PathNFe = nota.string();
        proc.PathRetConsReciNFe = recibo.string();
        benchmark::DoNotOptimize(proc.GerarXML());
    }
    std::filesystem::remove_all(pasta);
    PorDocumento(state, resposta.size());
}

}  // namespace

BENCHMARK(BM_NFeRLista)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(hostis::kListas) - 1, 1), {1000, 10000, 25000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFeRCdataDeMenores)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NFeRReferenciasDistintas)->Arg(15000)->Arg(150000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeitorItens)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcNFeRecibo)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
