/*
 * Holds what the batch services share: choosing version, layout and address for a set of notes,
 * and writing a returned protocol into the note it belongs to. IniciarServico fixes FVersaoDF,
 * which DefinirURL needs to pick the layout and look up the service. After a reply, derived
 * classes find the note with NotaDoProtocolo and pass it to AplicarProtocolo. The first note
 * speaks for the whole set; the configuration does so when the set is empty.
 */
#include "fiscal/nfe_component/webservices/NFeServicoLote.h"

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using nfe::TpcnVersaoDF;

TNFeServicoLote::TNFeServicoLote(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais, nfe::TLayOut LayAutorizacao,
                                 nfe::TLayOut LayRecepcao)
    : TNFeWebService(AOwner),
      FNotasFiscais(ANotasFiscais),
      FLayAutorizacao(LayAutorizacao),
      FLayRecepcao(LayRecepcao) {}

void TNFeServicoLote::IniciarServico() {
    bool ok = false;
    FVersaoDF = FNotasFiscais.Count() > 0 ? nfe::NumeroParaVersaoDF(ok, FNotasFiscais.Items(0).NFe().infNFe.Versao)
                                          : FPConfiguracoesNFe->Geral().VersaoDF;
    TNFeWebService::IniciarServico();
    // From 4.00 on, the envelope carries no header element; below that, the saved one is used.
    HeaderElement = FVersaoDF < TpcnVersaoDF::ve400 ? FOldHeaderElement : std::string();
}

void TNFeServicoLote::DefinirURL() {
    const TConfiguracoesNFe& conf = *FPConfiguracoesNFe;
    FTpAmb = conf.WebServices().Ambiente;
    if (FNotasFiscais.Count() == 0) {
        FModeloDF = conf.Geral().ModeloDF();
        FcUF = conf.WebServices().UFCodigo();
    } else {
        const nfe::TIde& ide = FNotasFiscais.Items(0).NFe().Ide;
        bool ok = false;
        FModeloDF = nfe::TextoParaModeloDF(ok, std::to_string(ide.modelo));
        FcUF = ide.cUF;
        // Stops the call before any address is looked up, so a document made for one environment
        // is not sent to the other.
        if (ide.tpAmb != FTpAmb)
            throw EDAZoNFeException(
                "Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                "(Configuracoes.WebServices.Ambiente)");
    }
    Layout = TDAZoNFe::EhAutorizacao(FVersaoDF, FModeloDF, FcUF) ? FLayAutorizacao : FLayRecepcao;

    std::string uf = common::CodigoUFParaUF(FcUF);
    // In these two contingency modes the address comes from the SVC entry instead of the state's.
    // FcUF keeps the state, and the layout was already chosen with it.
    if (conf.Geral().FormaEmissao == common::TpcnTipoEmissao::teSVCAN) uf = "SVC-AN";
    if (conf.Geral().FormaEmissao == common::TpcnTipoEmissao::teSVCRS) uf = "SVC-RS";
    double versao = nfe::VersaoDFParaNumero(FVersaoDF);
    // Emptied so that names of an earlier call cannot stay behind: services that fill only empty
    // names would otherwise reuse them.
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    FPDAZoNFe->LerServicoDeParams(nfe::ModeloDFParaSigla(FModeloDF), uf, FTpAmb, nfe::LayOutParaServico(Layout), versao,
                                  URL, Servico, SoapAction);
    // Taken from versao after the lookup and used later in the messages and in the nfeProc.
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versao);
}

// Compares digits only, so "NFe3524" finds the note whose NumID is "3524". The pointer refers to
// the note inside the set, which keeps owning it; nullptr means that no note matched.
NotaFiscal* TNFeServicoLote::NotaDaChave(const std::string& AChave) const {
    const std::string digitos = platform::OnlyNumber(AChave);
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        NotaFiscal& nota = FNotasFiscais.Items(i);
        if (nota.NumID() == digitos) return &nota;
    }
    return nullptr;
}

// Motivo is written only on failure, so a caller can pass its own message and keep it when the
// note is found.
NotaFiscal* TNFeServicoLote::NotaDoProtocolo(const std::string& AChave, std::string& Motivo) const {
    NotaFiscal* nota = NotaDaChave(AChave);
    if (nota == nullptr)
        Motivo = "O protocolo de autorização (protNFe) da chave \"" + AChave +
                 "\" não é de nenhuma nota do lote: não foi aplicado";
    return nota;
}

void TNFeServicoLote::AplicarProtocolo(NotaFiscal& Nota, const nfe::TCamposProtocolo& Protocolo,
                                       const std::string& XML_prot) {
    // Checked before the first assignment, so a mismatch leaves the note's protocol data as it
    // was. A protocol without a digest skips the check.
    if (FPConfiguracoesNFe->Geral().ValidarDigest && !Protocolo.digVal.empty() &&
        Nota.NFe().signature.DigestValue != Protocolo.digVal)
        throw EDAZoNFeException("DigestValue do documento " + Nota.NumID() + " não confere.");

    nfe::TProcNFe& proc = Nota.NFe().procNFe;
    proc.tpAmb = Protocolo.tpAmb;
    proc.verAplic = Protocolo.verAplic;
    proc.chNFe = Protocolo.chave;
    proc.dhRecbto = Protocolo.dhRecbto;
    proc.FusoDhRecbto = Protocolo.fusoRecbto;
    proc.nProt = Protocolo.nProt;
    proc.digVal = Protocolo.digVal;
    proc.cStat = Protocolo.cStat;
    proc.xMotivo = Protocolo.xMotivo;
    proc.cMsg = Protocolo.cMsg;
    proc.xMsg = Protocolo.xMsg;
    proc.XML_prot = XML_prot;
    // A rejected note keeps the code and reason just stored but gets no nfeProc and no file here.
    if (!TDAZoNFe::CstatProcessado(Protocolo.cStat)) return;

    GerarNFeProc(Nota, Nota.XMLAssinado(), XML_prot, VersaoServico);

    const TArquivosConfNFe& arquivos = FPConfiguracoesNFe->Arquivos();
    // With Salvar on, the note is written if SalvarApenasNFeProcessadas is off or if the note
    // counts as processed. GerarNFeProc runs first so that its result is in place.
    if (arquivos.Salvar && (!arquivos.SalvarApenasNFeProcessadas || Nota.Processada())) Nota.GravarXMLAtualizado();
}

}  // namespace quorlen::nfecomp
