/*
 * Carries SAT commands to an MF-e through the integrator. A command hands its name and value pairs
 * to Enviar, which resets the integrator, fills in the request and returns the reply text; XML
 * payloads are first compacted and wrapped in CDATA. The payment operations go through Pagamento
 * instead, which opens and closes a command of the SAT component around a typed integrator call.
 * Both routes hold an EventosDoSAT during the call, so the integrator uses the SAT's session
 * number and log and then gets its own handlers back.
 */
#include "fiscal/cfe_sat/sat/drivers/SATMFeIntegrador.h"

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/cfe_sat/sat/SATErro.h"
#include "fiscal/cfe_sat/sat/SATSegredos.h"
#include "platform/Text.h"

namespace quorlen::sat {

using nfecomp::TDAZoIntegrador;

namespace {

constexpr const char* kSemIntegrador = "Componente DAZoIntegrador não atribuido a DAZoSAT";

// The integrator's two handlers, taken over by the SAT for one call.
class EventosDoSAT {
public:
    // The old handlers are moved into the members before the body installs the new ones. The
    // lambdas keep a reference to sat, so they must not outlast this object's scope.
    EventosDoSAT(TDAZoIntegrador& integrador, TDAZoSAT& sat)
        : FIntegrador(integrador),
          FGetNumeroSessao(std::move(integrador.OnGetNumeroSessao)),
          FGravarLog(std::move(integrador.OnGravarLog)) {
        // The number is read when the integrator asks for it, not when the handler is installed.
        integrador.OnGetNumeroSessao = [&sat](int32_t& NumeroSessao) { NumeroSessao = sat.numeroSessao(); };
        integrador.OnGravarLog = [&sat](const std::string& ALogLine, bool& Tratado) {
            // Masking comes before DoLog, so the log receives the line already masked.
            sat.DoLog(MascararComandoIntegrador(ALogLine));
            Tratado = true;
        };
    }
    // Runs on a normal return and on an exception alike. Assigning the saved handlers also
    // discards the lambdas that refer to the SAT.
    ~EventosDoSAT() {
        FIntegrador.OnGetNumeroSessao = std::move(FGetNumeroSessao);
        FIntegrador.OnGravarLog = std::move(FGravarLog);
    }
    // A copy would put the handlers back a second time, from members already moved from.
    EventosDoSAT(const EventosDoSAT&) = delete;
    EventosDoSAT& operator=(const EventosDoSAT&) = delete;

private:
    TDAZoIntegrador& FIntegrador;
    nfecomp::TDAZoIntegradorGetNumeroSessao FGetNumeroSessao;
    nfecomp::TDAZoGravarLog FGravarLog;
};

}  // namespace

// The order matters: ">\r\n    <" loses its line break, shrinks to "> <" and only then matches the
// last replacement, giving "><". Breaks leave no blank behind, so "a\r\nb" becomes "ab". Runs of
// blanks inside element text shrink too, while tabs stay.
std::string CompactarXML(std::string texto) {
    std::erase(texto, '\r');
    std::erase(texto, '\n');
    // Each pass removes one blank of the first pair found, so the text shrinks until no pair is
    // left.
    for (size_t dois; (dois = texto.find("  ")) != std::string::npos;) texto.erase(dois, 1);
    return platform::ReplaceAll(texto, "> <", "><");
}

// "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>": the first section holds "a]]" and the second
// ">b", so a parser reads the original text back. With "|||]]>" as the ending, the three bars are
// part of the section's content.
std::string EmCDATA(const std::string& texto, const std::string& fim) {
    return "<![CDATA[" + platform::ReplaceAll(texto, "]]>", "]]]]><![CDATA[>") + fim;
}

TDAZoSATMFe_integrador_XML::TDAZoSATMFe_integrador_XML(TDAZoSAT& AOwner) : TDAZoSATClass(AOwner) {
    // Called only for its check; the reference is not kept, because the link may change later.
    Integrador();
}

TDAZoIntegrador& TDAZoSATMFe_integrador_XML::Integrador() const {
    // Looked up afresh on every call, so a replaced or emptied link is noticed before use.
    TDAZoIntegrador* integrador = FOwner.Integrador();
    if (integrador == nullptr) throw EDAZoSATErro(kSemIntegrador);
    return *integrador;
}

std::string TDAZoSATMFe_integrador_XML::Enviar(const std::string& NomeMetodo, const Parametros& parametros) {
    TDAZoIntegrador& integrador = Integrador();
    // Parameters are appended below, so those of an earlier request have to be cleared first.
    integrador.Clear();
    integrador.NomeComponente = "MF-e";
    integrador.NomeMetodo = NomeMetodo;
    for (const auto& [nome, valor] : parametros)
        if (!valor.empty()) integrador.Parametros.push_back(nome + "=" + valor);
    // Installed just before the call and destroyed after the reply has been obtained, or while an
    // exception leaves this method.
    EventosDoSAT eventos(integrador, FOwner);
    return integrador.Enviar(true);
}

std::string TDAZoSATMFe_integrador_XML::AssociarAssinatura(const std::string& CNPJvalue,
                                                           const std::string& assinaturaCNPJs) {
    return Enviar("AssociarAssinatura", {{"codigoDeAtivacao", LerCodigoDeAtivacao()},
                                         {"cnpjValue", CNPJvalue},
                                         {"assinaturaCNPJs", assinaturaCNPJs}});
}

std::string TDAZoSATMFe_integrador_XML::AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF) {
    return Enviar("AtivarMFe", {{"subComando", std::to_string(subComando)},
                                {"codigoDeAtivacao", LerCodigoDeAtivacao()},
                                {"CNPJ", CNPJ},
                                {"cUF", std::to_string(cUF)}});
}

