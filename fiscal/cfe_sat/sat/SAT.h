#pragma once
// TDAZoSAT: the component through which an application drives a SAT device
// (through its vendor's library) or an MF-e (through the fiscal integrator).
// It owns the coupon (CFe), the cancellation (CFeCanc), the network settings
// (Rede), its configuration, the device's parsed status and last answer, and
// the driver chosen by Modelo.
//
// Every device command follows one protocol:
//   IniciaComando    initialised and not busy, a new session number, logged,
//                    the busy flag set;
//   the answer       from the command's event when a handler gives one, else
//                    from the driver;
//   FinalizaComando  always, with an empty answer when the call raised: the
//                    busy flag cleared, the answer logged and split into
//                    Resposta, its session checked against the one sent (and,
//                    with ValidarNumeroSessaoResposta, recovered by
//                    ConsultarNumeroSessao), the tax authority's message passed
//                    on;
//   then the documents the answer carries are decoded into CFe, CFeCanc or
//   Status and, when asked, saved.
// A failure anywhere after IniciaComando leaves the component free for the
// next command. Activation codes and network passwords never reach the log.
//
//   TDAZoSAT sat;
//   sat.SetModelo(TDAZoSATModelo::satDinamico_cdecl);
//   sat.SetNomeDLL("/opt/sat/libsat.so");
//   sat.OnGetcodigoDeAtivacao = [](std::string& codigo) { codigo = "..."; };
//   sat.Inicializar();
//   sat.InicializaCFe(nullptr);  ... fill sat.CFe() ...
//   sat.EnviarDadosVenda();      // sat.CFe() now holds the device's coupon
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/extrato/SATExtratoClass.h"
#include "fiscal/cfe_sat/rede/Rede.h"
#include "fiscal/cfe_sat/sat/SATClass.h"
#include "fiscal/cfe_sat/sat/SATConfig.h"
#include "fiscal/cfe_sat/sat/SATConfigArquivos.h"
#include "fiscal/cfe_sat/sat/SATErro.h"
#include "fiscal/cfe_sat/sat/SATResposta.h"
#include "fiscal/cfe_sat/sat/SATStatus.h"
#include "fiscal/cfe_sat/sat/SATTipos.h"
#include "fiscal/nfe_component/integrador/Integrador.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/mail/DAZoMail.h"

