/*
 * Runs the life of the SAT component: choosing a driver, binding and releasing it, and the
 * protocol around each device command. IniciaComando takes the busy flag and a new session number,
 * and FinalizaComando gives the flag back, parses the answer into FResposta and compares its
 * session with the one expected. On a mismatch FinalizaComando may call ConsultarNumeroSessao,
 * itself a command, so the two methods can nest; FSessaoAVerificar and FErrosSessaoCount carry the
 * state between those levels.
 */
#include "fiscal/cfe_sat/sat/SAT.h"

#include "fiscal/cfe_sat/sat/drivers/SATDinamico.h"
#include "fiscal/cfe_sat/sat/drivers/SATMFeIntegrador.h"
#include "fiscal/common/ArquivoLog.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

constexpr int64_t kFaixaNumeroSessao = 999998;

// Gives every driver constructor the same function signature, so that they can sit in one table.
template <class TDriver>
std::unique_ptr<TDAZoSATClass> Criar(TDAZoSAT& sat) {
    return std::make_unique<TDriver>(sat);
}

// The driver of each model, in the order of TDAZoSATModelo.
constexpr std::unique_ptr<TDAZoSATClass> (*kCriarDriver[])(TDAZoSAT&) = {
    Criar<TDAZoSATClass>, Criar<TDAZoSATDinamico_cdecl>, Criar<TDAZoSATDinamico_stdcall>,
    Criar<TDAZoSATMFe_integrador_XML>};

}  // namespace

// The base driver stands in until a model is chosen, so FSAT is not null and SAT() and ModeloStr()
// can dereference it.
TDAZoSAT::TDAZoSAT(platform::TDAZoComponent* AOwner)
    : TDAZoComponent(AOwner), FSAT(std::make_unique<TDAZoSATClass>(*this)) {}

TDAZoSAT::~TDAZoSAT() = default;

void TDAZoSAT::Notification(platform::TDAZoComponent* AComponent) {
    FIntegrador.Release(AComponent);
    FMAIL.Release(AComponent);
    FExtrato.Release(AComponent);
}

void TDAZoSAT::SetModelo(TDAZoSATModelo AValue) {
    if (AValue == FModelo) return;
    if (FInicializado) throw EDAZoSATErro("Não é possível mudar o Modelo com o SAT Inicializado");
    if (AValue == TDAZoSATModelo::mfe_Integrador_XML && Integrador() == nullptr)
        throw EDAZoSATErro("Componente DAZoIntegrador não atribuido a DAZoSAT");
    // The new driver is made before the old one goes, so a failure keeps the old.
    FSAT = kCriarDriver[static_cast<size_t>(AValue)](*this);
    // Set last: if the checks or the driver's constructor raise, FModelo still matches the driver
    // in FSAT.
    FModelo = AValue;
}

void TDAZoSAT::SetNomeDLL(const std::string& AValue) {
    if (AValue == FNomeDLL) return;
    FNomeDLL = platform::Trim(AValue);
    if (FNomeDLL.empty() || FNomeDLL.back() == '/' || FNomeDLL.back() == '\\') FNomeDLL += "SAT.DLL";
}

void TDAZoSAT::SetInicializado(bool AValue) {
    if (AValue)
        Inicializar();
    else
        DesInicializar();
}

std::string TDAZoSAT::codigoDeAtivacao() const {
    std::string chave;
    if (OnGetcodigoDeAtivacao) OnGetcodigoDeAtivacao(chave);
    return chave;
}

std::string TDAZoSAT::signAC() const {
    std::string chave;
    if (OnGetsignAC) OnGetsignAC(chave);
    return chave;
}

