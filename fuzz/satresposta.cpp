// The SAT device's answer over any bytes: split into its fields, and handed
// to the SAT component as the answer of each command that an event may
// answer, so that the component decodes it as it decodes a device's (a sale
// or a cancellation in base64, the status, the log). The session the
// component draws is the one the answer names, so its checks pass on.
#include <sstream>
#include <string>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/nfe_component/integrador/Integrador.h"
#include "fuzz/Alvo.h"

using quorlen::fuzz::Executar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    quorlen::sat::TDAZoSATResposta resposta;
    resposta.SetRetornoStr(texto);

    quorlen::nfecomp::TDAZoIntegrador integrador;
    quorlen::sat::TDAZoSAT sat;
    sat.SetIntegrador(&integrador);
    sat.SetModelo(quorlen::sat::TDAZoSATModelo::mfe_Integrador_XML);
    sat.Config().infCFe_versaoDadosEnt = 0.08;
    sat.Inicializar();
    const int32_t sessao = resposta.numeroSessao;
    sat.OnGetNumeroSessao = [sessao](int32_t& numero) {
        if (sessao > 0) numero = sessao;
    };
    const auto responder = [&texto](std::string& retorno) { retorno = texto; };
    const auto responderDados = [&texto](const std::string&, std::string& retorno) { retorno = texto; };
    sat.OnEnviarDadosVenda = responderDados;
    sat.OnCancelarUltimaVenda = responderDados;
    sat.OnConsultarNumeroSessao = responderDados;
    sat.OnConsultaStatusOperacional = responder;
    sat.OnConsultarSAT = responder;
    sat.OnExtrairLogs = responder;
    sat.OnConsultarUltimaSessaoFiscal = responder;
    if (texto.empty()) return 0;

    Executar([&] { sat.EnviarDadosVenda("<CFe><infCFe versaoDadosEnt=\"0.08\"/></CFe>"); });
    Executar([&] {
        sat.CancelarUltimaVenda(
            "CFe35240311222333000181590000000000010000000016",
            "<CFeCanc><infCFe chCanc=\"CFe35240311222333000181590000000000010000000016\"/></CFeCanc>");
    });
    Executar([&] { sat.ConsultarNumeroSessao(sessao > 0 ? sessao : 1); });
    Executar([&] { sat.ConsultarUltimaSessaoFiscal(); });
    Executar([&] { sat.ConsultarStatusOperacional(); });
    Executar([&] { sat.ConsultarSAT(); });
    Executar([&] {
        std::ostringstream log;
        sat.ExtrairLogs(log);
    });
    return 0;
}
