#pragma once
// TDAZoDFe: the base of the fiscal-document components. It owns the
// component's signing and transport facade (SSL) and its configuration, made
// by the virtual CriarConfiguracoes, and copies the configuration's settings
// into the facade when it is created; from then on the configuration forwards
// every change itself. It links a mail component and a fiscal integrator
// that it does not own, finds the address, namespace and SOAP action of each
// tax-authority service in the service table, finds schema files by name and
// version, and writes XML files.
//
// Every refusal of the layer goes one way: GerarException hands "ERRO: " +
// the message to OnGerarLog and then raises EDAZoDFeException, unless the
// handler set Tratado; then it returns and the caller goes on.
//
// The service table is an INI text: sections "<model>_<state>_<P|H>" with
// keys "<service>_<version>" = address, "Usar" naming a section to look in
// for what the section lacks, and "WSDL" / "SoapAction" naming the sections
// of the namespaces and actions. It comes from WebServices.Params, filled on
// first use from the file Arquivos.IniServicos when that exists, else from
// the program resource WebServices.ResourceName.
//
// A derived component whose overrides must take part in the creation (its
// own configuration, its namespace) uses the protected constructor that
// defers the creation and calls Criar at the end of its own constructor:
//
//   class TDAZoNFe : public TDAZoDFe {
//   public:
//       explicit TDAZoNFe(platform::TDAZoComponent* AOwner = nullptr)
//           : TDAZoDFe(AOwner, CriacaoAdiada{}) { Criar(); }
//   protected:
//       std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
//           return std::make_unique<TConfiguracoesNFe>(this);
//       }
//   };
#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/integrador/Integrador.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Component.h"
#include "platform/IniFile.h"
#include "platform/mail/DAZoMail.h"

namespace quorlen::nfecomp {

class TDAZoDFe;

// Sends in the facade's place: the handler does the whole exchange and fills
// the reply and both codes (which start at 0).
using TDAZoDFeOnTransmit = std::function<void(const std::string& Dados, const std::string& URL,
                                              const std::string& SoapAction, const std::string& MimeType,
                                              std::string& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
// A failed send: the handler may ask for another try (Retentar) or take the
// failure as handled (Tratado); both start false.
using TDAZoDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const std::string& URL, const std::string& DadosEnviados,
                       const std::string& SoapAction, bool& Retentar, bool& Tratado)>;
using TDAZoDFeNotifyEvent = std::function<void(TDAZoDFe& Sender)>;

class TDAZoDFe : public platform::TDAZoComponent {
public:
    explicit TDAZoDFe(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoDFe() override;

    // Links to components owned elsewhere; destroying one of them empties its
    // link.
    platform::TDAZoMail* MAIL() const { return FMAIL.Get(); }
    void SetMAIL(platform::TDAZoMail* AValue) { FMAIL.Set(AValue); }
    TDAZoIntegrador* Integrador() const { return FIntegrador.Get(); }
    void SetIntegrador(TDAZoIntegrador* AValue) { FIntegrador.Set(AValue); }

    TDAZoDFeOnTransmit OnTransmit;
    TDAZoDFeOnTransmitError OnTransmitError;
    TDFeSSL& SSL() { return FSSL; }
    const TDFeSSL& SSL() const { return FSSL; }
    TDAZoDFeNotifyEvent OnStatusChange;
    TDAZoGravarLog OnGerarLog;
    TConfiguracoes& Configuracoes() const { return *FConfiguracoes; }
    // The facade's AntesDeAssinar.
    const TDFeSSLAntesDeAssinar& OnAntesDeAssinar() const { return FSSL.AntesDeAssinar; }
    void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar AValue) { FSSL.AntesDeAssinar = std::move(AValue); }

    // Writes the XML into the folder of NomeArquivo, else aPath, else
    // Arquivos.PathSalvar (created when missing), with "<-><->" taken out and
    // the UTF-8 declaration in front unless the text has one. The text is
    // UTF-8 either way; ConteudoEhUTF8 is the callers' say and changes
    // nothing. The file is written beside the target and renamed over it, so
    // a failed write leaves the old file whole. A failure goes through
    // GerarException("Erro ao salvar.", cause): false when handled. Permissoes
    // (less the umask) apply to the file also when it existed before.
    bool Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath = "",
                bool ConteudoEhUTF8 = true, unsigned Permissoes = 0666);

