// The fiscal integrator's replies over any bytes: read as the status block
// and as each VFP-e reply, and found in the output folder by a whole exchange
// (Enviar), whose waits pass on a clock of the target's own so that a reply
// that never matches costs no real time.
#include "fiscal/nfe_component/integrador/Integrador.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "fiscal/nfe_component/integrador/VFPeLeitores.h"
#include "fuzz/Alvo.h"
#include "platform/Clock.h"
#include "platform/Sleep.h"

namespace {

using namespace quorlen::nfecomp;
using quorlen::fuzz::Executar;

// Time that stands still but for the sleeps of the code under test.
class RelogioDoAlvo final : public quorlen::platform::IClock, public quorlen::platform::ISleeper {
public:
    quorlen::platform::TDateTime Now() const override { return FAgora; }
    int LocalUtcOffsetMinutes() const override { return -180; }
    void Sleep(std::chrono::milliseconds duracao) override {
        FAgora += static_cast<double>(duracao.count()) / (24.0 * 60 * 60 * 1000);
    }

private:
    quorlen::platform::TDateTime FAgora = 45000;
};

template <class Resposta>
void Ler(const std::string& texto) {
    Executar([&] {
        Resposta resposta;
        resposta.SetXML(texto);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static RelogioDoAlvo relogio;
    static const bool instalado =
        (quorlen::platform::SetClock(&relogio), quorlen::platform::SetSleeper(&relogio), true);
    (void)instalado;
    static const quorlen::fuzz::PastaTemporaria pasta("integrador");
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));

    TIntegradorResposta bloco;
    Executar([&] { bloco.LerResposta(texto); });
    Ler<TRespostaPagamento>(texto);
    Ler<TRespostaStatusPagamento>(texto);
    Ler<TRespostaVerificarStatusValidador>(texto);
    Ler<TRetornoRespostaFiscal>(texto);
    Executar([&] {
        TEnviarPagamento pagamento;
        TEnviarPagamentoR leitor(pagamento);
        leitor.Leitor.SetArquivo(texto);
        leitor.LerXml();
    });

    const auto entrada = pasta / "input";
    const auto saida = pasta / "output";
    std::filesystem::remove_all(entrada);
    std::filesystem::remove_all(saida);
    std::filesystem::create_directories(entrada);
    std::filesystem::create_directories(saida);
    std::ofstream(saida / "resposta.xml", std::ios::binary) << texto;
    TDAZoIntegrador integrador;
    integrador.SetPastaInput(entrada.string());
    integrador.SetPastaOutput(saida.string());
    integrador.SetTimeout(1);
    // The session the reply names, so that the exchange takes it as its own.
    integrador.OnGetNumeroSessao = [&bloco](int32_t& numero) { numero = bloco.Identificador; };
    integrador.NomeComponente = "MF-e";
    integrador.NomeMetodo = "ConsultarSAT";
    Executar([&] { integrador.Enviar(true); });
    return 0;
}