void TDAZoSAT::Inicializar() {
    if (FInicializado) return;
    if (FModelo == TDAZoSATModelo::satNenhum) throw EDAZoSATErro("Modelo de SAT não definido");
    // If the driver raises here, FInicializado stays false and Inicializar can be called again.
    FSAT->Inicializar();
    DoLog("DAZoSAT.Inicializado");
    // Must be set before the version query below, since IniciaComando refuses a component that is
    // not initialised.
    FInicializado = true;
    FAguardandoResposta = false;
    FPrefixoCFe = "CFe";
    // A configured version above 0 is kept; the argument 0 asks for the version without demanding
    // a minimum.
    if (FConfig.infCFe_versaoDadosEnt <= 0) FConfig.infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TDAZoSAT::DesInicializar() {
    if (!FInicializado) return;
    FSAT->DesInicializar();
    DoLog("DAZoSAT.DesInicializado");
    FInicializado = false;
    FStatus.Clear();
    FResposta.Clear();
    FRede.Clear();
}

int32_t TDAZoSAT::GerarnumeroSessao() {
    // Next gives 0 to 999997, so adding 1 keeps the number between 1 and 999998 and 0 is not
    // drawn.
    FnumeroSessao = 1 + static_cast<int32_t>(platform::RandomGenerator().Next(kFaixaNumeroSessao));
    if (OnGetNumeroSessao) OnGetNumeroSessao(FnumeroSessao);
    return FnumeroSessao;
}

void TDAZoSAT::DoLog(const std::string& AString) {
    bool Tratado = false;
    if (OnGravarLog) OnGravarLog(AString, Tratado);
    if (!Tratado && !ArqLOG.empty()) common::AnexarLinhaLog(ArqLOG, AString);
}

void TDAZoSAT::MudarAguardandoResposta(bool AValue) {
    // Handlers hear only real changes, so clearing a flag that is already clear raises no event.
    if (AValue == FAguardandoResposta) return;
    FAguardandoResposta = AValue;
    if (OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

void TDAZoSAT::IniciaComando() {
    if (!FInicializado) throw EDAZoSATErro("DAZoSAT não foi inicializado corretamente");
    if (FAguardandoResposta)
        throw EDAZoSATErro("SAT ocupado!\r\nAguardando resposta da sessão " + std::to_string(FnumeroSessao));
    // Back to checking the session sent. A command that expects another session, or none, has to
    // set this after IniciaComando, or its value is lost here.
    FSessaoAVerificar = 0;
    GerarnumeroSessao();
    FRespostaComando.clear();
    DoLog("NumeroSessao: " + std::to_string(FnumeroSessao) +
          (FComandoLog.empty() ? std::string() : " - Comando: " + FComandoLog));
    try {
        MudarAguardandoResposta(true);
    } catch (...) {
        // The handler refused the command: none is running, none may stay refused.
        FAguardandoResposta = false;
        throw;
    }
}

std::string TDAZoSAT::FinalizaComando(const std::string& AResult) {
    // The drivers hand over program text already decoded from the device's
    // code page.
    FRespostaComando = AResult;
    // Cleared before the answer is examined: the recovery below starts a command of its own, which
    // IniciaComando would refuse as busy.
    MudarAguardandoResposta(false);
    FComandoLog.clear();
    DoLog("NumeroSessao: " + std::to_string(FnumeroSessao) +
          (AResult.empty() ? std::string() : " - Resposta:" + AResult));
    FResposta.SetRetornoStr(AResult);

    const int32_t sessaoRetornada = FResposta.numeroSessao;
    // The session expected: the one sent, or the one being recovered.
    const int32_t sessao = FSessaoAVerificar == 0 ? FnumeroSessao : FSessaoAVerificar;
    if (sessaoRetornada != FnumeroSessao) {
        // A negative FSessaoAVerificar accepts whatever session the answer carries.
        if (FSessaoAVerificar >= 0 && sessaoRetornada != sessao) {
            const std::string erro = "ERRO: Sessao retornada pelo SAT [" + std::to_string(sessaoRetornada) +
                                     "], diferente da enviada [" + std::to_string(FnumeroSessao) + "].";
            DoLog("   " + erro);
            if (ValidarNumeroSessaoResposta) {
                ++FErrosSessaoCount;
                // The count lives in the component because each retry is a nested FinalizaComando;
                // this limit ends the recursion. With the default of 1, the first mismatch makes
                // the count 1 and queries the session, and a second makes it 2 and raises.
                if (FErrosSessaoCount > NumeroTentativasValidarSessao) {
                    FErrosSessaoCount = 0;
                    throw EDAZoSATErro(erro);
                }
                DoLog("   Consultando Sessao [" + std::to_string(sessao) +
                      "], tentativa: " + std::to_string(FErrosSessaoCount));
                ConsultarNumeroSessao(sessao);
                return AResult;
            }
        } else if (FSessaoAVerificar > 0) {
            DoLog("   Sessao [" + std::to_string(FSessaoAVerificar) + "] recuperada com sucesso");
        }
    } else if (FResposta.codigoDeRetorno == 11003 && FSessaoAVerificar > 0 && FErrosSessaoCount > 0) {
        // The device answered the query itself, not the session asked for. The count above 0 in
        // the condition tells a recovery from a caller's own query, which passes without an error.
        // It is reset before raising so that the next command starts with all its attempts.
        FErrosSessaoCount = 0;
        throw EDAZoSATErro("ERRO: SAT nao respondeu a sessao [" + std::to_string(FSessaoAVerificar) + "]");
    }

    FErrosSessaoCount = 0;
    if (OnMensagemSEFAZ && (FResposta.codigoSEFAZ > 0 || !FResposta.mensagemSEFAZ.empty()))
        OnMensagemSEFAZ(FResposta.codigoSEFAZ, FResposta.mensagemSEFAZ);
    return AResult;
}

}  // namespace quorlen::sat