std::string TDAZoSATMFe_integrador_XML::AtualizarSoftwareSAT() {
    return Enviar("AtualizarSoftwareMFe", {{"codigoDeAtivacao", LerCodigoDeAtivacao()}});
}

std::string TDAZoSATMFe_integrador_XML::BloquearSAT() {
    return Enviar("BloquearMFe", {{"codigoDeAtivacao", LerCodigoDeAtivacao()}});
}

std::string TDAZoSATMFe_integrador_XML::CancelarUltimaVenda(const std::string& chave,
                                                            const std::string& dadosCancelamento) {
    return Enviar("CancelarUltimaVenda", {{"codigoDeAtivacao", LerCodigoDeAtivacao()},
                                          {"chave", platform::OnlyNumber(chave)},
                                          {"dadosCancelamento", EmCDATA(CompactarXML(dadosCancelamento))}});
}

std::string TDAZoSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const std::string& certificado) {
    return Enviar("ComunicarCertificadoICPBRASIL",
                  {{"codigoDeAtivacao", LerCodigoDeAtivacao()}, {"certificado", certificado}});
}

std::string TDAZoSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao) {
    // Method names mix "MFe" and "MFE" and are sent exactly as spelled here, so they should not be
    // made uniform.
    return Enviar("ConfigurarInterfaceDeRedeMFE",
                  {{"codigoDeAtivacao", LerCodigoDeAtivacao()},
                   {"dadosConfiguracao", EmCDATA(CompactarXML(dadosConfiguracao), "|||]]>")}});
}

std::string TDAZoSATMFe_integrador_XML::ConsultarNumeroSessao(int32_t cNumeroDeSessao) {
    return Enviar("ConsultarNumeroSessao", {{"codigoDeAtivacao", LerCodigoDeAtivacao()},
                                            {"cNumeroDeSessao", std::to_string(cNumeroDeSessao)}});
}

std::string TDAZoSATMFe_integrador_XML::ConsultarSAT() { return Enviar("ConsultarMFe", {}); }

std::string TDAZoSATMFe_integrador_XML::ConsultarStatusOperacional() {
    return Enviar("ConsultarStatusOperacionalMFE", {{"codigoDeAtivacao", LerCodigoDeAtivacao()}});
}

std::string TDAZoSATMFe_integrador_XML::DesbloquearSAT() {
    return Enviar("DesbloquearMFe", {{"codigoDeAtivacao", LerCodigoDeAtivacao()}});
}

std::string TDAZoSATMFe_integrador_XML::EnviarDadosVenda(const std::string& dadosVenda) {
    return Enviar("EnviarDadosVenda", {{"codigoDeAtivacao", LerCodigoDeAtivacao()},
                                       {"dadosVenda", EmCDATA(CompactarXML(dadosVenda))},
                                       {"nrDocumento", std::to_string(LerNumeroSessao())}});
}

