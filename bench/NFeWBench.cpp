// NF-e documents written by TNFeW: notes of 1, 100 and 990 items whose items
// vary (the ICMS forms in turn, IPI, substitution PIS and COFINS,
// observations), written as whole documents and as the det groups alone,
// timed in turn with libxml2 parsing the same text, the raw cost it is held
// to; and
// one document written a thousand times over, whose last writings must cost
// what its first ones did.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/DocumentosNFe.h"
#include "bench/Medidas.h"
#include "bench/Razoes.h"
#include "bench/SinglePass.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace {

using quorlen::bench::DocumentoNFe;
using quorlen::bench::MedirComAnalises;
using quorlen::bench::TamanhosDeDocumento;

using namespace quorlen;

// Each writing timed in turn with libxml2's parse of the text it wrote
// (MedirComAnalises), the floor.
void BM_NFeWItensDocumento(benchmark::State& state) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    const std::string texto = escritor.Gerador.ArquivoFormatoXML;
    MedirComAnalises(
        state, texto,
        [&] {
            escritor.GerarXml();
            benchmark::DoNotOptimize(escritor.Gerador.ArquivoFormatoXML.data());
        },
        false);
}
BENCHMARK(BM_NFeWItensDocumento)->Apply(TamanhosDeDocumento);

// The det groups alone; a generation has set the writer's layout state before.
const std::string& SoItens(nfe::TNFeW& escritor) {
    escritor.Gerador.ArquivoFormatoXML.clear();
    escritor.Gerador.ListaDeAlertas.clear();
    nfe::TNFeWItens(escritor).EscreveDet();
    return escritor.Gerador.ArquivoFormatoXML;
}

void BM_NFeWItensSoItens(benchmark::State& state) {
    nfe::TNFe nfe;
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    const std::string texto = "<itens>" + SoItens(escritor) + "</itens>";
    MedirComAnalises(
        state, texto, [&] { benchmark::DoNotOptimize(SoItens(escritor).data()); }, false);
}
BENCHMARK(BM_NFeWItensSoItens)->Apply(TamanhosDeDocumento);

// The thread's processor time in microseconds: what one writing costs,
// whatever else the machine runs meanwhile.
double MicrossegundosDeProcessador() {
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return static_cast<double>(agora.tv_sec) * 1e6 + static_cast<double>(agora.tv_nsec) / 1e3;
}

// One document written 1,001 times by the same writer: the mean of writings 2
// to 101 (the first warms the writer up) and of the last 100, and their
// ratio, which stays near 1 when nothing grows from one writing to the next.
void BM_NFeWMilEscritas(benchmark::State& state) {
    constexpr int kEscritas = 1001;
    constexpr int kJanela = 100;
    nfe::TNFe nfe;
    DocumentoNFe(nfe, static_cast<int>(state.range(0)));
    nfe::TNFeW escritor(nfe);
    double primeiras = 0;
    double ultimas = 0;
    for (auto _ : state) {
        for (int i = 0; i < kEscritas; ++i) {
            const double inicio = MicrossegundosDeProcessador();
            escritor.GerarXml();
            benchmark::DoNotOptimize(escritor.Gerador.ArquivoFormatoXML.data());
            const double custo = MicrossegundosDeProcessador() - inicio;
            if (i >= 1 && i <= kJanela) primeiras += custo;
            if (i >= kEscritas - kJanela) ultimas += custo;
        }
    }
    state.counters["primeiras_us"] = primeiras / kJanela;
    state.counters["ultimas_us"] = ultimas / kJanela;
    state.counters["ultimas/primeiras"] = ultimas / primeiras;
}
BENCHMARK(BM_NFeWMilEscritas)->ArgsProduct({bench::Sizes({1, 100})})->Unit(benchmark::kMillisecond)->Iterations(1);

// Writing, a whole document or its items alone, at most 0.8 times libxml2's
// parse of the text written: the writer puts out what a parser must take in,
// with every field's checks, and walking the field tables adds nothing a
// hand-written writer would not do.
std::vector<bench::Razao> RazoesDaEscrita() {
    std::vector<bench::Razao> razoes;
    bench::RazoesPorTamanho(razoes, "NF-e escrita / libxml2 do texto", "BM_NFeWItensDocumento", "medida_s", "libxml2_s",
                            0.8);
    bench::RazoesPorTamanho(razoes, "itens escritos / libxml2 do texto", "BM_NFeWItensSoItens", "medida_s", "libxml2_s",
                            0.8);
    return razoes;
}
[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDaEscrita());

}  // namespace
