#pragma once
// NotaFiscal: one NF-e or NFC-e of the component's document set: the document
// model with its own reader and writer, the XML texts it came from or was
// generated, signed and checked as, and the file it belongs to.
//
// Texts are UTF-8 from end to end: XMLOriginal holds the document exactly as
// it was read or generated, under one UTF-8 declaration, so that a signed
// document read from a file still verifies and is written back as it came.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/ini/NFeIni.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

class TDAZoNFe;
class TDAZoDFeDANFeReport;
class TConfiguracoesNFe;
class TNotasFiscais;

class NotaFiscal {
public:
    // The model starts with the set's defaults: an outgoing note paid in cash,
    // issued by "DAZoNFe", both addresses in Brazil, the issuer's number "SEM
    // NUMERO", and the configured model, layout, environment and emission type.
    explicit NotaFiscal(TNotasFiscais& Collection);
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    // The document (a deep copy), its texts and its file name; each item keeps
    // its own reader and writer.
    void Assign(const NotaFiscal& Source);

    nfe::TNFe& NFe() { return FNFe; }
    const nfe::TNFe& NFe() const { return FNFe; }
    nfe::TNFeW& NFeW() { return FNFeW; }
    nfe::TNFeR& NFeR() { return FNFeR; }
    TConfiguracoesNFe& Configuracoes() const;

    // The file the document came from or was last written to.
    const std::string& NomeArq() const { return FNomeArq; }
    void SetNomeArq(const std::string& AValue) { FNomeArq = AValue; }
    // Reads as XMLOriginal; writing reads the text into the model (LerXML).
    const std::string& XML() const { return FXMLOriginal; }
    void SetXML(const std::string& AValue) { LerXML(AValue); }
    // The text under one UTF-8 declaration, its bytes decoded as its mark or
    // declaration says (platform::DecodeXml); XMLAssinado becomes the same
    // text when it holds a signature, else empty. A text set here is not taken
    // to hold the model: the next Assinar generates the document afresh.
    const std::string& XMLOriginal() const { return FXMLOriginal; }
    void SetXMLOriginal(const std::string& AValue);
    // Signs the document first when there is no signed text yet.
    const std::string& XMLAssinado();
    void SetXMLAssinado(const std::string& AValue);

