#pragma once
// TDAZoIntegrador: the client of the fiscal integrator that other components
// link to (the SAT component's MF-e driver, an NF-e component sending through
// the integrator). A command names a component, a method and "name=value"
// parameters; Enviar draws a session number, writes the command through
// TComandoIntegrador, waits for the reply and splits it at "|" into
// Respostas. The four VFP-e operations send a payment request and return the
// validator's reply object.
//
// Log lines go to OnGravarLog and, unless its handler sets Tratado, to ArqLOG
// as "dd/mm/yy hh:nn:ss:zzz - line". Every error is logged before it is
// raised: EIntegradorException from this component, EComandoIntegradorException
// from the exchange. One component serves one exchange at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/nfe_component/integrador/ComandoIntegrador.h"
#include "fiscal/nfe_component/integrador/IntegradorLayout.h"
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"
#include "fiscal/nfe_component/integrador/VFPeRespostas.h"
#include "platform/Component.h"
#include "platform/Exception.h"

namespace quorlen::nfecomp {

class EIntegradorException : public platform::Exception {
public:
    using Exception::Exception;
};

// (ALogLine, Tratado): a handler that sets Tratado keeps the line out of ArqLOG.
using TDAZoGravarLog = std::function<void(const std::string& ALogLine, bool& Tratado)>;
// Receives the drawn session number and may replace it; 0 or less keeps the drawn one.
using TDAZoIntegradorGetNumeroSessao = std::function<void(int32_t& NumeroSessao)>;

class TDAZoIntegrador : public platform::TDAZoComponent {
public:
    explicit TDAZoIntegrador(platform::TDAZoComponent* AOwner = nullptr);

    // Log file; no file log when empty. Its folder is never created.
    std::string ArqLOG;
    TDAZoGravarLog OnGravarLog;
    TDAZoIntegradorGetNumeroSessao OnGetNumeroSessao;
    // Component and method named in the command.
    std::string NomeComponente;
    std::string NomeMetodo;
    // The command's parameters, one "name=value" line each, in order.
    std::vector<std::string> Parametros;

    const std::string& PastaInput() const { return FComandoIntegrador.PastaInput(); }
    void SetPastaInput(const std::string& Pasta) { FComandoIntegrador.SetPastaInput(Pasta); }
    const std::string& PastaOutput() const { return FComandoIntegrador.PastaOutput(); }
    void SetPastaOutput(const std::string& Pasta) { FComandoIntegrador.SetPastaOutput(Pasta); }
    const std::string& PastaBackup() const { return FComandoIntegrador.PastaBackup; }
    void SetPastaBackup(const std::string& Pasta) { FComandoIntegrador.PastaBackup = Pasta; }
    int32_t Timeout() const { return FComandoIntegrador.Timeout; }
    void SetTimeout(int32_t Segundos) { FComandoIntegrador.Timeout = Segundos; }

    TComandoIntegrador& ComandoIntegrador() { return FComandoIntegrador; }
    bool ErroTimeout() const { return FComandoIntegrador.ErroTimeout(); }
    const std::string& ErroResposta() const { return FComandoIntegrador.Erro(); }
    const std::string& UltimaResposta() const { return FComandoIntegrador.Resposta(); }
    // The last reply of Enviar split at "|".
    const std::vector<std::string>& Respostas() const { return FRespostas; }
    int32_t NumeroSessao() const { return FNumeroSessao; }

    // NumeroSessao 0; names and parameters emptied.
    void Clear();
    // NomeMetodo, with "H" in front for the homologation environment.
    void SetNomeMetodo(const std::string& ANomeMetodo, bool Homologacao);
    // A number from 0 to 999998 becomes NumeroSessao, unless OnGetNumeroSessao
    // gives one above 0.
    int32_t GerarNumeroSessao();
    // Sends the command (with "numeroSessao=<n>" as the first parameter when
    // asked) and returns the reply without a leading backslash and double quote.
    // Raises EIntegradorException when NomeMetodo is empty (nothing is written)
    // or the reply is empty.
    std::string Enviar(bool AdicionarNumeroSessao);
    // Asks the integrator what became of an earlier session.
    std::string ConsultarNumeroSessaoIntegrador(int32_t ANumeroSessao);

    // The VFP-e operations: the request gets a new session number as its
    // Identificador; the reply object is the caller's.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& Pagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& StatusPagamento);
    std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(
        TVerificarStatusValidador& AVerificarStatusValidador);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& ARespostaFiscal);

    void DoLog(const std::string& AString);

private:
    std::string MontarComando();
    template <class TResposta, class TRequisicao>
    std::unique_ptr<TResposta> EnviarVFPe(TRequisicao& requisicao, const std::string& comando);
    [[noreturn]] void GerarErro(const std::string& mensagem);

    common::TGerador FGerador;
    TMetodo FMetodo{FGerador};
    TParametro FParametro{FGerador};
    TComandoIntegrador FComandoIntegrador{*this};
    std::vector<std::string> FRespostas;
    int32_t FNumeroSessao = 0;
};

}  // namespace quorlen::nfecomp
