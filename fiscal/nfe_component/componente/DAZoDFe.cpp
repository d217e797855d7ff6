/*
 * Gives a fiscal-document component its configuration, its TLS facade, its error path and the
 * lookup of service addresses and schema files. Creation copies the configuration into FSSL; after
 * that the service table is loaded on first use into FPIniParams and searched by section, service
 * and version. Both the table and the schema folder are searched for the highest version not above
 * the one asked, and the version found travels back through the Versao reference. Lookup failures
 * are thrown directly, while failures to save go through GerarException, where the log handler may
 * take them over. The configuration must exist before any of the lookups or saving runs.
 */
#include "fiscal/nfe_component/componente/DAZoDFe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "fiscal/common/DFeException.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/nfe_component/componente/MensagemEmail.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
namespace fs = std::filesystem;

// Versions compare in hundredths, so that "3.1" read from a key and 3.10
// asked by a caller are one version.
long long Centesimos(double versao) { return std::llround(versao * 100); }

std::string Aspas(const std::string& texto) { return "\"" + texto + "\""; }

// The hosts of the table's addresses: the authorities' servers, which alone
// may be reached with the TLS of older stacks.
std::set<std::string> HostsDosServicos(const platform::IniFile& tabela) {
    std::set<std::string> hosts;
    for (const std::string& secao : tabela.Sections()) {
        for (const std::string& chave : tabela.Keys(secao)) {
            const std::string valor = tabela.ReadString(secao, chave, "");
            if (platform::StartsText("https://", valor)) hosts.insert(platform::http::UrlHost(valor));
        }
    }
    return hosts;
}

// The hosts of the table the program carries for the component's kind; none
// for a kind that carries no table. Every component of a kind carries the same
// text, whose reading costs more than the rest of a component's making: its
// hosts are found once per text.
std::set<std::string> HostsDaTabelaEmbutida(TWebServicesConf& webServices) {
    // A missing resource means no hosts and is no error; any other exception goes on to the
    // caller.
    std::string texto;
    try {
        texto = webServices.LerParamsResource();
    } catch (const platform::EResNotFound&) {
        return {};
    }
    static std::mutex guarda;
    static std::map<std::string, std::set<std::string>> hostsPorTexto;
    // The lock is held through the parsing and the copy of the result, so a second thread with the
    // same text waits for the finished set instead of seeing an empty one.
    const std::lock_guard trava(guarda);
    // try_emplace moves the text only when it inserts a new entry. The text must then be read
    // through achado->first, since texto has been emptied.
    const auto [achado, novo] = hostsPorTexto.try_emplace(std::move(texto));
    if (novo) {
        platform::IniFile tabela;
        tabela.LoadFromText(achado->first);
        achado->second = HostsDosServicos(tabela);
    }
    return achado->second;
}

}  // namespace

// While this constructor runs, a call from Criar to a method that a derived class overrides still
// reaches this class's own version, as C++ rules for objects under construction.
TDAZoDFe::TDAZoDFe(platform::TDAZoComponent* AOwner) : TDAZoComponent(AOwner) { Criar(); }

// Leaves the configuration unset and FSSL unfilled. The derived class has to call Criar itself,
// from a point where its own overrides are in force, before anything reads the configuration.
TDAZoDFe::TDAZoDFe(platform::TDAZoComponent* AOwner, CriacaoAdiada) : TDAZoComponent(AOwner) {}

TDAZoDFe::~TDAZoDFe() = default;

