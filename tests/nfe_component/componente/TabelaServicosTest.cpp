// The service table built into the program, and the script that makes it
// from the tax authorities' tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "platform/IniFile.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/http/HttpClient.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;
using common::TpcnTipoAmbiente;

// The 26 states and the Federal District. The section count checked further down rests on these
// 27.
constexpr const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Runs the generator on a folder of tables and gives back its exit code and output, which is the
// table itself on success. The paths stand in single quotes for the shell, so blanks are allowed
// in them but a single quote is not.
test::CommandResult Gerar(const fs::path& pasta) {
    return test::RunCommand("'" + test::SourcePath("scripts/make-service-table").string() + "' '" + pasta.string() +
                            "'");
}

// Every service name the NF-e component looks up.
std::set<std::string> Servicos() {
    std::set<std::string> servicos;
    // Walks the enum by number, so the layouts must stay contiguous and a new one must fall
    // between these two ends to be covered. The set drops the repeats where several layouts share
    // a service name.
    for (int i = static_cast<int>(nfe::TLayOut::LayNfeRecepcao); i <= static_cast<int>(nfe::TLayOut::LayNFCeEPEC); ++i)
        servicos.insert(nfe::LayOutParaServico(static_cast<nfe::TLayOut>(i)));
    return servicos;
}

// The component with its table taken from the lines of a text.
void CarregarTexto(test::ComponenteNFeTeste& componente, const std::string& texto) {
    // The lines are added to Params and nothing is cleared, so a test calls this before its first
    // look-up.
    for (std::string_view linha : platform::SplitLines(texto))
        componente.Configuracoes().WebServices().Params.emplace_back(linha);
}

// Holds three copies of the table to one another: the resource in the program, the committed file
// and what the script makes now from the tables in resources. A change to the tables therefore
// needs the file generated again and the program rebuilt.
TEST(TabelaServicos, TheBuiltInTableIsTheCommittedFileAndAFreshGenerationOfTheTables) {
    const std::string arquivo = test::ReadFile(test::SourcePath("resources/DAZoNFeServicos.ini"));
    EXPECT_EQ(platform::ReadResource("DAZONFESERVICOS"), arquivo);
    const test::CommandResult gerado = Gerar(test::SourcePath("resources"));
    ASSERT_EQ(gerado.exitCode, 0) << gerado.output;
    // Compared inside EXPECT_TRUE so that a difference prints the command to run and not two whole
    // tables.
    EXPECT_TRUE(gerado.output == arquivo)
        << "the committed table is stale: scripts/make-service-table > resources/DAZoNFeServicos.ini";
}

// One service of the built-in table: "" when it ends at an https address with
// its namespace and action, or, for a service that may be missing, at the
// missing-address message; otherwise what went wrong.
std::string Verificar(TDAZoDFe& componente, const std::string& modelo, const char* uf, TpcnTipoAmbiente ambiente,
                      const std::string& servico, bool obrigatorio) {
    // Set anew on each call, so that a version written back by one look-up cannot reach the next.
    double versao = 4.00;
    std::string url, wsdl, soapAction;
    try {
        componente.LerServicoDeParams(modelo, uf, ambiente, servico, versao, url, wsdl, soapAction);
    } catch (const common::EDAZoDFeException& e) {
        // Only this message excuses a service that may be missing. Any other error, or this one
        // for a required service, is returned as the failure.
        const std::string ausente = "URL para o serviço \"" + servico + "\" não encontrada";
        return std::string(e.what()).starts_with(ausente) && !obrigatorio ? "" : e.what();
    }
    // The action must extend the service's own namespace: for a namespace ending in
    // NFeStatusServico4, it has to go on with a slash after that name. An action of another
    // service is caught this way.
    if (!url.starts_with("https://")) return "address " + url;
    if (!wsdl.starts_with("http://www.portalfiscal.inf.br/nfe/wsdl/")) return "namespace " + wsdl;
    if (!soapAction.starts_with(wsdl + "/")) return "action " + soapAction;
    return "";
}

TEST(TabelaServicos, EveryStateModelEnvironmentAndServiceEndsAtAnHttpsAddressOrIsMissing) {
    // Declared before the component, so it is destroyed after it and the folder outlives its user.
    test::PastaDoProgramaTemporaria programa;
    test::ComponenteNFeTeste componente;
    // The services that every state must offer for both models. Any other may be missing, except
    // the distribution service, which is required for NFe alone.
    const std::set<std::string> sempre = {"NfeAutorizacao",  "NfeRetAutorizacao", "NfeConsultaProtocolo",
                                          "NfeInutilizacao", "NfeStatusServico",  "RecepcaoEvento"};
    for (const std::string modelo : {"NFe", "NFCe"})
        for (const char* uf : kUFs)
            for (const TpcnTipoAmbiente ambiente : {TpcnTipoAmbiente::taProducao, TpcnTipoAmbiente::taHomologacao})
                for (const std::string& servico : Servicos()) {
                    const bool obrigatorio =
                        sempre.contains(servico) || (modelo == "NFe" && servico == "NFeDistribuicaoDFe");
                    // Verificar() returns the reason as text, so a failure prints what went wrong
                    // beside the model, state, environment and service.
                    EXPECT_EQ(Verificar(componente, modelo, uf, ambiente, servico, obrigatorio), "")
                        << modelo << " " << uf << " " << static_cast<int>(ambiente) << " " << servico;
                }
}

