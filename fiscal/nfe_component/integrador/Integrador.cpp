/*
 * Builds integrator commands, sends them through TComandoIntegrador and shapes the replies for the
 * caller. There are two paths: Enviar writes a method call from NomeComponente, NomeMetodo and
 * Parametros and splits the answer into fields, while EnviarVFPe sends the XML of a request object
 * and loads the raw reply into a response object. Both draw a session number before building the
 * XML, because the number is written inside it and the reply is matched by it. The exchange logs
 * through this component's DoLog.
 */
#include "fiscal/nfe_component/integrador/Integrador.h"

#include "fiscal/common/ArquivoLog.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

constexpr int64_t kFaixaNumeroSessao = 999999;
constexpr const char* kCDATA = "<![CDATA[";

// Keeps empty fields, so positions stay fixed: "a||b|" gives "a", "", "b" and "". A text without a
// bar gives one part, and so does an empty one.
std::vector<std::string> SepararEmBarras(const std::string& texto) {
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (size_t barra; (barra = texto.find('|', inicio)) != std::string::npos; inicio = barra + 1)
        partes.push_back(texto.substr(inicio, barra - inicio));
    partes.push_back(texto.substr(inicio));
    return partes;
}

}  // namespace

TDAZoIntegrador::TDAZoIntegrador(platform::TDAZoComponent* AOwner) : TDAZoComponent(AOwner) {}