void TDAZoDFe::Criar() {
    // Must come first: everything below reads its values from this object.
    FConfiguracoes = CriarConfiguracoes();

    const TCertificadosConf& certificados = FConfiguracoes->Certificados();
    FSSL.SetURLPFX(certificados.URLPFX());
    FSSL.SetArquivoPFX(certificados.ArquivoPFX());
    FSSL.SetDadosPFX(certificados.DadosPFX());
    FSSL.SetNameSpaceURI(GetNameSpaceURI());
    FSSL.SetNumeroSerie(certificados.NumeroSerie());
    FSSL.SetSenha(certificados.Senha());

    const TWebServicesConf& webServices = FConfiguracoes->WebServices();
    FSSL.SetProxyHost(webServices.ProxyHost());
    FSSL.SetProxyPass(webServices.ProxyPass());
    FSSL.SetProxyPort(webServices.ProxyPort());
    FSSL.SetProxyUser(webServices.ProxyUser());
    FSSL.SetTimeOut(webServices.TimeOut());
    FSSL.SetTimeOutPorThread(webServices.TimeOutPorThread());
    // The authorities of the table the program carries are known from the
    // start: an exchange made before any service table is loaded (a raw
    // HTTPGet to one of them) gets the TLS retry as a service call does.
    FSSL.SetHostsAutoridades(HostsDaTabelaEmbutida(FConfiguracoes->WebServices()));
    // The facade's warnings (a server not verified, a second try of TLS)
    // join the component's log once the program handles it.
    FSSL.OnLog = [this](const std::string& Mensagem) {
        // The handler's answer is dropped, because a warning stops nothing whether it was handled
        // or not. The lambda holds this, so the component has to stay in place as long as FSSL may
        // log.
        bool tratado = false;
        if (OnGerarLog) FazerLog(Mensagem, tratado);
        else std::clog << Mensagem << std::endl;
    };

    const TGeralConf& geral = FConfiguracoes->Geral();
    // The libraries are chosen after OnLog is set, so a warning raised by one of these calls
    // already has somewhere to go.
    FSSL.SetSSLCryptLib(geral.SSLCryptLib());
    FSSL.SetSSLHttpLib(geral.SSLHttpLib());
    FSSL.SetSSLXmlSignLib(geral.SSLXmlSignLib());
}

std::unique_ptr<TConfiguracoes> TDAZoDFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

void TDAZoDFe::Notification(platform::TDAZoComponent* AComponent) {
    TDAZoComponent::Notification(AComponent);
    // FIntegrador is asked only when FMAIL did not let go of the component.
    if (!FMAIL.Release(AComponent)) FIntegrador.Release(AComponent);
}

std::string TDAZoDFe::GetNomeModeloDFe() const { return {}; }

std::string TDAZoDFe::GetNameSpaceURI() const { return {}; }

// The empty default makes LerServicoDeParams skip the schema step and keep the version found in
// the service table.
std::string TDAZoDFe::ObterSchemaDoServico(const std::string&) const { return {}; }

void TDAZoDFe::FazerLog(const std::string& Msg, bool& Tratado) {
    // Cleared before the handler runs, so an old value from the caller cannot pass for an answer.
    // Without a handler it stays false, and that is what makes GerarException throw.
    Tratado = false;
    if (!Msg.empty() && OnGerarLog) OnGerarLog(Msg, Tratado);
}

// Returns normally when the log handler marks the message as handled, so the code after a call
// must cope with carrying on. The "ERRO: " prefix goes to the log only; the exception carries the
// message and, on a new line, the text of E.
void TDAZoDFe::GerarException(const std::string& Msg, const std::exception* E) {
    const std::string mensagem = E != nullptr ? Msg + "\r\n" + E->what() : Msg;
    bool tratado = false;
    FazerLog("ERRO: " + mensagem, tratado);
    if (!tratado) throw EDAZoDFeException(mensagem);
}

// The folder is taken from NomeArquivo, else from aPath, else from PathSalvar: "x/nota.xml" with
// aPath "y" is written in x, and "nota.xml" with the same aPath in y.
bool TDAZoDFe::Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath,
                      bool /*ConteudoEhUTF8*/, unsigned Permissoes) {
    try {
        const fs::path nome(NomeArquivo);
        // Refuses an empty name and one that ends in a separator, such as "pasta/", which names a
        // folder and no file.
        if (nome.filename().empty()) throw EDAZoDFeException("Nome de arquivo não informado");
        std::string pasta = nome.parent_path().string();
        if (pasta.empty()) pasta = aPath;
        if (pasta.empty()) pasta = Configuracoes().Arquivos().PathSalvar();
        const fs::path destino = fs::path(platform::Trim(pasta)) / nome.filename();

        const std::string conteudo = common::DeclararUTF8(platform::ReplaceAll(ConteudoXML, "<-><->", ""));
        std::error_code erro;
        fs::create_directories(destino.parent_path(), erro);
        // The result of the creation is not looked at, since a folder that already exists is no
        // failure. This check settles it, and also catches a plain file standing where the folder
        // should be.
        if (!fs::is_directory(destino.parent_path(), erro))
            throw EDAZoDFeException("Não foi possível criar a pasta: " + destino.parent_path().string());
        platform::WriteFileAtomically(destino, conteudo, Permissoes);
        return true;
    } catch (const std::exception& e) {
        // The exceptions thrown above land here too, so their text follows "Erro ao salvar." on a
        // second line. false is returned only when the log handler took the error; otherwise this
        // call throws.
        GerarException("Erro ao salvar.", &e);
        return false;
    }
}

void TDAZoDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                           const std::vector<std::string>& Anexos, std::istream* StreamNFe, const std::string& NomeArq,
                           const std::vector<std::string>& sReplyTo, const std::vector<std::string>& sBCC) {
    platform::TDAZoMail* mail = MAIL();
    // Thrown directly and not through GerarException, so a log handler cannot mark it as handled
    // and let the sending go on without a mail component.
    if (mail == nullptr) throw EDAZoDFeException("Componente DAZoMail não associado");

    // The braces fill the message by position: the order here must follow that of its declaration,
    // as several neighbours share a type and a swap would still compile.
    EnviarMensagemEmail(*mail, {sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC});
}

void TDAZoDFe::CarregarIniParams(bool ApenasSeNecessario) {
    if (ApenasSeNecessario && FPIniParamsCarregado) return;
    TWebServicesConf& webServices = Configuracoes().WebServices();
    // Lines already in Params are used as they are, even on a forced reload; to have them read
    // again, Params must be emptied first.
    if (webServices.Params.empty()) webServices.LerParams();
    FPIniParams.LoadFromText(platform::JoinCrLf(webServices.Params));
    // Set only after the loading has succeeded, so a load that throws is tried again by the next
    // call.
    FPIniParamsCarregado = true;
    // The new hosts are added to those already known, which keeps the ones taken from the embedded
    // table at creation.
    std::set<std::string> hosts = FSSL.HostsAutoridades();
    hosts.merge(HostsDosServicos(FPIniParams));
    FSSL.SetHostsAutoridades(std::move(hosts));
}

// Versao goes in as the version asked and comes out as the version found. An absent section leaves
// it untouched with an empty URL, and an exact match leaves it untouched as well.
void TDAZoDFe::LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                                       std::string& URL) {
    URL.clear();
    CarregarIniParams(true);
    if (!FPIniParams.SectionExists(NomeSessao)) return;

    const std::string prefixo = platform::UpperCaseAscii(NomeServico + "_");
    URL = FPIniParams.ReadString(NomeSessao, prefixo + platform::FloatToStrFixed(Versao, 2), "");
    if (!URL.empty()) return;

    double achada = 0;
    std::string chaveAchada;
    for (const std::string& chave : FPIniParams.Keys(NomeSessao)) {
        const std::string maiuscula = platform::UpperCaseAscii(chave);
        if (!maiuscula.starts_with(prefixo)) continue;
        const double versao = TextoParaVersao(maiuscula.substr(prefixo.size()));
        // Keeps the highest version not above the one asked: for 4.00, with keys ending in _2.00,
        // _3.10 and _5.00, achada goes from 0 to 2.00 to 3.10 and 5.00 is passed over. A suffix
        // that is no number reads as 0 and cannot win.
        if (Centesimos(versao) > Centesimos(achada) && Centesimos(versao) <= Centesimos(Versao)) {
            achada = versao;
            chaveAchada = chave;
        }
    }
    // With no versioned key Versao becomes 0 and the key that is just the service name is tried.
    // LerServicoDeParams takes that 0 to mean that the version asked stands.
    Versao = achada;
    URL = FPIniParams.ReadString(NomeSessao, Versao <= 0 ? NomeServico : chaveAchada, "");
}

void TDAZoDFe::LerDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao,
                           std::string& Servico) {
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, Servico);
}