// Every address a look-up ends at is an authority's host for the facade,
// which alone may get the TLS of older stacks, from the component's creation,
// before any look-up loads the table; the namespaces' host is none.
TEST(TabelaServicos, EveryAddressALookUpEndsAtIsAnAuthorityHostOfTheFacade) {
    test::PastaDoProgramaTemporaria programa;
    test::ComponenteNFeTeste componente;
    // Copied before the loops on purpose: taken after a look-up, the set could no longer show that
    // the hosts are known from the component's creation.
    const std::set<std::string> hosts = componente.SSL().HostsAutoridades();
    for (const std::string modelo : {"NFe", "NFCe"})
        for (const char* uf : kUFs)
            for (const TpcnTipoAmbiente ambiente : {TpcnTipoAmbiente::taProducao, TpcnTipoAmbiente::taHomologacao})
                for (const std::string& servico : Servicos()) {
                    double versao = 4.00;
                    std::string url;
                    // Which services may be missing is settled by the test above; here only the
                    // addresses found matter.
                    try {
                        componente.LerServicoDeParams(modelo, uf, ambiente, servico, versao, url);
                    } catch (const common::EDAZoDFeException&) {
                        continue;  // a service the state does not offer
                    }
                    EXPECT_TRUE(hosts.contains(platform::http::UrlHost(url))) << url;
                }
    // This host appears in namespaces and actions, which are names and not addresses to connect
    // to.
    EXPECT_FALSE(hosts.contains("www.portalfiscal.inf.br"));
}

TEST(TabelaServicos, TheShapeIsWhatTheHeaderSaysAndNoRedirectionGoesRound) {
    // The name is in mixed case here and in capitals in the first test; both must reach the
    // resource.
    const std::string texto = platform::ReadResource("DAZoNFeServicos");
    std::smatch secoes, usar;
    // The groups are read by position below: the total, then NFe, NFCe and the rest. A change to
    // the header's wording in the script needs the same change here.
    const std::regex cabecalhoSecoes(R"(; Sections: (\d+) \(NFe (\d+), NFCe (\d+), namespaces and actions (\d+)\))");
    const std::regex cabecalhoUsar(R"(; Sections with Usar: (\d+), of which with nothing else: (\d+))");
    ASSERT_TRUE(std::regex_search(texto, secoes, cabecalhoSecoes));
    ASSERT_TRUE(std::regex_search(texto, usar, cabecalhoUsar));

    platform::IniFile tabela;
    tabela.LoadFromText(texto);
    int nfe = 0, nfce = 0, outras = 0, comUsar = 0, soUsar = 0;
    for (const std::string& secao : tabela.Sections()) {
        (secao.starts_with("NFe_") ? nfe : secao.starts_with("NFCe_") ? nfce : outras)++;
        if (!tabela.ValueExists(secao, "Usar")) continue;
        ++comUsar;
        // With a single key, and that key being Usar, the section does nothing but redirect.
        if (tabela.Keys(secao).size() == 1) ++soUsar;

        // Follows Usar from section to section until one has none. The start counts as visited,
        // and names are kept in capitals, so a chain from A to B to a is seen as a round. The
        // ASSERTs leave the test at a missing or repeated section, without which a round would
        // never end.
        std::set<std::string> visitadas{platform::UpperCaseAscii(secao)};
        for (std::string atual = secao; tabela.ValueExists(atual, "Usar");) {
            atual = tabela.ReadString(atual, "Usar", "");
            ASSERT_TRUE(tabela.SectionExists(atual)) << secao << " leads to the missing " << atual;
            const bool nova = visitadas.insert(platform::UpperCaseAscii(atual)).second;
            ASSERT_TRUE(nova) << secao << " goes round at " << atual;
        }
    }
    EXPECT_EQ(std::to_string(nfe + nfce + outras), secoes[1]);
    EXPECT_EQ(std::to_string(nfe), secoes[2]);
    EXPECT_EQ(std::to_string(nfce), secoes[3]);
    EXPECT_EQ(std::to_string(outras), secoes[4]);
    EXPECT_EQ(std::to_string(comUsar), usar[1]);
    EXPECT_EQ(std::to_string(soUsar), usar[2]);
    // (27 + 5) x 2 = 64. This figure stands apart from the header, which the script writes itself
    // and which could repeat the script's own miscount.
    EXPECT_EQ(nfe, 64) << "27 states and 5 shared authorities, in 2 environments";
}

