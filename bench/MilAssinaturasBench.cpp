// One facade signing 1,000 documents one after another, with the allocator
// warm and trimmed before the batch: the last hundred must cost what the
// second hundred did, or the signer's memory or its page faults grow as a
// batch goes on. The first hundred is left out: it grows the signer's memory.
// A hundred signs each text ten times; its cost counts each of a text's
// signatures at the text's median. Growth paid on every signature moves every
// median, while a moment of a shared machine slowed down (which a plain sum
// of two windows a second apart would count as growth) moves few.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/DocumentosNFe.h"
#include "bench/EstadoDoAlocador.h"
#include "bench/Razoes.h"

namespace {

using namespace quorlen;
using bench::Alocador;

constexpr int kDocumentos = 1000;
constexpr int kCentena = 100;

// Notes of 10 to 100 items in turn: every hundred signs the same texts.
std::vector<std::string> Textos() {
    std::vector<std::string> textos;
    for (int itens = 10; itens <= 100; itens += 10) textos.push_back(bench::TextoNFe(itens));
    return textos;
}

// The hundred's cost from its signatures' times in milliseconds, in the
// order signed, each signature of a text counted at the text's median.
double CustoDaCentena(const std::vector<double>& ms, size_t textos) {
    double custo = 0;
    for (size_t texto = 0; texto < textos; ++texto) {
        std::vector<double> doTexto;
        for (size_t i = texto; i < ms.size(); i += textos) doTexto.push_back(ms[i]);
        const auto meio = doTexto.begin() + static_cast<std::ptrdiff_t>(doTexto.size() / 2);
        std::nth_element(doTexto.begin(), meio, doTexto.end());
        custo += *meio * static_cast<double>(doTexto.size());
    }
    return custo;
}

void BM_MilAssinaturas(benchmark::State& state, Alocador alocador) {
    const std::vector<std::string> textos = Textos();
    nfecomp::TDFeSSL ssl;
    bench::ConfigurarAssinante(ssl);
    using Relogio = std::chrono::steady_clock;
    std::vector<double> segunda, ultima;
    std::string assinado;
    for (auto _ : state) {
        segunda.clear();
        ultima.clear();
        if (alocador == Alocador::Aparado) bench::ApararAlocador();
        for (int i = 0; i < kDocumentos; ++i) {
            const auto inicio = Relogio::now();
            assinado = ssl.Assinar(textos[static_cast<size_t>(i) % textos.size()], "NFe", "infNFe");
            const double ms = std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
            if (i >= kCentena && i < 2 * kCentena) segunda.push_back(ms);
            if (i >= kDocumentos - kCentena) ultima.push_back(ms);
        }
    }
    if (!bench::AssinaturaConfere(state, assinado)) return;
    state.counters["segunda_centena_ms"] = CustoDaCentena(segunda, textos.size());
    state.counters["ultima_centena_ms"] = CustoDaCentena(ultima, textos.size());
}
BENCHMARK_CAPTURE(BM_MilAssinaturas, morno, Alocador::Morno)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_MilAssinaturas, aparado, Alocador::Aparado)->Unit(benchmark::kMillisecond)->Iterations(1);

std::vector<bench::Razao> RazoesDasMilAssinaturas() {
    std::vector<bench::Razao> razoes;
    for (const char* estado : {"morno", "aparado"}) {
        const std::string nome = std::string("BM_MilAssinaturas/") + estado + "/iterations:1";
        razoes.push_back({std::string("1.000 assinaturas: última centena / segunda, alocador ") + estado,
                          {nome, 1, "ultima_centena_ms"},
                          {nome, 1, "segunda_centena_ms"},
                          1.15});
    }
    return razoes;
}
[[maybe_unused]] const bool kRazoes = bench::RegistrarRazoes(RazoesDasMilAssinaturas());

}  // namespace