    // Mails through MAIL (EDAZoDFeException "Componente DAZoMail não
    // associado" without one): MAIL is cleared, then gets the recipient, the
    // subject, sMensagem's lines as the HTML body and the same without tags as
    // the plain one, StreamNFe (when given) attached as NomeArq, the files of
    // Anexos, and the copies, reply-to and blind copies (blank lines are
    // skipped); then it sends. Its failures propagate.
    virtual void EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                             const std::vector<std::string>& sMensagem = {}, const std::vector<std::string>& sCC = {},
                             const std::vector<std::string>& Anexos = {}, std::istream* StreamNFe = nullptr,
                             const std::string& NomeArq = "", const std::vector<std::string>& sReplyTo = {},
                             const std::vector<std::string>& sBCC = {});

    // The address of NomeServico in the section ModeloDFe_UF_P|H and the
    // namespace (Servico) and SOAP action of the section that gave it,
    // following "Usar". Versao asks for a version and returns the one found:
    // the key of that version, else of the highest lower one, else the bare
    // key. When ObterSchemaDoServico names a schema, the version of the schema
    // file that LocalizarSchema finds wins. Raises EDAZoDFeException for an
    // empty model or state, a circular redirection, a missing section and a
    // service without address, naming WebServices.ResourceName.
    void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, common::TpcnTipoAmbiente TipoAmbiente,
                            const std::string& NomeServico, double& Versao, std::string& URL, std::string& Servico,
                            std::string& SoapAction);
    void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, common::TpcnTipoAmbiente TipoAmbiente,
                            const std::string& NomeServico, double& Versao, std::string& URL);
    // One key of one section, as above but without "Usar": URL "" when the
    // section or the key is missing; Versao the version found (0 for the bare
    // key), left alone when the section is missing.
    void LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                                 std::string& URL);
    void LerDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                     std::string& Servico);
    // The version or the address that LerServicoDeParams gives for VersaoBase.
    virtual double LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                     common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                     double VersaoBase);
    virtual std::string LerURLDeParams(const std::string& ModeloDFe, const std::string& UF,
                                       common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                       double VersaoBase);

    // Tratado starts false; a non-empty message goes to OnGerarLog.
    void FazerLog(const std::string& Msg, bool& Tratado);
    // Msg (+ CR LF + E's message when E is given) is logged with "ERRO: " in
    // front, then raised as EDAZoDFeException unless the log handler set
    // Tratado.
    void GerarException(const std::string& Msg, const std::exception* E = nullptr);

    // The text after the first FPSeparadorVersaoSchema (any case) up to the
    // ".xsd" that follows, or to the end; "" without the separator.
    virtual std::string ExtrairVersaoSchema(const std::string& NomeArquivo) const;
    // "4.00"; "" for 0 or less. Whatever the process locale.
    virtual std::string VersaoParaTexto(double Versao) const;
    // "." or "," as separator; 0 for a text that is no number.
    virtual double TextoParaVersao(const std::string& Texto) const;
    // The full name of the schema file of that name and version in
    // Arquivos.PathSchemas, else of the highest lower version (Versao then
    // says which); "" and 0 when there is none. Names compare without regard
    // to case and the file's own name is returned. The folder's "*.xsd" are
    // listed once per folder. Raises EDAZoDFeException when the folder holds
    // none.
    virtual std::string LocalizarSchema(const std::string& NomeSchema, double& Versao);
    // Fills the service table from WebServices.Params (read first when it is
    // empty), and adds the hosts of its addresses to those the facade knows
    // (SSL().HostsAutoridades, which hold the hosts of the table the program
    // carries from the component's creation); with ApenasSeNecessario, only
    // when it is not filled yet.
    virtual void CarregarIniParams(bool ApenasSeNecessario = true);
    // The schema name of a service; "" in the base.
    virtual std::string ObterSchemaDoServico(const std::string& NomeServico) const;

    // The document kind's short name ("NFe", "NFCe"); "" in the base.
    virtual std::string GetNomeModeloDFe() const;
    // The namespace of the kind's documents; "" in the base.
    virtual std::string GetNameSpaceURI() const;

protected:
    struct CriacaoAdiada {};
    // Makes the facade only; the derived constructor calls Criar.
    TDAZoDFe(platform::TDAZoComponent* AOwner, CriacaoAdiada);
    // The configuration through CriarConfiguracoes, then its certificate,
    // proxy, time-out and library settings and the namespace copied into the
    // facade.
    void Criar();
    virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();
    void Notification(platform::TDAZoComponent* AComponent) override;

    // The service table, once CarregarIniParams has filled it.
    const platform::IniFile& IniParams() const { return FPIniParams; }
    std::string FPSeparadorVersaoSchema = "_v";

private:
    // The address, namespace and action of one section at the version asked.
    void LerSecao(const std::string& Secao, const std::string& NomeServico, double VersaoPedida, double& Versao,
                  std::string& URL, std::string& Servico, std::string& SoapAction);
    void ListarSchemas();

    platform::ComponentLink<platform::TDAZoMail> FMAIL{*this};
    platform::ComponentLink<TDAZoIntegrador> FIntegrador{*this};
    TDFeSSL FSSL;
    std::vector<std::string> FListaDeSchemas;
    std::string FPathSchemas;
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
    platform::IniFile FPIniParams;
    bool FPIniParamsCarregado = false;
};

}  // namespace quorlen::nfecomp
