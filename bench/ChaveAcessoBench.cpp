// Access keys per second: whole-key validation (digit filter, check digit,
// state, month and the issuer's CNPJ) and composition with a given and with a
// drawn numeric code. The raw modulo-11 digit over the same 43 characters is
// the floor the validation is compared against.
#include <benchmark/benchmark.h>

#include <string>

#include "fiscal/common/CalcDigito.h"
#include "fiscal/common/ChaveAcesso.h"
#include "platform/DateTime.h"

namespace {

using namespace quorlen;

constexpr const char* kChave = "35240312345678000195550010000001231123456789";

void BM_ChaveAcessoValida(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(common::ChaveAcessoValida(kChave));
    state.counters["chaves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChaveAcessoValida);

void BM_DigitoModulo11Bruto(benchmark::State& state) {
    const std::string corpo = std::string(kChave).substr(0, 43);
    for (auto _ : state) benchmark::DoNotOptimize(common::DigitoModulo11(corpo, 2, 9));
    state.counters["chaves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DigitoModulo11Bruto);

void MontarChaves(benchmark::State& state, int codigo) {
    const platform::TDateTime emissao = platform::EncodeDate(2024, 3, 10);
    int numero = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            common::MontarChaveAcesso(35, emissao, "12.345.678/0001-95", 1, ++numero, 1, codigo, 55, -1));
    state.counters["chaves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MontarChaveAcesso(benchmark::State& state) { MontarChaves(state, 12345678); }
BENCHMARK(BM_MontarChaveAcesso);

void BM_MontarChaveAcessoSorteada(benchmark::State& state) {
    common::InicializarGeradorCodigoNumerico();
    MontarChaves(state, 0);
}
BENCHMARK(BM_MontarChaveAcessoSorteada);

}  // namespace