void TDAZoIntegrador::Clear() {
    FNumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

// Builds from the argument and not from the current name, so repeated calls do not stack the
// prefix: "Consultar" becomes "HConsultar" each time.
void TDAZoIntegrador::SetNomeMetodo(const std::string& ANomeMetodo, bool Homologacao) {
    NomeMetodo = Homologacao ? "H" + ANomeMetodo : ANomeMetodo;
}

int32_t TDAZoIntegrador::GerarNumeroSessao() {
    const auto sorteado = static_cast<int32_t>(platform::RandomGenerator().Next(kFaixaNumeroSessao));
    // The handler works on a copy, so the drawn number is still at hand when it answers 0 or less.
    int32_t numero = sorteado;
    if (OnGetNumeroSessao) OnGetNumeroSessao(numero);
    FNumeroSessao = numero > 0 ? numero : sorteado;
    return FNumeroSessao;
}

void TDAZoIntegrador::DoLog(const std::string& AString) {
    // Starts as false, so a handler that leaves the flag alone gets the line and the log file gets
    // it too.
    bool Tratado = false;
    if (OnGravarLog) OnGravarLog(AString, Tratado);
    if (!Tratado && !ArqLOG.empty()) common::AnexarLinhaLog(ArqLOG, AString);
}

void TDAZoIntegrador::GerarErro(const std::string& mensagem) {
    DoLog("EIntegradorException: " + mensagem);
    throw EIntegradorException(mensagem);
}

// FMetodo and FParametro both write into FGerador, so the order of calls is the order of the XML:
// new document, method opened, parameters, method closed. FNumeroSessao must already be drawn.
std::string TDAZoIntegrador::MontarComando() {
    FGerador.NovoDocumento();
    FMetodo.GerarMetodo(FNumeroSessao, NomeComponente, NomeMetodo);
    for (const std::string& linha : Parametros) {
        // Only the first "=" divides: "a=b=c" gives the name "a" and the value "b=c". Each line
        // needs one, since without it both name and value go out empty.
        const size_t igual = linha.find('=');
        const std::string nome = igual == std::string::npos ? std::string() : linha.substr(0, igual);
        const std::string valor = igual == std::string::npos ? std::string() : linha.substr(igual + 1);
        // A value already in a CDATA section goes as it is.
        FParametro.GerarParametro(nome, valor, common::TpcnTipoCampo::tcStr, platform::Pos(kCDATA, valor) == 0);
    }
    FMetodo.FinalizarMetodo();
    return FGerador.ArquivoFormatoXML;
}

std::string TDAZoIntegrador::Enviar(bool AdicionarNumeroSessao) {
    // Emptied before anything can fail, so after an exception Respostas does not show the fields
    // of an earlier command.
    FRespostas.clear();
    FComandoIntegrador.Clear();
    GerarNumeroSessao();
    const std::string sessao = std::to_string(FNumeroSessao);
    if (AdicionarNumeroSessao) Parametros.insert(Parametros.begin(), "numeroSessao=" + sessao);
    const std::string comando = MontarComando();
    if (NomeMetodo.empty()) GerarErro("NomeMetodo não definido");

    const std::string nome = NomeMetodo + "-" + platform::FormatDateTime("yyyymmddhhnnss", platform::Now());
    DoLog("Sessão: " + sessao + ", Dados: " + comando);
    // The 0 leaves the wait to the component's Timeout. An exchange without a reply raises inside
    // this call, so the test below catches a reply that came but had no content to return.
    std::string resposta = FComandoIntegrador.EnviaComando(FNumeroSessao, nome, 0, comando);
    DoLog("Sessão: " + sessao + ", Resposta: " + resposta);
    if (resposta.empty()) GerarErro(ErroResposta().empty() ? "Sem resposta do Integrador" : ErroResposta());

    // Removes two characters, a backslash and a double quote, before the split, so that they do
    // not end up in the first field. UltimaResposta still holds the reply untouched.
    if (resposta.starts_with("\\\"")) resposta.erase(0, 2);
    FRespostas = SepararEmBarras(resposta);
    return resposta;
}

std::string TDAZoIntegrador::ConsultarNumeroSessaoIntegrador(int32_t ANumeroSessao) {
    const std::string numero = std::to_string(ANumeroSessao);
    DoLog("ConsultarNumeroSessaoIntegrador( " + numero + " )");
    Clear();
    NomeComponente = "ConsultaNumeroSessao";
    NomeMetodo = "numeroSessao";
    Parametros.push_back("numeroSessao=" + numero);
    // Passes false because numeroSessao already carries the session being asked about; this
    // exchange draws a number of its own.
    return Enviar(false);
}

template <class TResposta, class TRequisicao>
std::unique_ptr<TResposta> TDAZoIntegrador::EnviarVFPe(TRequisicao& requisicao, const std::string& comando) {
    auto resposta = std::make_unique<TResposta>();
    // Must precede AsXMLString, which would otherwise write the old Identificador, and the wait
    // looks for a reply with the new number.
    requisicao.Identificador = GerarNumeroSessao();
    const std::string xml = requisicao.AsXMLString();
    DoLog(comando + "( " + xml + " )");
    // The extracted content is dropped: the response object takes the whole reply. If the exchange
    // raises, nothing is returned and the object is freed.
    FComandoIntegrador.EnviaComando(FNumeroSessao, comando, 0, xml);
    resposta->SetXML(UltimaResposta());
    return resposta;
}

// The name given here also forms the command's file name: session 123 is written as
// "enviarpagamento-123.xml".
std::unique_ptr<TRespostaPagamento> TDAZoIntegrador::EnviarPagamento(TEnviarPagamento& Pagamento) {
    return EnviarVFPe<TRespostaPagamento>(Pagamento, "EnviarPagamento");
}

std::unique_ptr<TRespostaStatusPagamento> TDAZoIntegrador::EnviarStatusPagamento(TStatusPagamento& StatusPagamento) {
    return EnviarVFPe<TRespostaStatusPagamento>(StatusPagamento, "EnviarStatusPagamento");
}

std::unique_ptr<TRespostaVerificarStatusValidador> TDAZoIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& AVerificarStatusValidador) {
    return EnviarVFPe<TRespostaVerificarStatusValidador>(AVerificarStatusValidador, "VerificarStatusValidador");
}

// TRespostaFiscal is the request here, despite its name; the integrator's answer comes back as
// TRetornoRespostaFiscal.
std::unique_ptr<TRetornoRespostaFiscal> TDAZoIntegrador::RespostaFiscal(TRespostaFiscal& ARespostaFiscal) {
    return EnviarVFPe<TRetornoRespostaFiscal>(ARespostaFiscal, "RespostaFiscal");
}

}  // namespace quorlen::nfecomp
