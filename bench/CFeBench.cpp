// Reading and writing CF-e coupons of 1, 100 and 500 items (the layout's
// limit), beside a plain libxml2 parse of the same bytes: documents per
// second, and items per second so that the cost of an item at 500 can be
// set beside its cost at 100. The coupons are the hand-made golden full
// coupon with its first item repeated.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/Medidas.h"
#include "bench/SinglePass.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"

namespace {

using quorlen::bench::AnalisarComLibXml2;
using quorlen::bench::PorDocumento;
using quorlen::sat::TCFe;
using quorlen::sat::TCFeW;

// The golden coupon with `itens` copies of its first item, numbered from 1.
std::string Cupom(int itens) {
    const std::string fixture = quorlen::bench::TextoDoExemplo("cfe/cfe-normal-completo.xml");
    const auto primeiro = fixture.find("<det nItem=");
    const auto total = fixture.find("<total>");
    const auto corpo = fixture.find('>', primeiro) + 1;
    const auto fim = fixture.find("</det>", corpo) + 6;
    const std::string item = fixture.substr(corpo, fim - corpo);
    std::string texto = fixture.substr(0, primeiro);
    for (int i = 1; i <= itens; ++i) texto += "<det nItem=\"" + std::to_string(i) + "\">" + item;
    return texto + fixture.substr(total);
}

void PorItem(benchmark::State& state) {
    state.counters["itens/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void BM_CFeLerXml(benchmark::State& state) {
    const std::string texto = Cupom(static_cast<int>(state.range(0)));
    TCFe cfe;
    for (auto _ : state) {
        // A full coupon clears the document before it is read.
        cfe.SetXMLString(texto);
        benchmark::DoNotOptimize(cfe.Det.Count());
    }
    if (cfe.Det.Count() != state.range(0)) state.SkipWithError("wrong item count");
    PorDocumento(state, texto.size());
    PorItem(state);
}

void BM_CFeGerarXml(benchmark::State& state) {
    const std::string texto = Cupom(static_cast<int>(state.range(0)));
    TCFe cfe;
    cfe.SetXMLString(texto);
    for (auto _ : state) {
        TCFeW escritor(cfe);
        escritor.GerarXml(false);
        benchmark::DoNotOptimize(escritor.Gerador.ArquivoFormatoXML.size());
    }
    PorDocumento(state, texto.size());
    PorItem(state);
}

void BM_CFeLibXml2ReadMemory(benchmark::State& state) {
    AnalisarComLibXml2(state, Cupom(static_cast<int>(state.range(0))));
    PorItem(state);
}

void TamanhosDeCupom(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({quorlen::bench::Sizes({1, 100, 500})})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_CFeLerXml)->Apply(TamanhosDeCupom);
BENCHMARK(BM_CFeGerarXml)->Apply(TamanhosDeCupom);
BENCHMARK(BM_CFeLibXml2ReadMemory)->Apply(TamanhosDeCupom);
