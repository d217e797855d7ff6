// Splitting a batch file of 1,000 coupons into the SAT component's batch
// list, beside reading the same coupons one by one from memory: the floor,
// since the split reads every coupon too. Seconds per coupon of each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Medidas.h"
#include "bench/Pareado.h"
#include "bench/Razoes.h"
#include "bench/SinglePass.h"
#include "fiscal/cfe_sat/sat/SAT.h"

namespace {

namespace fs = std::filesystem;
using quorlen::sat::TCFe;
using quorlen::sat::TDAZoSAT;

constexpr int kCupons = 1000;

// The golden coupon under kCupons keys, one to a line.
std::vector<std::string> Cupons() {
    const std::string fixture = quorlen::bench::TextoDoExemplo("cfe/cfe-normal-completo.xml");
    const std::string chave = "35240327345678000162599000040190001234829136";
    const auto posicao = fixture.find(chave);
    std::vector<std::string> cupons;
    for (int i = 0; i < kCupons; ++i) {
        std::string cupom = fixture;
        const std::string numero = std::to_string(100000 + i);
        cupom.replace(posicao + chave.size() - numero.size(), numero.size(), numero);
        cupons.push_back(cupom);
    }
    return cupons;
}

// The split and its floor timed in turn (bench/Pareado.h): a bound this near
// 1 would otherwise be decided by the moments of a shared machine each met.
void BM_LoteCFePareado(benchmark::State& state) {
    const std::vector<std::string> cupons = Cupons();
    const fs::path arquivo = fs::temp_directory_path() / "quorlen-bench-lote.xml";
    {
        std::ofstream saida(arquivo, std::ios::binary);
        saida << "<LoteCFe>\r\n";
        for (const std::string& cupom : cupons) saida << cupom << "\r\n";
        saida << "</LoteCFe>\r\n";
    }
    TDAZoSAT sat;
    quorlen::bench::MedirPareado(state,
                                 {{"lote_s", [&] { benchmark::DoNotOptimize(sat.LerLoteCFe(arquivo)); }, kCupons},
                                  {"um_a_um_s",
                                   [&] {
                                       for (const std::string& texto : cupons) {
                                           TCFe cfe;
                                           cfe.SetXMLString(texto);
                                           benchmark::DoNotOptimize(cfe.Det.Count());
                                       }
                                   },
                                   kCupons}});
    if (sat.LoteCFe().Count() != kCupons) state.SkipWithError("wrong coupon count");
    fs::remove(arquivo);
    state.counters["cupons/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 2 * kCupons), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoteCFePareado)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    quorlen::bench::Repeated(b, 5);
});

[[maybe_unused]] const bool kRazoes = quorlen::bench::RegistrarRazoes({
    {"lote de 1.000 cupons / os mesmos cupons um a um",
     {"BM_LoteCFePareado", 1, "lote_s"},
     {"BM_LoteCFePareado", 1, "um_a_um_s"},
     1.5},
});

}  // namespace