void TDAZoDFe::LerSecao(const std::string& Secao, const std::string& NomeServico, double VersaoPedida, double& Versao,
                        std::string& URL, std::string& Servico, std::string& SoapAction) {
    // Each section starts again from the version asked, so a 0 or a lower version left by the
    // previous section does not limit this one.
    Versao = VersaoPedida;
    LerServicoChaveDeParams(Secao, NomeServico, Versao, URL);
    // The namespace and the action are looked up at the version the address
    // was found in, each on a copy of it.
    const auto buscar = [&](const char* chave, std::string& valor) {
        valor.clear();
        // The value under "WSDL" or "SoapAction" is the name of another section, where the service
        // is then looked up by version like an address. Without that name valor stays empty,
        // having been cleared of what an earlier section left.
        const std::string secao = FPIniParams.ReadString(Secao, chave, "");
        double versao = Versao;
        if (!secao.empty()) LerDeParams(secao, NomeServico, versao, valor);
    };
    buscar("WSDL", Servico);
    buscar("SoapAction", SoapAction);
}

void TDAZoDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                  common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico, double& Versao,
                                  std::string& URL, std::string& Servico, std::string& SoapAction) {
    if (ModeloDFe.empty()) throw EDAZoDFeException("ModeloDFe não pode ser vazio");
    if (UF.empty()) throw EDAZoDFeException("UF não pode ser vazia");

    const std::string recurso = Aspas(Configuracoes().WebServices().ResourceName);
    // Model "NFe", state "SP" and production give "NFe_SP_P"; any other environment ends in "H".
    std::string secao = ModeloDFe + "_" + UF + "_" + (TipoAmbiente == common::TpcnTipoAmbiente::taProducao ? "P" : "H");
    double versaoAchada = Versao;
    LerSecao(secao, NomeServico, Versao, versaoAchada, URL, Servico, SoapAction);

    std::vector<std::string> visitadas;
    // Follows "Usar" from section to section until one has an address. If A names B and B names A,
    // both are in visitadas when A comes up again, and the loop ends with an exception instead of
    // running forever.
    while (URL.empty()) {
        const auto mesmaSecao = [&](const std::string& visitada) { return platform::SameText(visitada, secao); };
        if (std::any_of(visitadas.begin(), visitadas.end(), mesmaSecao))
            throw EDAZoDFeException("Redirecionamento circular detectado: Sessão " + Aspas(secao) + " no arquivo " +
                                    recurso);
        visitadas.push_back(secao);
        // LerSecao leaves the address empty both for a missing section and for a missing service;
        // this check tells the two apart in the message.
        if (!FPIniParams.SectionExists(secao))
            throw EDAZoDFeException("Sessão " + Aspas(secao) + ", não encontrada no arquivo " + recurso);
        const std::string usar = FPIniParams.ReadString(secao, "Usar", "");
        if (usar.empty())
            throw EDAZoDFeException("URL para o serviço " + Aspas(NomeServico) + " não encontrada na sessão " +
                                    Aspas(secao) + " no arquivo " + recurso);
        secao = usar;
        LerSecao(secao, NomeServico, Versao, versaoAchada, URL, Servico, SoapAction);
    }

    // The schema has the last word on the version: an address found under 4.00 with a highest
    // schema of 3.10 returns 3.10. Only the version is used here and the path is dropped, but
    // LocalizarSchema still throws when the folder holds no schema at all.
    if (const std::string schema = ObterSchemaDoServico(NomeServico); !schema.empty()) {
        double versaoSchema = Versao;
        LocalizarSchema(schema, versaoSchema);
        if (versaoSchema > 0) versaoAchada = versaoSchema;
    }
    // When neither the table nor the schemas gave a version, Versao keeps the value the caller
    // passed in.
    if (versaoAchada > 0) Versao = versaoAchada;
}

void TDAZoDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                  common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico, double& Versao,
                                  std::string& URL) {
    std::string servico;
    std::string soapAction;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soapAction);
}

double TDAZoDFe::LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF,
                                   common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                   double VersaoBase) {
    // Works on a copy, as the lookup writes the version found into its argument. A service without
    // an address throws, so a returned version belongs to a service that was found.
    double versao = VersaoBase;
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, versao, url);
    return versao;
}

std::string TDAZoDFe::LerURLDeParams(const std::string& ModeloDFe, const std::string& UF,
                                     common::TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                     double VersaoBase) {
    double versao = VersaoBase;
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, versao, url);
    // Not empty on return, since the lookup ends either with an address or with an exception.
    return url;
}

