#pragma once
// TDAZoNFe: the NF-e and NFC-e component. On the component base it builds the
// NF-e configuration, the document set it loads, generates, signs, checks and
// saves, the correction letter and the event batch, and the rules of the
// NF-e: what a status code means, which schema checks what, the contingency
// key and the QR code of an NFC-e.
//
//   TDAZoNFe nfe;
//   nfe.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
//   nfe.NotasFiscais().LoadFromFile("nota.xml");
//   nfe.NotasFiscais().Items(0).Assinar();
#include <cstdint>
#include <istream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/componente/CartaCorrecao.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"
#include "fiscal/nfe_component/relatorios/DAZoDFeDANFeReport.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TWebServices;

class TDAZoNFe : public TDAZoDFe {
public:
    explicit TDAZoNFe(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoNFe() override;

    TConfiguracoesNFe& Configuracoes() const { return static_cast<TConfiguracoesNFe&>(TDAZoDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return FNotasFiscais; }
    TCartaCorrecao& CartaCorrecao() { return FCartaCorrecao; }
    // The event batch that the event service sends.
    nfe::TEventoNFe& EventoNFe() { return FEventoNFe; }
    // The tax authority's services.
    TWebServices& WebServices() { return *FWebServices; }

    // Where the component stands: the web services set it around each
    // exchange, EnviarEmail around the mail. A change calls OnStatusChange.
    nfe::TStatusDAZoNFe Status() const { return FStatus; }
    void SetStatus(nfe::TStatusDAZoNFe stNewStatus);

    // The base's mail with the status stNFeEmail while it runs, stIdle after
    // it in every case.
    void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                     const std::vector<std::string>& sMensagem = {}, const std::vector<std::string>& sCC = {},
                     const std::vector<std::string>& Anexos = {}, std::istream* StreamNFe = nullptr,
                     const std::string& NomeArq = "", const std::vector<std::string>& sReplyTo = {},
                     const std::vector<std::string>& sBCC = {}) override;

    // "NFe" or "NFCe", after Geral.ModeloDF.
    std::string GetNomeModeloDFe() const override;
    // The NF-e namespace of the national standard.
    std::string GetNameSpaceURI() const override;

    // Authorised: 100 and 150 (authorised out of time).
    static bool CstatConfirmada(int AValue);
    static bool CstatProcessado(int AValue);
    // Cancelled: 101, 151 and the event codes 135 and 155.
    static bool CstatCancelada(int AValue);
    // Layouts 3.10 and 4.00 go through the authorisation service, older ones
    // through the reception service; so does an NFC-e of 3.10 in state 13.
    static bool EhAutorizacao(nfe::TpcnVersaoDF AVersao, nfe::TpcnModeloDF AModelo, int AUFCodigo);
    // The schema of a document text by its marker: infNFe, infCanc, infInut,
    // or infEvento by its tpEvento; schNfe when it holds none of them.
    static nfe::TSchemaNFe IdentificaSchema(const std::string& AXML);
    // The schema of a service name ("NFeAutorizacao" -> "Nfe"); "" for a name
    // that is no layout's or a layout without schema.
    std::string ObterSchemaDoServico(const std::string& NomeServico) const override;
    // The full path of the layout's schema file at that version, else at the
    // highest lower one (LocalizarSchema); "" for a layout without schema.
    std::string GerarNomeArqSchema(nfe::TLayOut ALayOut, double VersaoServico);
    // Arquivos.PathSchemas + "e<event code>" (+ the model's name for EPEC) +
    // "_v" + the version "0.00" + ".xsd"; "" for version 0.
    std::string GerarNomeArqSchemaEvento(nfe::TSchemaNFe ASchemaEventoNFe, double VersaoServico) const;

    // The version ("4.00") the service table offers for the layout, in the
    // configured state (also in contingency), environment and layout version.
    using TDAZoDFe::LerVersaoDeParams;
    std::string LerVersaoDeParams(nfe::TLayOut LayOutServico);
    // The layout's address, namespace and action; Versao comes back as the
    // version found, asked for at the configured layout version. The state
    // part is the configured state, or "SVC-AN" / "SVC-RS" when the emission
    // is in that contingency.
    using TDAZoDFe::LerServicoDeParams;
    void LerServicoDeParams(nfe::TLayOut LayOutServico, double& Versao, std::string& URL, std::string& Servico,
                            std::string& SoapAction);

    // Layout 4.00 has QR code 1.00 at least; older layouts have version 0.
    static nfe::TpcnVersaoQrCode AjustarVersaoQRCode(nfe::TpcnVersaoQrCode AVersaoQRCode, nfe::TpcnVersaoDF AVersaoXML);
    // The state's NFC-e consultation page for the QR version that layout
    // Versao (4 for 4.00) takes.
    std::string GetURLConsultaNFCe(int CUF, common::TpcnTipoAmbiente TipoAmbiente, double Versao);
    // The QR code of an NFC-e (Geral.CSC and Geral.IdCSC, the QR version that
    // layout Versao takes). The emission is written as the document writes
    // dhEmi: with FusoHorario ("-04:00") when given, else with the offset of the
    // configured time zone (WebServices.TimeZoneConf). Raises EDAZoNFeException
    // when Geral.CSC is empty.
    std::string GetURLQRCode(int CUF, common::TpcnTipoAmbiente TipoAmbiente, const std::string& AChaveNFe,
                             const std::string& Destinatario, platform::TDateTime DataHoraEmissao,
                             platform::Currency ValorTotalNF, platform::Currency ValorTotalICMS,
                             const std::string& DigestValue, double Versao, const std::string& FusoHorario = "");

    // The operations on the tax authority. A refusal goes through
    // GerarException: it raises, or, when the log handler flags it as
    // handled, the operation stops there and returns false. A failed service
    // raises its Msg the same way.
    //
    // Signs and validates every document of the set, then sends it as batch
    // ALote (TWebServices::Envia): true when it went through. An empty set and
    // one of more than 50 documents are refused before anything is signed; a
    // refusal that the log handler takes as handled gives false. With Imprimir
    // and a linked DANFE report, the confirmed documents are printed.
    bool Enviar(const std::string& ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    bool Enviar(int64_t ALote, bool Imprimir = true, bool Sincrono = false, bool Zipado = false);
    // Sends EventoNFe's events (1 to 20) as batch idLote through
    // WebServices.EnvEvento. With documents loaded, each event is completed
    // from the document of its key (the first document for an event without
    // key): the author's CNPJ, the key, and a cancellation's protocol (the
    // document's, else the one a consultation of the key gives).
    bool EnviarEvento(int64_t idLote);
    // Cancels every loaded document, one batch each: its key is consulted
    // (the consultation gives the protocol), the event batch is replaced by
    // its cancellation with AJustificativa and sent as ALote. A failed send
    // raises the reply's reason, or its own message when the reply has none.
    bool Cancelamento(const std::string& AJustificativa, int64_t ALote = 0);
    // Replaces EventoNFe's events by the correction letters of
    // CartaCorrecao.CCe and sends them.
    bool EnviarCartaCorrecao(int64_t idLote);
    // Asks the national distribution service for the documents of ACNPJCPF:
    // from AultNSU on, the one ANSU, or the one key AchNFe (the first given
    // of ANSU, AchNFe, AultNSU).
    bool DistribuicaoDFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU,
                         const std::string& ANSU, const std::string& AchNFe);
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AultNSU);
    bool DistribuicaoDFePorNSU(int AcUFAutor, const std::string& ACNPJCPF, const std::string& ANSU);
    bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const std::string& ACNPJCPF, const std::string& AchNFe);
    // Voids the numbers ANumInicial to ANumFinal of the series of the
    // configured model (WebServices.Inutiliza); false when the log handler
    // took the failure as handled.
    bool Inutilizar(const std::string& ACNPJ, const std::string& AJustificativa, int AAno, int ASerie, int ANumInicial,
                    int ANumFinal);
    // Asks for, creates or revokes an NFC-e security code
    // (WebServices.AdministrarCSCNFCe); a failure raises the service's Msg
    // through GerarException: false when the log handler took it as handled.
    bool AdministrarCSC(const std::string& ARaizCNPJ, nfe::TpcnIndOperacao AIndOP, int AIdCSC,
                        const std::string& ACodigoCSC);


    // The 36-digit key of a note printed in contingency.
    static std::string GerarChaveContingencia(const nfe::TNFe& FNFe);

    // Consults the key (the document set emptied first) or, without a key,
    // every document of the set in order, with ExtrairEventos as given;
    // the outcome is read from WebServices().Consulta(). A failed call
    // raises through GerarException, and so does an empty set without key
    // (true when a log handler took that refusal).
    bool Consultar(const std::string& AChave = "", bool AExtrairEventos = false);

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    // GerarException, then false: a refusal that the log handler flags as
    // handled stops the operation.
    bool Recusar(const std::string& Msg);
    // The loaded document of that key (digits); none when there is none.
    NotaFiscal* NotaDaChave(const std::string& Chave);
    // Consults the key through WebServices.Consulta; a failed consultation
    // raises its Msg (false when handled).
    bool ConsultarChave(const std::string& Chave);

    nfe::TStatusDAZoNFe FStatus = nfe::TStatusDAZoNFe::stIdle;
    TNotasFiscais FNotasFiscais{*this};
    TCartaCorrecao FCartaCorrecao;
    nfe::TEventoNFe FEventoNFe;
    // Declared last: the services refer to the set and the event batch.
    std::unique_ptr<TWebServices> FWebServices;

    // Printing: the linked report and what reaches it.
