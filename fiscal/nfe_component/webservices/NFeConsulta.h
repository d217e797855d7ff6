#pragma once
// TNFeConsulta: asks the tax authority where one NF-e or NFC-e stands, by its
// access key (consSitNFe / retConsSitNFe). The call goes to the key's own
// state and model, or to the contingency service in use. Beyond reporting the
// answer it brings the matching document of the set up to date: an
// authorised (or, when so configured, cancelled) document gets its protocol
// and becomes an nfeProc, which is saved with Arquivos.Salvar, together with
// a document-with-events file and, with ExtrairEventos, one file per event.
//
//   TNFeConsulta& consulta = nfe.WebServices().Consulta();
//   consulta.SetNFeChave(chave);
//   if (consulta.Executar()) consulta.Protocolo;
#include <memory>
#include <string>

#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TNotasFiscais;
class NotaFiscal;

class TNFeConsulta : public TNFeWebService {
public:
    TNFeConsulta(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeConsulta() override;

    std::string ClassName() const override { return "TNFeConsulta"; }
    // The reply's fields and objects go; the key and ExtrairEventos stay.
    void Clear() override;

    // The key's 44 digits.
    const std::string& NFeChave() const { return FNFeChave; }
    // Keeps the digits of AValue (dots and blanks typed between the groups
    // go). A value equal to the current key changes nothing; one that is no
    // valid access key raises EDAZoNFeException "Chave "…" inválida." and
    // leaves the key as it was.
    void SetNFeChave(const std::string& AValue);

    bool ExtrairEventos = false;
    // The authorisation's protocol, or the cancellation's when the document
    // is cancelled (the last cancellation event of the reply wins).
    std::string Protocolo;
    platform::TDateTime DhRecbto = 0;
    // Its UTC offset: the reply's own, else the configured zone's.
    std::string FusoDhRecbto;
    std::string XMotivo;
    std::string versao;
    // Before the call the environment and state asked for; after it the
    // reply's.
    common::TpcnTipoAmbiente TpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    int cUF = 0;
    // The reply's protNFe element as it came.
    std::string XMLprotNFe;
    // The document with its events (NFeDFe) when the reply carries events.
    std::string RetNFeDFe;

    nfe::TProcNFe& protNFe() { return *FprotNFe; }
    TRetCancNFe& retCancNFe() { return *FretCancNFe; }
    TRetEventoNFeCollection& procEventoNFe() { return *FprocEventoNFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarCodigoUFSoap() override;
    std::string GerarPrefixoArquivo() override;

private:
    // Copies the reply's header, protocol, cancellation and events, and
    // picks the protocol that stands for the document.
    void CopiarResposta(const TRetConsSitNFe& retorno);
    void CopiarEventos(const TRetEventoNFeCollection& eventos);
    // Attaches the reply to the document; true when it was brought up to date.
    bool AtualizarNota(NotaFiscal& nota, const TRetConsSitNFe& retorno);
    // The reply's procEventoNFe elements as they stand; "" without events.
    std::string TextoDosEventos() const;
    void MontarRetNFeDFe(const NotaFiscal& nota, const std::string& eventos);
    // One file per event in the events folder, named after the event's Id.
    void SalvarEventos(const std::string& eventos);

    TNotasFiscais& FNotasFiscais;
    std::string FNFeChave;
    std::unique_ptr<nfe::TProcNFe> FprotNFe;
    std::unique_ptr<TRetCancNFe> FretCancNFe;
    std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

}  // namespace quorlen::nfecomp
