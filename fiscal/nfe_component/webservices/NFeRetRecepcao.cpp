/*
 * Polls for the result of a batch and, once it is ready, spreads the returned protocols over the
 * notes. Executar repeats the base class query while TratarResposta reports that the batch is
 * still in processing, then hands over to AplicarProtocolos. FcStat carries the state between
 * them: first the batch's code, at the end the code of the first protocol.
 */
#include "fiscal/nfe_component/webservices/NFeRetRecepcao.h"

#include <algorithm>
#include <chrono>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/ScopeExit.h"
#include "platform/Sleep.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

constexpr std::chrono::milliseconds kIntervaloMinimo{1000};

}  // namespace

TNFeRetRecepcao::TNFeRetRecepcao(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
    TNFeRetRecepcao::Clear();
}

// Finds the notes through the keys of the previous reply, so the loop must run before the base
// Clear, while NFeRetorno is still to be read. Notes that are no longer in the set are skipped.
void TNFeRetRecepcao::Clear() {
    for (int i = 0; i < NFeRetorno().ProtDFe().Count(); ++i) {
        NotaFiscal* nota = NotaDaChave(NFeRetorno().ProtDFe().Items(i).chDFe);
        if (nota == nullptr) continue;
        nfe::TProcNFe& proc = nota->NFe().procNFe;
        proc.verAplic.clear();
        proc.chNFe.clear();
        proc.dhRecbto = 0;
        proc.nProt.clear();
        proc.digVal.clear();
        proc.cStat = 0;
        proc.xMotivo.clear();
        proc.cMsg = 0;
        proc.xMsg.clear();
    }
    TNFeConsultaRecibo::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeRetRecepcao;
    Protocolo.clear();
    ChaveNFe.clear();
}

bool TNFeRetRecepcao::Executar() {
    FPDAZoNFe->SetStatus(nfe::TStatusDAZoNFe::stNFeRetRecepcao);
    {
        // The component is idle again before the protocols are applied, and
        // also when a query fails.
        platform::ScopeExit ocioso([this] { FPDAZoNFe->SetStatus(nfe::TStatusDAZoNFe::stIdle); });
        const TWebServicesConf& webServices = FPConfiguracoesNFe->WebServices();
        platform::Sleep(std::chrono::milliseconds(webServices.AguardarConsultaRet));
        // The floor applies to the configured interval: 500 ms becomes 1000, 3000 stays 3000.
        const auto intervalo = std::max(kIntervaloMinimo, std::chrono::milliseconds(webServices.IntervaloTentativas()));
        bool emProcessamento = TNFeConsultaRecibo::Executar();
        // The first query is not counted, so Tentativas = 3 allows up to four requests.
        for (int tentativas = 0; emProcessamento && webServices.Tentativas() > tentativas; ++tentativas) {
            platform::Sleep(intervalo);
            emProcessamento = TNFeConsultaRecibo::Executar();
        }
    }
    // AplicarProtocolos runs only for 104. Any other code, including a 105 left after the last
    // try, gives false without touching the notes.
    return FcStat == 104 && AplicarProtocolos();
}

// True means "ask again", not success; the loop in Executar depends on this sense.
bool TNFeRetRecepcao::TratarResposta() {
    LerResposta();
    return FcStat == 105;
}

void TNFeRetRecepcao::FinalizarServico() {
    FPDAZoNFe->SSL().SetSSLType(FOldSSLType);
    HeaderElement = FOldHeaderElement;
}

// Works in two passes: the first applies the protocols, the second goes over all notes of the set,
// so that notes without a protocol in the reply are reported too.
bool TNFeRetRecepcao::AplicarProtocolos() {
    TProtDFeCollection& protocolos = NFeRetorno().ProtDFe();
    if (protocolos.Count() > 0) {
        Msg = protocolos.Items(0).xMotivo;
        FxMotivo = Msg;
    }
    for (int i = 0; i < protocolos.Count(); ++i) {
        const TProtDFeCollectionItem& prot = protocolos.Items(i);
        std::string motivo;
        NotaFiscal* nota = NotaDoProtocolo(prot.chDFe, motivo);
        if (nota == nullptr) {
            // An unknown key is logged and skipped, so the remaining protocols still reach their
            // notes. A digest mismatch in AplicarProtocolo throws instead and ends the loop.
            FazerLog(motivo, false);
            continue;
        }
        AplicarProtocolo(*nota,
                         {prot.tpAmb, prot.verAplic, prot.chDFe, prot.dhRecbto, prot.nProt, prot.digVal, prot.cStat,
                          prot.xMotivo, prot.cMSg, prot.xMsg, prot.FusoDhRecbto},
                         prot.XMLprotDFe);
    }

    bool algumaConfirmada = false;
    std::string naoConfirmadas;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        const NotaFiscal& nota = FNotasFiscais.Items(i);
        if (nota.Confirmada()) {
            algumaConfirmada = true;
            continue;
        }
        // Note 12 with code 204 gives a line starting "12->204-", followed by its message.
        naoConfirmadas +=
            std::to_string(nota.NFe().Ide.nNF) + "->" + std::to_string(nota.cStat()) + "-" + nota.Msg() + "\r\n";
    }
    if (!naoConfirmadas.empty()) Msg = "Nota(s) não confirmadas:\r\n" + naoConfirmadas;

    if (protocolos.Count() > 0) {
        const TProtDFeCollectionItem& primeiro = protocolos.Items(0);
        ChaveNFe = primeiro.chDFe;
        Protocolo = primeiro.nProt;
        // Replaces the batch's 104, for example by 100, so this must stay after the test in
        // Executar.
        FcStat = primeiro.cStat;
    }
    return algumaConfirmada;
}

std::string TNFeRetRecepcao::GerarMsgLog() {
    return MsgLogCabecalho() + "cMsg: " + std::to_string(NFeRetorno().cMsg) + " \r\nxMsg: " + NFeRetorno().xMsg +
           " \r\n";
}

// Uses the receipt and not the batch number; the two save methods below skip the file when this is
// empty.
std::string TNFeRetRecepcao::GerarPrefixoArquivo() { return platform::OnlyNumber(FRecibo); }

// A receipt without digits names no file.
void TNFeRetRecepcao::SalvarEnvio() {
    if (!GerarPrefixoArquivo().empty()) TNFeConsultaRecibo::SalvarEnvio();
}

void TNFeRetRecepcao::SalvarResposta() {
    if (!GerarPrefixoArquivo().empty()) TNFeConsultaRecibo::SalvarResposta();
}

}  // namespace quorlen::nfecomp