namespace quorlen::sat {

class TDAZoSATMFe_integrador_XML;

// Supplies a key (the activation code, the application's signature).
using TDAZoSATGetChave = std::function<void(std::string& Chave)>;
using TDAZoSATGetNumeroSessao = std::function<void(int32_t& NumeroSessao)>;
using TDAZoSATNotifyEvent = std::function<void()>;
// May answer a command in the driver's place: an answer left empty goes to the driver.
using TDAZoSATDadosRetorno = std::function<void(const std::string& ADados, std::string& ARetorno)>;
using TDAZoSATRetorno = std::function<void(std::string& ARetorno)>;
using TDAZoSATMensagemSEFAZ = std::function<void(int32_t ACod, const std::string& AMensagem)>;
using TDAZoSATCalcPath = std::function<void(std::string& APath, const std::string& ACNPJ, platform::TDateTime AData)>;

class TDAZoSAT : public platform::TDAZoComponent {
public:
    explicit TDAZoSAT(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoSAT() override;

    // --- Settings ---
    // The mail component of EnviarEmail; emptied when it is destroyed.
    platform::TDAZoMail* MAIL() const { return FMAIL.Get(); }
    void SetMAIL(platform::TDAZoMail* AValue) { FMAIL.Set(AValue); }
    // The integrator of the MF-e model; emptied when it is destroyed.
    nfecomp::TDAZoIntegrador* Integrador() const { return FIntegrador.Get(); }
    void SetIntegrador(nfecomp::TDAZoIntegrador* AValue) { FIntegrador.Set(AValue); }
    // Changing it replaces the driver; refused while initialised, and for the
    // MF-e without an integrator.
    TDAZoSATModelo Modelo() const { return FModelo; }
    void SetModelo(TDAZoSATModelo AValue);
    // The receipt printer, linked both ways: setting it sets the printer's
    // DAZoSAT to this component and unlinks a printer it replaces; emptied
    // when the printer is destroyed.
    TDAZoSATExtratoClass* Extrato() const { return FExtrato.Get(); }
    void SetExtrato(TDAZoSATExtratoClass* AValue);
    // The device library. Stored trimmed; a value naming no file (empty, or
    // ending in a separator) gets "SAT.DLL" after a separator.
    const std::string& NomeDLL() const { return FNomeDLL; }
    void SetNomeDLL(const std::string& AValue);
    bool ValidarNumeroSessaoResposta = false;
    int32_t NumeroTentativasValidarSessao = 1;
    // Log file; no file log when empty. Its folder is never created.
    std::string ArqLOG;
    TDAZoSATConfig& Config() { return FConfig; }
    TDAZoSATConfigArquivos& ConfigArquivos() { return FConfigArquivos; }
    TRede& Rede() { return FRede; }

    // --- Events ---
    // Every log line; a handler that sets Tratado keeps it out of ArqLOG.
    nfecomp::TDAZoGravarLog OnGravarLog;
    TDAZoSATGetChave OnGetcodigoDeAtivacao;
    TDAZoSATGetChave OnGetsignAC;
    // May replace each drawn session number.
    TDAZoSATGetNumeroSessao OnGetNumeroSessao;
    // The busy flag changed.
    TDAZoSATNotifyEvent OnAguardandoRespostaChange;
    TDAZoSATDadosRetorno OnEnviarDadosVenda;
    TDAZoSATDadosRetorno OnCancelarUltimaVenda;
    TDAZoSATDadosRetorno OnConsultarNumeroSessao;
    TDAZoSATRetorno OnConsultaStatusOperacional;
    TDAZoSATRetorno OnExtrairLogs;
    TDAZoSATRetorno OnConsultarSAT;
    TDAZoSATRetorno OnConsultarUltimaSessaoFiscal;
    // The tax authority's code and message carried in an answer.
    TDAZoSATMensagemSEFAZ OnMensagemSEFAZ;
    // May change every computed document folder.
    TDAZoSATCalcPath OnCalcPath;

    // --- State ---
    TDAZoSATClass& SAT() { return *FSAT; }
    // The signing, validation and transport facade of the component.
    nfecomp::TDFeSSL& SSL() { return FSSL; }
    bool Inicializado() const { return FInicializado; }
    void SetInicializado(bool AValue);
    std::string ModeloStr() const { return FSAT->ModeloStr(); }
    // The session of the current or last command.
    int32_t numeroSessao() const { return FnumeroSessao; }
    // Asked of their events each time; empty without a handler.
    std::string codigoDeAtivacao() const;
    std::string signAC() const;
    // The last answer, as program text.
    const std::string& RespostaComando() const { return FRespostaComando; }
    // A command is waiting for the device.
    bool AguardandoResposta() const { return FAguardandoResposta; }
    TCFe& CFe() { return FCFe; }
    TCFeCanc& CFeCanc() { return FCFeCanc; }
    TLoteCFeCollection& LoteCFe() { return FLoteCFe; }
    canc::TLoteCFeCancCollection& LoteCFeCanc() { return FLoteCFeCanc; }
    TDAZoSATStatus& Status() { return FStatus; }
    TDAZoSATResposta& Resposta() { return FResposta; }
    const std::string& PrefixoCFe() const { return FPrefixoCFe; }
    // The model name used in folders: PrefixoCFe.
    std::string GetNomeModeloCFe() const { return FPrefixoCFe; }

    // --- Lifecycle ---
    // Binds the driver ("Modelo de SAT não definido" without a model); when no
    // layout version is configured, asks the device for it.
    void Inicializar();
    // Releases the driver and clears Status, Resposta and Rede.
    void DesInicializar();

    // --- Protocol ---
    void IniciaComando();
    std::string FinalizaComando(const std::string& AResult);
    // A number from 1 to 999998, unless OnGetNumeroSessao gives another.
    int32_t GerarnumeroSessao();
    // To OnGravarLog, then, unless handled, to ArqLOG as
    // "dd/mm/yy hh:nn:ss:zzz - text" with CR LF.
    void DoLog(const std::string& AString);

    // --- Device commands: each returns the answer as program text ---
    // CNPJs go as their digits.
    std::string AssociarAssinatura(const std::string& CNPJvalue, const std::string& assinaturaCNPJs);
    std::string AtivarSAT(int32_t subComando, const std::string& CNPJ, int32_t cUF);
    std::string AtualizarSoftwareSAT();
    std::string BloquearSAT();
    // Cancels the sale in CFe: its cancellation in the reduced form.
    std::string CancelarUltimaVenda();
    // A 7000 answer loads CFeCanc.
    std::string CancelarUltimaVenda(const std::string& chave, const std::string& dadosCancelamento);
    std::string ComunicarCertificadoICPBRASIL(const std::string& certificado);
    // Given data are read into Rede; empty data send Rede.
    std::string ConfigurarInterfaceDeRede(const std::string& dadosConfiguracao = "");
    // A 6000 or 7000 answer loads CFe or CFeCanc.
    std::string ConsultarNumeroSessao(int32_t cNumeroDeSessao);
    // Like ConsultarNumeroSessao, without a session check.
    std::string ConsultarUltimaSessaoFiscal();
    std::string ConsultarSAT();
    // A 10000 answer fills Status and part of Rede.
    std::string ConsultarStatusOperacional();
    std::string DesbloquearSAT();
    // Sends CFe as sale data.
    std::string EnviarDadosVenda();
    // A 6000 answer loads CFe.
    std::string EnviarDadosVenda(const std::string& dadosVenda);
    // The device's log, when the answer (15000) carries it: written to the
    // stream, or the list replaced by its lines, or saved to the file.
    void ExtrairLogs(std::ostream& AStream);
    void ExtrairLogs(std::vector<std::string>& AStringList);
    void ExtrairLogs(const std::filesystem::path& NomeArquivo);
    // A 9000 answer loads CFe.
    std::string TesteFimAFim(const std::string& dadosVenda);
    // An empty code stands for the activation code.
    std::string TrocarCodigoDeAtivacao(const std::string& codigoDeAtivacaoOuEmergencia, int32_t opcao,
                                       const std::string& novoCodigo);

    // --- Answers ---
    void DecodificaRetorno6000();
    void DecodificaRetorno7000();
    // The device's layout version; raises when the device cannot tell it or
    // it is below VersaoLayout (when above 0).
    double VerificarVersaoSAT(double VersaoLayout);

    // --- Documents ---
    // Clears the coupon (CFe when nullptr) and fills it from Config and signAC.
    void InicializaCFe(TCFe* ACFe);
    // CFeCanc becomes the cancellation of CFe.
    void CFe2CFeCanc();
    // The file of CFe: its folder by CalcPath, created when missing, and
    // NomeArquivo or else PrefixoArqCFe + the digits of CFe's ID.
    std::string CalcCFeNomeArq(const std::string& Pasta, const std::string& NomeArquivo, const std::string& Sufixo,
                               const std::string& Extensao);
    // The same for CFeCanc; without an ID the digits of chCanc name it.
    std::string CalcCFeCancNomeArq(const std::string& Pasta, const std::string& NomeArquivo,
                                   const std::string& Sufixo, const std::string& Extensao);
    // The INI form of CFe (fiscal/cfe_sat/ini/CFeIni.h).
    std::string GerarCFeIni() const;

    // Splits a batch file of coupons (the CFe children of its LoteCFe
    // element) or, when it has none, of cancellations (the CFeCanc children
    // of LoteCFeCanc) into LoteCFe or LoteCFeCanc, each piece (a document
    // with what stands before it since the element before, blanks left out)
    // read as it stands; a batch or a document without its end tag gives
    // none. With AGravarXml each piece is also written, byte for byte, to the
    // file CalcCFeNomeArq (CalcCFeCancNomeArq) gives for its issuer,
    // date and key; CFe (CFeCanc) is left holding just those. False when the
    // file holds no batch. File and reader errors pass through.
    bool LerLoteCFe(const std::filesystem::path& AFileName, bool AGravarXml = false);
    // Checks sale data against Config.ArqSchema through SSL; msgErro takes the
    // validator's complaint.
    bool ValidarDadosVenda(const std::string& dadosVenda, std::string& msgErro);
    // Hand CFe (and CFeCanc) to the printer, which takes them from here.
    void ImprimirExtrato();
    void ImprimirExtratoResumido();
    void ImprimirExtratoCancelamento();
    // Mails through MAIL: the recipient, subject, sMensagem as the HTML body
    // and without its tags as the plain one, StreamCFe (when given) attached
    // as NomeArq, the files of Anexos, the copies in sCC. Mail errors pass
    // through.
    void EnviarEmail(const std::string& sPara, const std::string& sAssunto, const std::string& NomeArq,
                     const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                     const std::vector<std::string>& Anexos, std::istream* StreamCFe);
    // The same with CFe's XML (generated when it has none) as
    // "AD" + its ID + ".xml".
    void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                     const std::vector<std::string>& sMensagem = {}, const std::vector<std::string>& sCC = {},
                     const std::vector<std::string>& Anexos = {});

protected:
    void Notification(platform::TDAZoComponent* AComponent) override;

private:
    friend class TDAZoSATMFe_integrador_XML;