std::string TDAZoSATMFe_integrador_XML::ExtrairLogs() {
    return Enviar("ExtrairLogs", {{"codigoDeAtivacao", LerCodigoDeAtivacao()}});
}

std::string TDAZoSATMFe_integrador_XML::TesteFimAFim(const std::string& dadosVenda) {
    return Enviar("TesteFimAFim",
                  {{"codigoDeAtivacao", LerCodigoDeAtivacao()}, {"dadosVenda", EmCDATA(CompactarXML(dadosVenda))}});
}

std::string TDAZoSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia,
                                                               int32_t opcao, const std::string& novoCodigo) {
    // An empty argument falls back to the configured code. The same novoCodigo fills the new code
    // and its confirmation, so comparing them cannot reveal a typing error; if it is empty, Enviar
    // leaves both out.
    const std::string codigo =
        codigoDeAtivacaoOuEmergencia.empty() ? LerCodigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
    return Enviar("TrocarCodigoDeAtivacao", {{"codigoDeAtivacao", codigo},
                                             {"opcao", std::to_string(opcao)},
                                             {"novoCodigo", novoCodigo},
                                             {"confNovoCodigo", novoCodigo}});
}

template <class TResposta, class TRequisicao>
std::unique_ptr<TResposta> TDAZoSATMFe_integrador_XML::Pagamento(
    const char* nome, TRequisicao& requisicao, OperacaoDoIntegrador<TResposta, TRequisicao> operacao) {
    FOwner.DoLog(nome);
    // Stands outside the try: when the command is refused because another is running,
    // FinalizaComando must not close that other one.
    FOwner.IniciaComando();
    // The reply carries no SAT session, and -1 says there is none to check.
    FOwner.FSessaoAVerificar = -1;
    std::unique_ptr<TResposta> resposta;
    try {
        // Inside the try, so that a missing integrator also closes the command begun above.
        TDAZoIntegrador& integrador = Integrador();
        // Its scope ends with the try block, so the integrator's own handlers are back before
        // FinalizaComando runs on either path.
        EventosDoSAT eventos(integrador, FOwner);
        resposta = (integrador.*operacao)(requisicao);
    } catch (...) {
        // Closes the command with an empty answer, then passes the original exception on.
        FOwner.FinalizaComando("");
        throw;
    }
    // Kept out of the try so that an exception raised here does not finish the command twice. A
    // null reply is finished with an empty text.
    FOwner.FinalizaComando(resposta ? resposta->XML() : std::string());
    return resposta;
}

std::unique_ptr<nfecomp::TRespostaPagamento> TDAZoSATMFe_integrador_XML::EnviarPagamento(
    nfecomp::TEnviarPagamento& Pagamento) {
    // The parameter Pagamento hides the method of the same name, so the call needs this->.
    return this->Pagamento("EnviarPagamento", Pagamento, &TDAZoIntegrador::EnviarPagamento);
}

std::unique_ptr<nfecomp::TRespostaStatusPagamento> TDAZoSATMFe_integrador_XML::EnviarStatusPagamento(
    nfecomp::TStatusPagamento& StatusPagamento) {
    return Pagamento("EnviarStatusPagamento", StatusPagamento, &TDAZoIntegrador::EnviarStatusPagamento);
}

std::unique_ptr<nfecomp::TRespostaVerificarStatusValidador> TDAZoSATMFe_integrador_XML::VerificarStatusValidador(
    nfecomp::TVerificarStatusValidador& AVerificarStatusValidador) {
    return Pagamento("VerificarStatusValidador", AVerificarStatusValidador,
                     &TDAZoIntegrador::VerificarStatusValidador);
}

std::unique_ptr<nfecomp::TRetornoRespostaFiscal> TDAZoSATMFe_integrador_XML::RespostaFiscal(
    nfecomp::TRespostaFiscal& ARespostaFiscal) {
    return Pagamento("RespostaFiscal", ARespostaFiscal, &TDAZoIntegrador::RespostaFiscal);
}

}  // namespace quorlen::sat
