// Outside XML with one element crowded with attributes or namespace
// declarations, through the readers that build a libxml2 tree: the event
// reader on an event file and the status reply's reader. libxml2 2.9 would
// spend the square of the crowd building the element (300,000 of them took
// most of a minute); the door refuses the text before libxml2 sees it, in
// time linear in the text: ten times the crowd, at most twelve times the time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Pareado.h"
#include "bench/Razoes.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"
#include "platform/XmlParse.h"
#include "tests/support/CrowdedElements.h"

namespace {

using quorlen::platform::XmlTooManyAttributes;

constexpr int kMultidao = 30000;

// One reader per text, which a refusal leaves as it was (so no copy of
// megabytes is timed); each reading must fail with the door's reason.
template <class Leitor>
struct Recusado {
    explicit Recusado(std::string texto) { leitor.XmlRetorno = std::move(texto); }
    bool Ler() {
        leitor.xMotivo.clear();
        return !leitor.LerXml() && leitor.xMotivo == XmlTooManyAttributes().what();
    }
    Leitor leitor;
};

// The crowd and ten times the crowd refused in turn (bench/Pareado.h): a
// bound on how time grows, which the moments of a shared machine met by two
// benchmarks run apart would decide. range(0): 1 for namespace declarations,
// 0 for attributes.
template <class Leitor>
void LerRecusados(benchmark::State& state, std::string (*texto)(int, bool)) {
    const bool xmlns = state.range(0) != 0;
    Recusado<Leitor> pequeno(texto(kMultidao, xmlns));
    Recusado<Leitor> grande(texto(10 * kMultidao, xmlns));
    bool recusados = true;
    quorlen::bench::MedirPareado(state, {{"multidao_s", [&] { recusados &= pequeno.Ler(); }},
                                         {"dez_multidoes_s", [&] { recusados &= grande.Ler(); }}});
    if (!recusados) state.SkipWithError("o texto lotado não foi recusado pela porta");
}

void BM_EventoLotado(benchmark::State& state) {
    LerRecusados<quorlen::nfe::TRetEventoNFe>(state, quorlen::test::CrowdedEvent);
}

void BM_StatusLotado(benchmark::State& state) {
    LerRecusados<quorlen::nfecomp::TRetConsStatServ>(state, quorlen::test::CrowdedStatusReply);
}

namespace bench = quorlen::bench;

std::vector<bench::Razao> RazoesDaPorta() {
    std::vector<bench::Razao> razoes;
    for (const char* leitor : {"BM_EventoLotado", "BM_StatusLotado"}) {
        for (const char* forma : {"0", "1"}) {
            const std::string nome = std::string(leitor) + "/" + forma;
            razoes.push_back(
                {std::string(leitor) + (forma[0] == '1' ? " xmlns:" : " atributos") + ": 300.000 / 30.000 (texto 10x)",
                 {nome, 1, "dez_multidoes_s"},
                 {nome, 1, "multidao_s"},
                 12});
        }
    }
    return razoes;
}

[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDaPorta());

}  // namespace

BENCHMARK(BM_EventoLotado)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusLotado)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