std::string TDAZoDFe::ExtrairVersaoSchema(const std::string& NomeArquivo) const {
    const std::string maiusculo = platform::UpperCaseAscii(NomeArquivo);
    const size_t separador = maiusculo.find(platform::UpperCaseAscii(FPSeparadorVersaoSchema));
    if (separador == std::string::npos) return {};
    // The positions come from the upper-case copy and are applied to the original, which works
    // because ASCII upper-casing keeps the length. With "_v" as the separator, "nota_v4.00.xsd"
    // gives "4.00"; a name without the extension gives all that follows the separator.
    const size_t inicio = separador + FPSeparadorVersaoSchema.size();
    const size_t fim = maiusculo.find(".XSD", inicio);
    return NomeArquivo.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

std::string TDAZoDFe::VersaoParaTexto(double Versao) const {
    return Versao <= 0 ? std::string() : platform::FloatToStrFixed(Versao, 2);
}

double TDAZoDFe::TextoParaVersao(const std::string& Texto) const {
    // A comma is taken as the decimal point, so "4,00" reads as 4. Text that is no number gives 0,
    // which the version searches treat as no version.
    return platform::StrToFloatDef(platform::ReplaceAll(platform::Trim(Texto), ",", "."), 0);
}

void TDAZoDFe::ListarSchemas() {
    FListaDeSchemas.clear();
    std::error_code erro;
    // A folder that cannot be opened ends the loop at once without throwing; the list stays empty
    // and LocalizarSchema reports it.
    for (fs::directory_iterator it(FPathSchemas, erro), fim; !erro && it != fim; it.increment(erro)) {
        const std::string nome = it->path().filename().string();
        if (platform::SameText(it->path().extension().string(), ".xsd") && it->is_regular_file(erro))
            FListaDeSchemas.push_back(nome);
    }
    // By name without regard to case, as the names are matched.
    std::sort(FListaDeSchemas.begin(), FListaDeSchemas.end(), [](const std::string& a, const std::string& b) {
        const std::string A = platform::UpperCaseAscii(a);
        const std::string B = platform::UpperCaseAscii(b);
        return A != B ? A < B : a < b;
    });
}

std::string TDAZoDFe::LocalizarSchema(const std::string& NomeSchema, double& Versao) {
    if (NomeSchema.empty()) return {};
    const std::string pasta = Configuracoes().Arquivos().PathSchemas();
    // The listing is kept while the folder setting stays the same, so a file added later is not
    // seen until the setting changes. An empty listing is not kept: the folder is read again on
    // the next call.
    if (pasta != FPathSchemas) {
        FListaDeSchemas.clear();
        FPathSchemas = pasta;
    }
    if (FListaDeSchemas.empty()) ListarSchemas();
    if (FListaDeSchemas.empty())
        throw EDAZoDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + FPathSchemas);

    // Version 0 asks for the file without a version in its name, "nota.xsd" for "nota"; otherwise
    // two decimals are written, so 4 looks for "4.00".
    const std::string procurado =
        Versao != 0 ? NomeSchema + FPSeparadorVersaoSchema + VersaoParaTexto(Versao) + ".xsd" : NomeSchema + ".xsd";
    std::string resultado;
    double achada = Versao;
    if (const auto exato = std::find_if(FListaDeSchemas.begin(), FListaDeSchemas.end(),
                                        [&](const std::string& nome) { return platform::SameText(nome, procurado); });
        exato != FListaDeSchemas.end()) {
        resultado = *exato;
    } else {
        achada = 0;
        const std::string prefixo = NomeSchema + FPSeparadorVersaoSchema;
        for (const std::string& nome : FListaDeSchemas) {
            if (Versao <= 0 || !platform::StartsText(prefixo, nome)) continue;
            const double versao = TextoParaVersao(ExtrairVersaoSchema(nome));
            // The comparison is strict, so of two files with the same version, such as "3.1" and
            // "3.10", the first in the sorted list is kept and the choice does not depend on the
            // folder's own order.
            if (versao > 0 && Centesimos(versao) > Centesimos(achada) && Centesimos(versao) <= Centesimos(Versao)) {
                achada = versao;
                resultado = nome;
            }
        }
    }
    // When nothing fits, Versao comes back as 0 with an empty path. A file found without a version
    // also leaves 0, so the returned path is what tells the two apart.
    Versao = achada;
    return resultado.empty() ? resultado : (fs::path(FPathSchemas) / resultado).string();
}

}  // namespace quorlen::nfecomp