    // From the protocol's status: authorised, processed, cancelled.
    bool Confirmada() const;
    bool Processada() const;
    bool Cancelada() const;
    int cStat() const { return FNFe.procNFe.cStat; }
    const std::string& Msg() const { return FNFe.procNFe.xMotivo; }
    // The digits of infNFe.ID: the 44-digit access key.
    std::string NumID() const;
    // The writer's alert lines of the last generation, each ended by CR LF.
    const std::string& Alertas() const { return FAlertas; }
    // Of the last schema validation or signature check.
    const std::string& ErroValidacao() const { return FErroValidacao; }
    const std::string& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    // Of the last business-rule check.
    const std::string& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }

    // Sets XMLOriginal from the text, then reads the text, without the NF-e
    // namespace declarations, into the model. The reader's failures propagate
    // and leave what was read so far in the model. Always true when it returns.
    bool LerXML(const std::string& AXML);
    // Writes the model with the configuration's writer settings; the text
    // becomes XMLOriginal and is returned, and Alertas holds the alerts. A file
    // name given to the document follows a new key into the same folder.
    std::string GerarXML();
    // As GerarXML, also writing the text layout, which is returned.
    std::string GerarTXT();
    // Checks the certificate against the issuer (unless the facade has an
    // AntesDeAssinar handler) and signs the document: XMLOriginal as it
    // stands while it still holds what the model holds (the text read, or
    // generated with the same writer settings, and the model unchanged since),
    // else the document generated afresh. The signed text becomes XMLAssinado
    // and XMLOriginal, and the signature's values go into the model. An NFC-e
    // then gets its QR code (and, from layout 4.00, its consultation address)
    // in infNFeSupl, put into the signed text between infNFe and the
    // signature, which does not cover it.
    void Assinar();
    // Validates XMLAssinado (XMLOriginal when empty) against the schema of the
    // authorisation layout, or of the reception layout for the layouts that
    // EhAutorizacao leaves out, at the document's version. On failure
    // ErroValidacao ("Falha na validação dos dados da nota: " + nNF + CR LF +
    // Alertas) and ErroValidacaoCompleto (+ CR LF + the validator's message)
    // are set and EDAZoNFeException raised with the second when
    // Geral.ExibirErroSchema, else with the first.
    void Validar();
    // Checks the signature of XMLAssinado (XMLOriginal when empty). On
    // failure ErroValidacao says why; nothing is raised.
    bool VerificarAssinatura();
    // The tax authority's rejection rules, under the component's state,
    // environment, emission type and time-zone setting; ErroRegrasdeNegocios
    // gets their text ("" when none failed). Never raises for the content.
    bool ValidarRegrasdeNegocios();
    // Whether the key in infNFe.ID was composed from the note's own fields.
    bool ChaveConfereComCampos() const;

    // The full name of the document's file: NomeArquivo (NumID + "-nfe.xml"
    // when empty) in its own folder, else in PathArquivo, else in the
    // configured document folder (dated by the emission when
    // Arquivos.EmissaoPathNFe, else by today). Raises EDAZoNFeException "ID
    // Inválido. Impossível Salvar XML" when a name is needed and the document
    // has no key.
    std::string CalcularNomeArquivoCompleto(const std::string& NomeArquivo = "", const std::string& PathArquivo = "");
    // Writes XMLOriginal (generated first when empty) through the component's
    // Gravar to CalcularNomeArquivoCompleto, which becomes NomeArq; the
    // result of Gravar.
    bool GravarXML(const std::string& NomeArquivo = "", const std::string& PathArquivo = "");
    // After the tax authority's answer has changed XMLOriginal: written back
    // to the document's own file when it has one that exists, and under its
    // standard name (CalcularNomeArquivoCompleto) when that is another file.
    // So a document loaded from text ends up as key-nfe.xml in the document
    // folder, one loaded from elsewhere in both places.
    void GravarXMLAtualizado();
    // Writes the text layout (GerarTXT) beside NomeArq
    // (CalcularNomeArquivoCompleto), with the extension ".txt". A failure goes
    // through the component's GerarException: false when handled.
    bool GravarTXT(const std::string& NomeArquivo = "", const std::string& PathArquivo = "");
    // Writes XMLOriginal's bytes (generating it first when empty) into the
    // emptied stream; true.
    bool GravarStream(std::stringstream& AStream);

    // Mails the document as NumID + "-nfe.xml" through the component (status
    // stNFeEmail meanwhile) with the files of Anexos. EDAZoNFeException
    // "Componente DAZoMail não associado" without a mail component. With
    // EnviaPDF and a DANFE report linked, the report's PDF of the document
    // goes too; without a report the mail goes without it.
    void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                     const std::vector<std::string>& sMensagem = {}, bool EnviaPDF = false,
                     const std::vector<std::string>& sCC = {}, const std::vector<std::string>& Anexos = {},
                     const std::vector<std::string>& sReplyTo = {});

    // The component's DANFE report prints the document, on its printer, to
    // its PDF file, or into the emptied stream; true. Without a report,
    // EDAZoNFeException "Componente DA" + the model's name + " não associado.".
    bool Imprimir();
    bool ImprimirPDF();
    bool ImprimirPDF(std::stringstream& AStream);

    // Reads the INI form (a text or the file it names) into the model, then
    // generates the XML; true.
    bool LerArqIni(const std::string& AIniString);
    // The model in the INI form.
    std::string GerarNFeIni() const;