public:
    // The report that prints the documents, linked both ways (see
    // TDAZoDFeDANFeReport::SetDAZoNFe); not owned.
    TDAZoDFeDANFeReport* DANFE() const { return FDANFE.Get(); }
    void SetDANFE(TDAZoDFeDANFeReport* AValue);
    // Writes the event batch (generated first) into the emptied stream; true.
    bool GravarStream(std::stringstream& AStream);
    // Mails the event batch as the digits of its first event's Id +
    // "-procEventoNFe.xml", with the files of Anexos and the batch printed to
    // PDF by the report. Without events or without a report it refuses
    // through GerarException; when the log handler takes that as handled, it
    // sends nothing.
    void EnviarEmailEvento(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>& sMensagem = {}, const std::vector<std::string>& sCC = {},
                           const std::vector<std::string>& Anexos = {}, const std::vector<std::string>& sReplyTo = {});
    // The report's event and voiding printouts; without a report, "Componente
    // DANFE não associado." through GerarException.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

protected:
    void Notification(platform::TDAZoComponent* AComponent) override;

private:
    // The report, or null after GerarException refused for want of one.
    TDAZoDFeDANFeReport* DANFEParaImprimir();

    platform::ComponentLink<TDAZoDFeDANFeReport> FDANFE{*this};
};

}  // namespace quorlen::nfecomp
