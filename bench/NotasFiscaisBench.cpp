// The NF-e component's document set on notes of 1, 100 and 990 items:
// documents loaded, generated and signed, and validated per second (the raw
// libxml2 parse runs in the same binary; signing a note generated once is
// measured beside the facade, AssinaturaPareadaBench.cpp), and one signed
// document written again and again, whose later writes must cost what the
// first did.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/ComponenteNFe.h"
#include "bench/Medidas.h"
#include "fiscal/nfe_component/componente/NFeException.h"

namespace {

using namespace quorlen;
using bench::PorDocumento;
using bench::TamanhosDeDocumento;

using bench::ComponenteNFe;
using bench::TextoDoComponente;

void BM_NotasFiscaisCarregar(benchmark::State& state) {
    const std::string xml = TextoDoComponente(static_cast<int>(state.range(0)));
    ComponenteNFe componente;
    for (auto _ : state) {
        componente.nfe.NotasFiscais().Clear();
        benchmark::DoNotOptimize(componente.nfe.NotasFiscais().LoadFromString(xml));
    }
    PorDocumento(state, xml.size());
}
BENCHMARK(BM_NotasFiscaisCarregar)->Apply(TamanhosDeDocumento);

void BM_LibXml2Analisar(benchmark::State& state) {
    bench::AnalisarComLibXml2(state, TextoDoComponente(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LibXml2Analisar)->Apply(TamanhosDeDocumento);

// Generation and signature together: a model changed since its text was
// made is written again before it is signed.
void BM_NotaFiscalGerarEAssinar(benchmark::State& state) {
    const std::string xml = TextoDoComponente(static_cast<int>(state.range(0)));
    ComponenteNFe componente;
    componente.nfe.NotasFiscais().LoadFromString(xml);
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    bool alterna = false;
    for (auto _ : state) {
        nota.NFe().InfAdic.infCpl = (alterna = !alterna) ? "Pedido 1" : "Pedido 2";
        nota.Assinar();
    }
    PorDocumento(state, nota.XMLAssinado().size());
}
BENCHMARK(BM_NotaFiscalGerarEAssinar)->Apply(TamanhosDeDocumento);

// Schema validations per second; the schema is compiled, and the document
// proved valid, before the timing: a document that fails would time the
// failure path.
void BM_NotaFiscalValidar(benchmark::State& state) {
    ComponenteNFe componente;
    componente.nfe.NotasFiscais().LoadFromString(TextoDoComponente(static_cast<int>(state.range(0))));
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    nota.Assinar();
    try {
        nota.Validar();
    } catch (const nfecomp::EDAZoNFeException&) {
        state.SkipWithError(("the document does not validate: " + nota.ErroValidacaoCompleto()).c_str());
        return;
    }
    for (auto _ : state) nota.Validar();
    PorDocumento(state, nota.XMLAssinado().size());
}
BENCHMARK(BM_NotaFiscalValidar)->Apply(TamanhosDeDocumento);

// One signed one-item document written 1,000 times: the first and the last
// writing's microseconds and the signature block's alerts after the last.
void BM_MilEscritasDaMesmaNota(benchmark::State& state) {
    ComponenteNFe componente;
    componente.nfe.NotasFiscais().LoadFromString(TextoDoComponente(1));
    nfecomp::NotaFiscal& nota = componente.nfe.NotasFiscais().Items(0);
    nota.Assinar();
    using Relogio = std::chrono::steady_clock;
    double primeira = 0, ultima = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const auto inicio = Relogio::now();
            benchmark::DoNotOptimize(nota.GerarXML());
            const double us = std::chrono::duration<double, std::micro>(Relogio::now() - inicio).count();
            if (i == 0) primeira = us;
            ultima = us;
        }
    }
    state.counters["primeira_us"] = primeira;
    state.counters["ultima_us"] = ultima;
    state.counters["alertas"] = static_cast<double>(nota.NFe().signature.Gerador.ListaDeAlertas.size());
}
BENCHMARK(BM_MilEscritasDaMesmaNota)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
