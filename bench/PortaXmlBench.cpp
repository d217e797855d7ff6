// Outside XML with one element crowded with attributes or namespace
// declarations, through the readers that build a libxml2 tree: the event
// reader on an event file and the status reply's reader. libxml2 2.9 would
// spend the square of the crowd building the element (300,000 of them took
// most of a minute); the door refuses the text before libxml2 sees it, in
// time linear in the text: ten times the crowd, at most twelve times the time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Razoes.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "platform/XmlParse.h"
#include "tests/support/CrowdedElements.h"

namespace {

using quorlen::platform::XmlTooManyAttributes;

// Reads the text each iteration with one reader, which a refusal leaves as it
// was (so no copy of megabytes is timed); the reading must fail with the
// door's reason.
template <class Leitor>
void LerRecusado(benchmark::State& state, const std::string& texto) {
    const std::string recusa = XmlTooManyAttributes().what();
    Leitor leitor;
    leitor.XmlRetorno = texto;
    for (auto _ : state) {
        leitor.xMotivo.clear();
        if (leitor.LerXml() || leitor.xMotivo != recusa) {
            state.SkipWithError("o texto lotado não foi recusado pela porta");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texto.size()));
}

// range(0): 1 for namespace declarations, 0 for attributes; range(1): how many.
void BM_EventoLotado(benchmark::State& state) {
    LerRecusado<quorlen::nfe::TRetEventoNFe>(
        state, quorlen::test::CrowdedEvent(static_cast<int>(state.range(1)), state.range(0) != 0));
}

void BM_StatusLotado(benchmark::State& state) {
    LerRecusado<quorlen::nfecomp::TRetConsStatServ>(
        state, quorlen::test::CrowdedStatusReply(static_cast<int>(state.range(1)), state.range(0) != 0));
}

namespace bench = quorlen::bench;

// Whole times: the larger text is ten times the crowd.
std::vector<bench::Razao> RazoesDaPorta() {
    std::vector<bench::Razao> razoes;
    for (const char* leitor : {"BM_EventoLotado", "BM_StatusLotado"}) {
        for (const char* forma : {"0", "1"}) {
            const std::string base = std::string(leitor) + "/" + forma + "/";
            razoes.push_back(
                {std::string(leitor) + (forma[0] == '1' ? " xmlns:" : " atributos") + ": 300.000 / 30.000 (texto 10x)",
                 {base + "300000"},
                 {base + "30000"},
                 12});
        }
    }
    return razoes;
}

[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDaPorta());

}  // namespace

// Five repetitions each, the ratio taken between medians: a refusal takes a
// millisecond or two, where one slow moment of a shared machine would stand
// for the whole figure.
BENCHMARK(BM_EventoLotado)
    ->ArgsProduct({{0, 1}, {30000, 300000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusLotado)
    ->ArgsProduct({{0, 1}, {30000, 300000}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
