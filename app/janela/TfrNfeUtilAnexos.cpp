// The attach buttons of the NF-e and NFC-e pages: the file is loaded into the
// window's NF-e component, and the store side attaches its first document or
// event to the grid's current row.
#include <QPushButton>
#include <QTextEdit>

#include "app/janela/LogEmLote.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/AnexoNFCe.h"
#include "app/loja/Dialogs.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/nfe_component/configuracao/GeralConfNFe.h"
#include "fiscal/nfe_component/configuracao/RespTecConf.h"
#include "fiscal/nfe_component/configuracao/WebServicesConf.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/Text.h"

namespace quorlen::app {

// Sets the start values only. ConfigurarBaixarXML later changes several of them on this same
// component, among them the QR code version, the signing library and the UF, so an attach made
// after a download runs under the download's settings.
void TfrNfeUtil::ConfigurarDAZoNFe() {
    nfecomp::TGeralConfNFe& geral = DAZoNFe.Configuracoes().Geral();
    geral.SetSSLLib(nfecomp::TSSLLib::libCustom);
    // The system's certificate store, so that the certificate picker lists
    // the A1 certificates of the user's database and those of the tokens.
    geral.SetSSLCryptLib(nfecomp::TSSLCryptLib::cryWinCrypt);
    geral.SetSSLHttpLib(nfecomp::TSSLHttpLib::httpIndy);
    // Loading and attaching a file needs no signature here; the download by key selects xsLibXml2
    // itself before it calls Assinar.
    geral.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsNone);
    geral.SetFormatoAlerta("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    geral.ValidarDigest = false;
    geral.VersaoQRCode = nfe::TpcnVersaoQrCode::veqr000;
    nfecomp::TWebServicesConf& webServices = DAZoNFe.Configuracoes().WebServices();
    webServices.SetUF("SP");
    webServices.AguardarConsultaRet = 0;
    webServices.QuebradeLinha = "|";
    DAZoNFe.Configuracoes().RespTec().IdCSRT = 0;
    // The lambda holds this window, which owns the component as a member, so the two go together.
    DAZoNFe.OnGerarLog = [this](const std::string& linha, bool& tratado) { DAZoNFeGerarLog(linha, tratado); };
}

// Call it once the pages are built: the button pointers are null until then.
void TfrNfeUtil::LigarAnexos() {
    Ligar(btNFE_AnexarXML, &TfrNfeUtil::btNFE_AnexarXMLClick);
    Ligar(btNFE_AnexarXML_Cancelamento, &TfrNfeUtil::btNFE_AnexarXML_CancelamentoClick);
    Ligar(btNFE_AnexarXML_CartaCorrecao, &TfrNfeUtil::btNFE_AnexarXML_CartaCorrecaoClick);
    Ligar(btNFC_AnexarXML, &TfrNfeUtil::btNFC_AnexarXMLClick);
    Ligar(btNFC_AnexarXML_Cancelamento, &TfrNfeUtil::btNFC_AnexarXML_CancelamentoClick);
}

// Built anew for each attach, the CF-e one included. Its callbacks capture this window, so a
// context must not outlive it.
TContextoAnexo TfrNfeUtil::ContextoAnexo() {
    TContextoAnexo contexto{oSQL, oUpdate, dialogs_, [this](const std::string& script) {
                                // Clearing first leaves the panel with the latest script alone.
                                logPainel_->Limpar();
                                logPainel_->Acrescentar(script);
                            }};
    // Going through the window's method, rather than formatting the error alone, lets a lost
    // session also update the connection label.
    contexto.MensagemFalha = [this](const std::exception& erro) { return MensagemFalha(erro); };
    return contexto;
}

bool TfrNfeUtil::AnexarXMLNFe(int tipo, nfecomp::TDAZoNFe& componente, const std::string& arquivo,
                              const TNotaAnexo& nota, std::string& mensagem, std::string& script) {
    TContextoAnexo contexto = ContextoAnexo();
    // The app:: prefix is needed: inside this method the bare name finds the member, not the store
    // function. The results come back in mensagem and script.
    return app::AnexarXMLNFe(tipo, DocumentosDoComponente(componente), arquivo, nota, contexto, mensagem, script);
}

bool TfrNfeUtil::AnexarXMLNFCe(int tipo, platform::DbQuery& query, nfecomp::TDAZoNFe& componente,
                               const std::string& arquivo, std::string& mensagem, std::string& script,
                               bool interativo) {
    TContextoAnexo contexto = ContextoAnexo();
    return app::AnexarXMLNFCe(tipo, query, DocumentosDoComponente(componente), arquivo, contexto, mensagem, script,
                              interativo);
}

// An empty result stops the calling handler without further words. The connection is tested before
// the dialog opens, so nobody picks a file that could not be attached.
std::optional<std::string> TfrNfeUtil::EscolherXML() {
    if (!cncDV.Connected()) {
        dialogs_.ShowMessage("O banco de dados ainda não foi conectado !");
        return std::nullopt;
    }
    return dialogs_.OpenFile(PastaExe, "*.xml");
}

void TfrNfeUtil::CarregarNFe(const std::string& arquivo) {
    nfecomp::TNotasFiscais& notas = DAZoNFe.NotasFiscais();
    // The attach takes the component's first document, so a note left from an earlier load must
    // not stay in front of the new one.
    notas.Clear();
    notas.LoadFromFile(arquivo, false);
}

void TfrNfeUtil::CarregarEvento(const std::string& arquivo) {
    // Emptied for the same reason as the notes: the attach reads the first event.
    DAZoNFe.EventoNFe().Evento.Clear();
    DAZoNFe.EventoNFe().LerXML(arquivo);
}

void TfrNfeUtil::btNFE_AnexarXMLClick() {
    const std::optional<std::string> arquivo = EscolherXML();
    if (!arquivo) return;
    CarregarNFe(*arquivo);
    nfecomp::TNotasFiscais& notas = DAZoNFe.NotasFiscais();
    // A denied document was stored with its quotes escaped: read it again as
    // it was issued.
    for (int i = 0; i < notas.Count(); ++i) {
        // A reference, so SetXML changes the note inside the component, which is what the attach
        // below reads; the loop therefore has to run before it.
        nfecomp::NotaFiscal& nota = notas.Items(i);
        if (UsoDenegado(nota.NFe().procNFe.cStat)) nota.SetXML(TrocarAspasXML(nota.XMLOriginal(), kLerXML));
    }
    std::string mensagem;
    // The target is the row of qryNFE that is current after the file was chosen and loaded.
    // ScriptAnexo keeps the script in the window after the handler ends.
    AnexarXMLNFe(kAnexoAutorizacao, DAZoNFe, *arquivo, NotaDaLinha(qryNFE), mensagem, ScriptAnexo);
}

// Cancellation and correction letter differ only in tipo. An exception while loading leaves before
// the attach, and Proteger turns it into a message box.
void TfrNfeUtil::AnexarEventoNFe(int tipo) {
    const std::optional<std::string> arquivo = EscolherXML();
    if (!arquivo) return;
    CarregarEvento(*arquivo);
    std::string mensagem;
    AnexarXMLNFe(tipo, DAZoNFe, *arquivo, NotaDaLinha(qryNFE), mensagem, ScriptAnexo);
}

void TfrNfeUtil::btNFE_AnexarXML_CancelamentoClick() { AnexarEventoNFe(kAnexoCancelamento); }

void TfrNfeUtil::btNFE_AnexarXML_CartaCorrecaoClick() { AnexarEventoNFe(kAnexoCartaCorrecao); }

void TfrNfeUtil::btNFC_AnexarXMLClick() {
    const std::optional<std::string> arquivo = EscolherXML();
    if (!arquivo) return;
    CarregarNFe(*arquivo);
    std::string mensagem;
    // Unlike the NF-e attach, this one hands over the query itself and its current row is the
    // target; the final true asks for the interactive mode.
    AnexarXMLNFCe(kAnexoAutorizacao, qryNFC, DAZoNFe, *arquivo, mensagem, ScriptAnexo, true);
}

void TfrNfeUtil::btNFC_AnexarXML_CancelamentoClick() {
    const std::optional<std::string> arquivo = EscolherXML();
    if (!arquivo) return;
    CarregarEvento(*arquivo);
    std::string mensagem;
    AnexarXMLNFCe(kAnexoCancelamento, qryNFC, DAZoNFe, *arquivo, mensagem, ScriptAnexo, true);
}

}  // namespace quorlen::app