TEST(TabelaServicos, TheScriptRedirectsRenamesAndVersionsAsTheLookUpsNeed) {
    // Small tables made for the test, with hosts under .teste, so that the expected addresses do
    // not move with the real ones.
    const test::CommandResult gerado = Gerar(test::FixturePath("nfe_component/servicos"));
    ASSERT_EQ(gerado.exitCode, 0) << gerado.output;
    test::PastaDoProgramaTemporaria programa;
    test::ComponenteNFeTeste componente;
    CarregarTexto(componente, gerado.output);
    const auto producao = TpcnTipoAmbiente::taProducao;
    const auto homologacao = TpcnTipoAmbiente::taHomologacao;
    const std::string wsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";

    struct Caso {
        const char* modelo;
        const char* uf;
        TpcnTipoAmbiente ambiente;
        const char* servico;
        double versao;
        const char* url;
        std::string servicoWsdl;
    };
    // AC is sent to shared hosts, svrs for status and an for distribution, while SP and GO keep
    // their own for NFCe. The first address holds semicolons, the tables' own separator, and must
    // arrive uncut. The URL- entries have no namespace and keep their address as written, even
    // without a scheme.
    const Caso casos[] = {
        {"NFe", "AC", producao, "NfeStatusServico", 4.00, "https://svrs.teste/status;com;ponto-e-virgula",
         wsdl + "NFeStatusServico4"},
        {"NFe", "AC", producao, "NFeDistribuicaoDFe", 1.01, "https://an.teste/distribuicao",
         wsdl + "NFeDistribuicaoDFe"},
        {"NFe", "SVC-AN", producao, "NfeStatusServico", 4.00, "https://svcan.teste/status", wsdl + "NFeStatusServico4"},
        {"NFCe", "GO", producao, "RecepcaoEvento", 4.00, "https://go.teste/evento", wsdl + "NFeRecepcaoEvento"},
        {"NFCe", "SP", producao, "RecepcaoEvento", 4.00, "https://sp65.teste/evento", wsdl + "NFeRecepcaoEvento4"},
        {"NFCe", "SP", producao, "AdministrarCSCNFCe", 1.00, "https://sp65.teste/csc", wsdl + "CscNFCe"},
        {"NFCe", "AC", producao, "RecepcaoEvento", 4.00, "https://svrs65.teste/evento", wsdl + "NFeRecepcaoEvento4"},
        {"NFCe", "AC", producao, "URL-QRCode", 2.00, "http://ac.teste/qrcode", ""},
        {"NFCe", "AC", homologacao, "URL-QRCode", 2.00, "http://ac-h.teste/qrcode", ""},
        {"NFCe", "AC", producao, "URL-ConsultaNFCe", 2.00, "www.ac.teste/nfce/consulta", ""},
    };
    for (const Caso& caso : casos) {
        // A copy, because the look-up takes a variable it can write to and the cases are const.
        double versao = caso.versao;
        std::string url, servico, soapAction;
        componente.LerServicoDeParams(caso.modelo, caso.uf, caso.ambiente, caso.servico, versao, url, servico,
                                      soapAction);
        EXPECT_EQ(url, caso.url) << caso.modelo << " " << caso.uf << " " << caso.servico;
        EXPECT_EQ(servico, caso.servicoWsdl) << caso.modelo << " " << caso.uf << " " << caso.servico;
    }
    double versao = 2.00;
    std::string url;
    // Names the section directly, where the cases above give model, state and environment;
    // NFCe_AC_H is the one that AC in homologacao reached.
    componente.LerServicoChaveDeParams("NFCe_AC_H", "URL-QRCode", versao, url);
    EXPECT_EQ(url, "http://ac-h.teste/qrcode") << "below every listed version, the bare key";
    versao = 3.00;
    componente.LerServicoChaveDeParams("NFCe_AC_H", "URL-QRCode", versao, url);
    // The key's suffix has to be divided by 100: 300 taken as it stands would fail here.
    EXPECT_DOUBLE_EQ(versao, 3.00) << "\"300\" is version 3.00";
}

TEST(TabelaServicos, TheScriptStopsOnATableItCannotRead) {
    // Works on a copy of the good tables with one row added, so the refusal can come from that row
    // alone and the fixture stays unchanged.
    const fs::path pasta = test::MakeTempDir("quorlen-tabela");
    for (const auto& arquivo : fs::directory_iterator(test::FixturePath("nfe_component/servicos")))
        fs::copy(arquivo.path(), pasta / arquivo.path().filename());
    // The stream is a temporary, closed at the end of this statement, so the row is on disk before
    // the script runs. Append mode keeps the rows already there.
    std::ofstream(pasta / "nfe-service-addresses.csv", std::ios::app)
        << "55;1;SP;NfeConsultaCadastro;2.00;CadConsultaCadastro4;https://sp.teste/cadastro\n";
    const test::CommandResult gerado = Gerar(pasta);
    // Removed before the checks, which need only the captured output, so a failed check leaves no
    // folder behind.
    fs::remove_all(pasta);
    EXPECT_NE(gerado.exitCode, 0);
    // The message must name the operation, so that whoever edits the tables can find the row.
    EXPECT_NE(gerado.output.find("no SOAP method for operation CadConsultaCadastro4"), std::string::npos)
        << gerado.output;
}

}  // namespace
}  // namespace quorlen::nfecomp
