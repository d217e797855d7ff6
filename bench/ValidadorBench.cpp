// CPF and CNPJ checks per second: through the message functions, as the
// writers and the certificate check call them (a validator made per call), and
// on one validator reused. The two check digits of the same documents on the
// bare engine are the floor the checks are compared against.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "fiscal/common/CalcDigito.h"
#include "fiscal/common/validacao/Validador.h"

namespace {

using namespace quorlen;

using Documentos = std::array<std::string_view, 4>;

// Made-up documents with valid check digits, bare and with separators.
constexpr Documentos kCPFs = {"12345678909", "529.982.247-25", "390.533.447-05", "00000000191"};
constexpr Documentos kCNPJs = {"12345678000195", "11.222.333/0001-81", "12ABC34501DE35", "A1B2C3D4E5F668"};

// The bodies of the same documents, without separators and check digits.
constexpr Documentos kCorposCPF = {"123456789", "529982247", "390533447", "000000001"};
constexpr Documentos kCorposCNPJ = {"123456780001", "112223330001", "12ABC34501DE", "A1B2C3D4E5F6"};

void DocumentosPorSegundo(benchmark::State& state) {
    state.counters["documentos/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void MensagemErro(benchmark::State& state, std::string (*mensagem)(std::string_view), const Documentos& documentos) {
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(mensagem(documentos[i++ % documentos.size()]));
    DocumentosPorSegundo(state);
}
BENCHMARK_CAPTURE(MensagemErro, CPF, common::MensagemErroCPF, kCPFs);
BENCHMARK_CAPTURE(MensagemErro, CNPJ, common::MensagemErroCNPJ, kCNPJs);

void ValidadorReutilizado(benchmark::State& state, common::TDAZoValTipoDocto tipo, const Documentos& documentos) {
    common::TDAZoValidador validador;
    validador.SetTipoDocto(tipo);
    size_t i = 0;
    for (auto _ : state) {
        validador.SetDocumento(documentos[i++ % documentos.size()]);
        benchmark::DoNotOptimize(validador.Validar());
    }
    DocumentosPorSegundo(state);
}
BENCHMARK_CAPTURE(ValidadorReutilizado, CPF, common::TDAZoValTipoDocto::docCPF, kCPFs);
BENCHMARK_CAPTURE(ValidadorReutilizado, CNPJ, common::TDAZoValTipoDocto::docCNPJ, kCNPJs);

// The first digit over the body, the second over the body and the first.
void DigitosBrutos(benchmark::State& state, int pesoFinal, const Documentos& corpos) {
    size_t i = 0;
    for (auto _ : state) {
        std::string documento(corpos[i++ % corpos.size()]);
        documento += common::DigitoModulo11(documento, 2, pesoFinal);
        benchmark::DoNotOptimize(common::DigitoModulo11(documento, 2, pesoFinal));
    }
    DocumentosPorSegundo(state);
}
BENCHMARK_CAPTURE(DigitosBrutos, CPF, 11, kCorposCPF);
BENCHMARK_CAPTURE(DigitosBrutos, CNPJ, 9, kCorposCNPJ);

}  // namespace
