#pragma once
// TDAZoSATMFe_integrador_XML: the driver of an MF-e, reached through the
// fiscal integrator instead of a device library. Each SAT command becomes an
// integrator call to the component "MF-e" with its method and parameters;
// the integrator's reply text is the device's answer. It also offers the four
// operations of the payment validator under the SAT component's command
// protocol.
//
// The integrator is always the SAT component's current Integrador, whose
// destruction empties that link; a command without one raises
// "Componente DAZoIntegrador não atribuido a DAZoSAT". For the length of each
// call the integrator's OnGetNumeroSessao answers the SAT's session number,
// so the request carries the SAT command's session, and its OnGravarLog hands
// each line, with the activation codes and network passwords masked, to the
// SAT's log; its own handlers are put back when the call ends.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/cfe_sat/sat/SATClass.h"
#include "fiscal/nfe_component/integrador/Integrador.h"

namespace quorlen::sat {

class TDAZoSATMFe_integrador_XML : public TDAZoSATClass {
public:
    // Raises when the SAT component has no integrator.
    explicit TDAZoSATMFe_integrador_XML(TDAZoSAT& AOwner);

    std::string ModeloStr() const override { return "MFe_Integrador_XML"; }
    // Nothing to bind: Inicializar and DesInicializar only switch the component.
    void LoadDLLFunctions() override {}
    void FreeDLLFunctions() override {}

    std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs) override;
    std::string AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF) override;
    std::string AtualizarSoftwareSAT() override;
    std::string BloquearSAT() override;
    // The key goes as its digits, the cancellation compacted in CDATA.
    std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento) override;
    std::string ComunicarCertificadoICPBRASIL(const std::string& certificado) override;
    // The configuration goes compacted in a CDATA section ending "|||]]>".
    std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) override;
    std::string ConsultarNumeroSessao(int32_t cNumeroDeSessao) override;
    std::string ConsultarSAT() override;
    std::string ConsultarStatusOperacional() override;
    std::string DesbloquearSAT() override;
    // The sale goes compacted in CDATA, with the session as nrDocumento.
    std::string EnviarDadosVenda(const std::string& dadosVenda) override;
    std::string ExtrairLogs() override;
    std::string TesteFimAFim(const std::string& dadosVenda) override;
    std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                       const std::string& novoCodigo) override;

    // The payment validator's operations, each a command of the SAT component
    // (logged, refused while another runs, finished with the reply's XML).
    // The reply carries no SAT session, so none is checked. The reply object,
    // if any, is the caller's.
    std::unique_ptr<nfecomp::TRespostaPagamento> EnviarPagamento(nfecomp::TEnviarPagamento& Pagamento);
    std::unique_ptr<nfecomp::TRespostaStatusPagamento> EnviarStatusPagamento(
        nfecomp::TStatusPagamento& StatusPagamento);
    std::unique_ptr<nfecomp::TRespostaVerificarStatusValidador> VerificarStatusValidador(
        nfecomp::TVerificarStatusValidador& AVerificarStatusValidador);
    std::unique_ptr<nfecomp::TRetornoRespostaFiscal> RespostaFiscal(nfecomp::TRespostaFiscal& ARespostaFiscal);

private:
    using Parametros = std::vector<std::pair<std::string, std::string>>;

    nfecomp::TDAZoIntegrador& Integrador() const;
    // One call to the component "MF-e"; parameters with an empty value are left out.
    std::string Enviar(const std::string& NomeMetodo, const Parametros& parametros);
    template <class TResposta, class TRequisicao>
    using OperacaoDoIntegrador = std::unique_ptr<TResposta> (nfecomp::TDAZoIntegrador::*)(TRequisicao&);
    template <class TResposta, class TRequisicao>
    std::unique_ptr<TResposta> Pagamento(const char* nome, TRequisicao& requisicao,
                                         OperacaoDoIntegrador<TResposta, TRequisicao> operacao);
};

// Line breaks removed, runs of blanks made single, "> <" joined to "><".
std::string CompactarXML(std::string texto);
// The text in a CDATA section closed by `fim` ("]]>", or "|||]]>" for the
// network configuration); a "]]>" inside is split across two sections.
std::string EmCDATA(const std::string& texto, const std::string& fim = "]]>");

}  // namespace quorlen::sat