private:
    // What the configuration sets in the writer before a generation.
    struct TAjustesGeracao {
        std::string FormatoAlerta;
        bool RetirarAcentos = false;
        bool RetirarEspacos = false;
        bool IdentarXML = false;
        bool NormatizarMunicipios = false;
        std::string PathArquivoMunicipios;
        bool CamposFatObrigatorios = false;
        nfe::TForcarGeracaoTag ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag::fgtNunca;
        nfe::TForcarGeracaoTag ForcarGerarTagRejeicao906 = nfe::TForcarGeracaoTag::fgtNunca;
        // The text layout's generation leaves these four as they were.
        std::string QuebraLinha;
        platform::TTimeZoneConf TimeZoneConf;
        int IdCSRT = 0;
        std::string CSRT;

        bool operator==(const TAjustesGeracao&) const = default;
    };
    TAjustesGeracao AjustesDaConfiguracao() const;
    // Puts the settings into the writer; the text layout's generation
    // (texto) leaves the last four as they were.
    void AplicarAjustes(const TAjustesGeracao& ajustes, bool texto);

    // GerarXML and GerarTXT: the writer's settings from the configuration,
    // one generation, the texts and the file name that follows the key.
    void Gerar(bool texto);
    // From now on XMLOriginal stands for the model as it is; ajustes are the
    // settings it was generated with, none for a text that was read.
    void XMLDoModelo(std::optional<TAjustesGeracao> ajustes);
    // XMLOriginal still holds what the model holds: read from a text or
    // generated with today's settings, and the model unchanged since.
    bool XMLAindaDoModelo() const;
    // What the INI form reads of the configuration.
    TConfiguracoesNFeIni ConfiguracoesIni() const;
    // XMLAssinado as it stands, never signing.
    const std::string& TextoAssinado() const;
    // The text that Validar and VerificarAssinatura look at: XMLAssinado, else
    // XMLOriginal.
    const std::string& TextoParaConferir() const;
    // Its first NFe element (as the parser sees it: never one inside a comment
    // or CDATA section) under the NF-e namespace; "" without one; the whole
    // text when its markup does not close.
    std::string DocumentoParaConferir() const;
    // The signature's values, read back into the model from the signature
    // element the signer filled, or from the whole signed text without one.
    void LerAssinatura(const std::string& assinado, const std::string& assinatura);
    // Puts the NFC-e's QR code group (made from the model and its signature)
    // into the signed text, between infNFe and the signature, which does not
    // cover it.
    void PorQRCode(std::string& assinado);
    // The component's DANFE report; raises without one.
    TDAZoDFeDANFeReport& DANFE() const;

    TNotasFiscais& FNotasFiscais;
    nfe::TNFe FNFe;
    nfe::TNFeW FNFeW{FNFe};
    nfe::TNFeR FNFeR{FNFe};
    // The signed text when it is not XMLOriginal itself (FAssinadoEhOriginal):
    // a text read with its signature, or signed here, is held once.
    std::string FXMLAssinado;
    std::string FXMLOriginal;
    bool FAssinadoEhOriginal = false;
    std::string FAlertas;
    std::string FErroValidacao;
    std::string FErroValidacaoCompleto;
    std::string FErroRegrasdeNegocios;
    std::string FNomeArq;
    // The model as XMLOriginal holds it, when FXMLDoModelo: a copy taken when
    // the text was read or generated and compared with the model before
    // signing. The model's groups are public and filled in place, so a copy is
    // the one witness of a change that no caller can forget to report.
    nfe::TNFe FModeloDoXML;
    bool FXMLDoModelo = false;
    std::optional<TAjustesGeracao> FAjustesDoXML;
};

// Writes a text that is not XML (the text layout) as it stands, through a new
// file renamed over the old, making its folder. A failure goes through the
// component's GerarException("Erro ao salvar.", cause): false when handled.
bool GravarArquivoDeTexto(TDAZoNFe& Componente, const std::string& Caminho, const std::string& Texto);

}  // namespace quorlen::nfecomp