    // Runs a command: IniciaComando, what must follow it before the device
    // is called, the answer, FinalizaComando.
    template <class Preparar, class Obter>
    std::string Executar(const std::string& Comando, const std::string& ComandoLog, Preparar preparar, Obter obter);
    template <class Obter>
    std::string Executar(const std::string& Comando, const std::string& ComandoLog, Obter obter);
    void MudarAguardandoResposta(bool AValue);
    // The answer field holding a document, checked to be there.
    const std::string& CampoDoRetorno(size_t indice) const;
    void DecodificaStatus();
    // With SalvarEnvio, saves sale data sent under PrefixoArqCFe, the moment
    // and the session, followed by Sufixo.
    void SalvarEnviado(const std::string& dados, const std::string& Sufixo, const std::string& log);
    // CalcCFeCancNomeArq, naming a cancellation without keys after chaveReserva.
    std::string NomeCFeCanc(const std::string& Pasta, const std::string& NomeArquivo, const std::string& Sufixo,
                            const std::string& Extensao, const std::string& chaveReserva);
    // Writes the text as it is, replacing the file, after logging log + the file.
    void Salvar(const std::string& arquivo, const std::string& texto, const std::string& log);

    platform::ComponentLink<nfecomp::TDAZoIntegrador> FIntegrador{*this};
    platform::ComponentLink<platform::TDAZoMail> FMAIL{*this};
    platform::ComponentLink<TDAZoSATExtratoClass> FExtrato{*this};
    TDAZoSATModelo FModelo = TDAZoSATModelo::satNenhum;
    std::string FNomeDLL;

    TDAZoSATConfig FConfig{*this};
    TDAZoSATConfigArquivos FConfigArquivos{*this};
    nfecomp::TDFeSSL FSSL;
    TRede FRede;
    TCFe FCFe;
    TCFeCanc FCFeCanc;
    TDAZoSATResposta FResposta;
    TDAZoSATStatus FStatus;
    std::unique_ptr<TDAZoSATClass> FSAT;
    TLoteCFeCollection FLoteCFe;
    canc::TLoteCFeCancCollection FLoteCFeCanc;

    bool FInicializado = false;
    bool FAguardandoResposta = false;
    int32_t FnumeroSessao = 0;
    std::string FRespostaComando;
    std::string FPrefixoCFe = "CFe";
    // Name of the running command, for the errors of its answer.
    std::string FComando;
    std::string FComandoLog;
    int32_t FErrosSessaoCount = 0;
    // 0: the session sent; above 0: a session being recovered; -1: no check.
    int32_t FSessaoAVerificar = 0;
};

}  // namespace quorlen::sat
