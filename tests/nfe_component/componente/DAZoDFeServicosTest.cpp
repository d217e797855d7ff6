// Look-ups in a small services table given either as WebServices.Params or as
// the external file Arquivos.IniServicos.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "platform/Text.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using common::TpcnTipoAmbiente;

// Sections are named model, state and environment, P for production and H for homologation. WSDL
// and SoapAction name the sections holding namespaces and actions, and Usar names the section to
// try next. RJ and ES point at each other and MA at a section that does not exist, for the refusal
// tests. WSDL_SP holds the query service in both 3.10 and 4.00, so the version found decides which
// namespace is read.
constexpr const char* kTabela = R"([NFe_SP_P]
WSDL=WSDL_SP
SoapAction=SOAP_SP
NfeStatusServico_4.00=https://sp.teste/status4
NfeConsultaProtocolo_2.00=https://sp.teste/consulta200
NfeConsultaProtocolo_3.10=https://sp.teste/consulta310
NfeInutilizacao_4.10=https://sp.teste/inutilizacao410
NfeConsultaCadastro_2.0=https://sp.teste/cadastro20
Usar=NFe_SVRS_P

[NFe_AC_P]
Usar=NFe_SVRS_P

[NFe_SVRS_P]
WSDL=WSDL_SVRS
SoapAction=SOAP_SVRS
NfeStatusServico_4.00=https://svrs.teste/status4
NfeInutilizacao_4.00=https://svrs.teste/inutilizacao4

[NFe_RJ_P]
Usar=NFe_ES_P

[NFe_ES_P]
Usar=NFe_RJ_P

[NFe_MA_P]
Usar=NFe_SVAN_P

[NFCe_RS_H]
URL-QRCode=https://rs.teste/qrcode
URL-ConsultaNFCe=https://rs.teste/consulta

[WSDL_SP]
NfeStatusServico_4.00=urn:sp:status
NfeConsultaProtocolo_3.10=urn:sp:consulta310
NfeConsultaProtocolo_4.00=urn:sp:consulta400

[SOAP_SP]
NfeStatusServico_4.00=urn:sp:status/acao
NfeConsultaProtocolo_3.10=urn:sp:consulta310/acao

[WSDL_SVRS]
NfeStatusServico_4.00=urn:svrs:status
NfeInutilizacao_4.00=urn:svrs:inutilizacao

[SOAP_SVRS]
NfeStatusServico_4.00=urn:svrs:status/acao
NfeInutilizacao_4.00=urn:svrs:inutilizacao/acao
)";

// Where the component takes the table from.
enum class Origem { Params, ArquivoExterno };

// Every TEST_P runs once for each Origem and expects the same answers, so the two sources of the
// table must behave alike.
class ServicosDeTeste : public ::testing::TestWithParam<Origem> {
protected:
    ServicosDeTeste() {
        if (GetParam() == Origem::Params) {
            // Params takes the table line by line, section headers and blank lines included, as an
            // INI file would hold it.
            for (std::string_view linha : platform::SplitLines(kTabela))
                componente_.Configuracoes().WebServices().Params.emplace_back(linha);
        } else {
            const std::filesystem::path arquivo = programa_.Caminho() / "servicos-da-loja.ini";
            // Binary mode keeps the line ends as typed, and the temporary stream has closed the
            // file before its path is handed to the component.
            std::ofstream(arquivo, std::ios::binary) << kTabela;
            componente_.Configuracoes().Arquivos().SetIniServicos(arquivo.string());
        }
    }

    test::PastaDoProgramaTemporaria programa_;
    test::ComponenteNFeTeste componente_;
};

// Names the two runs, so a failure shows which source it came from.
INSTANTIATE_TEST_SUITE_P(Origens, ServicosDeTeste, ::testing::Values(Origem::Params, Origem::ArquivoExterno),
                         [](const auto& info) { return info.param == Origem::Params ? "Params" : "ExternalFile"; });

// The authorities' hosts, which alone may get the TLS of older stacks, are
// those of the table the program carries and, once the component's table is
// loaded, those of its https addresses too: not its namespaces or actions.
TEST_P(ServicosDeTeste, TheFacadeKnowsTheHostsOfTheTableAddressesOnly) {
    // Taken before the table is loaded, this set holds the hosts known from the start; the next
    // line makes sure that it is not empty.
    std::set<std::string> esperados = componente_.SSL().HostsAutoridades();
    EXPECT_TRUE(esperados.contains("nfe.fazenda.sp.gov.br"));
    componente_.CarregarIniParams();
    // Several addresses share a host and the set keeps each host once, so the whole table adds
    // three.
    esperados.insert({"rs.teste", "sp.teste", "svrs.teste"});
    // Compares the complete sets, so a host wrongly taken from a urn value would fail the test as
    // well.
    EXPECT_EQ(componente_.SSL().HostsAutoridades(), esperados);
}

TEST_P(ServicosDeTeste, FindsTheAddressNamespaceAndActionOfTheSectionReached) {
    struct Caso {
        const char* descricao;
        const char* uf;
        const char* servico;
        double versaoPedida;
        const char* url;
        const char* namespaceWsdl;
        const char* soapAction;
        double versao;
    };
    // The query row asks for 4.00 and reaches 3.10, and its namespace must be the 3.10 one
    // although WSDL_SP also holds 4.00. For NfeInutilizacao SP has just 4.10, above the request,
    // so Usar leads to NFe_SVRS_P, and namespace and action come from that section's tables too.
    // NfeConsultaCadastro_2.0 answers a request for 2.00, and having no entry in WSDL_SP leaves
    // both texts empty without an error.
    const Caso casos[] = {
        {"Usar leads to the shared section, which gives all three", "AC", "NfeStatusServico", 4.00,
         "https://svrs.teste/status4", "urn:svrs:status", "urn:svrs:status/acao", 4.00},
        {"the state's own address", "SP", "NfeStatusServico", 4.00, "https://sp.teste/status4", "urn:sp:status",
         "urn:sp:status/acao", 4.00},
        {"4.00 asked, 3.10 and 2.00 held: 3.10, and its namespace", "SP", "NfeConsultaProtocolo", 4.00,
         "https://sp.teste/consulta310", "urn:sp:consulta310", "urn:sp:consulta310/acao", 3.10},
        {"only 4.10 held: the empty bare key sends on to Usar", "SP", "NfeInutilizacao", 4.00,
         "https://svrs.teste/inutilizacao4", "urn:svrs:inutilizacao", "urn:svrs:inutilizacao/acao", 4.00},
        {"a one-decimal key", "SP", "NfeConsultaCadastro", 2.00, "https://sp.teste/cadastro20", "", "", 2.00},
    };
    for (const Caso& caso : casos) {
        // The look-up overwrites the version, so each case works on its own copy.
        double versao = caso.versaoPedida;
        std::string url, servico, soapAction;
        componente_.LerServicoDeParams("NFe", caso.uf, TpcnTipoAmbiente::taProducao, caso.servico, versao, url, servico,
                                       soapAction);
        EXPECT_EQ(url, caso.url) << caso.descricao;
        EXPECT_EQ(servico, caso.namespaceWsdl) << caso.descricao;
        EXPECT_EQ(soapAction, caso.soapAction) << caso.descricao;
        EXPECT_DOUBLE_EQ(versao, caso.versao) << caso.descricao;
    }
}

// Unlike LerServicoDeParams, these calls do not follow Usar: the same NfeInutilizacao request that
// reached NFe_SVRS_P above finds nothing here.
TEST_P(ServicosDeTeste, OneKeyOfOneSectionLooksNoFurther) {
    double versao = 4.00;
    // A starting value shows that the look-up clears the text when it finds nothing.
    std::string url = "antes";
    componente_.LerServicoChaveDeParams("NFe_SP_P", "NfeInutilizacao", versao, url);
    EXPECT_EQ(url, "") << "only 4.10 is held and the bare key is absent";
    // Zero reports that no versioned key at or below 4.00 was found.
    EXPECT_DOUBLE_EQ(versao, 0);

    versao = 4.00;
    componente_.LerServicoChaveDeParams("NFe_XX_P", "NfeStatusServico", versao, url);
    EXPECT_EQ(url, "");
    EXPECT_DOUBLE_EQ(versao, 4.00) << "a missing section leaves the version alone";

    versao = 4.00;
    std::string servico;
    // The section does not have to be one of addresses. Here WSDL_SP is read directly, and its
    // exact 4.00 entry is preferred to 3.10.
    componente_.LerDeParams("WSDL_SP", "NfeConsultaProtocolo", versao, servico);
    EXPECT_EQ(servico, "urn:sp:consulta400");
}

// URL-QRCode has no version suffix in the table. Both look-ups find the address but report the
// version differently, so versao is set again in between.
TEST_P(ServicosDeTeste, TheBareQrCodeKeyAnswersAnyVersion) {
    double versao = 2.00;
    std::string url;
    componente_.LerServicoDeParams("NFCe", "RS", TpcnTipoAmbiente::taHomologacao, "URL-QRCode", versao, url);
    EXPECT_EQ(url, "https://rs.teste/qrcode");
    EXPECT_DOUBLE_EQ(versao, 2.00) << "the service look-up keeps the version asked";

    versao = 2.00;
    componente_.LerServicoChaveDeParams("NFCe_RS_H", "URL-QRCode", versao, url);
    EXPECT_EQ(url, "https://rs.teste/qrcode");
    EXPECT_DOUBLE_EQ(versao, 0) << "the key look-up says the bare key answered";

    EXPECT_EQ(componente_.LerURLDeParams("NFCe", "RS", TpcnTipoAmbiente::taHomologacao, "URL-ConsultaNFCe", 0),
              "https://rs.teste/consulta");
    // Returns just the version that answers: 4.00 is asked, and SP holds 2.00 and 3.10.
    EXPECT_DOUBLE_EQ(
        componente_.LerVersaoDeParams("NFe", "SP", TpcnTipoAmbiente::taProducao, "NfeConsultaProtocolo", 4.00), 3.10);
}

TEST_P(ServicosDeTeste, RefusalsNameTheSectionAndTheResource) {
    struct Caso {
        const char* modelo;
        const char* uf;
        const char* servico;
        const char* mensagem;
    };
    // RJ leads to ES and back, and the message names RJ, where the circle closes. MA is refused in
    // the name of the section Usar points to, GO in the name of its own. The distribution service
    // is in neither NFe_SP_P nor NFe_SVRS_P, and the last one reached is named. The file name in
    // the messages is the same for both sources of the table.
    const Caso casos[] = {
        {"NFe", "RJ", "NfeStatusServico",
         "Redirecionamento circular detectado: Sessão \"NFe_RJ_P\" no arquivo \"DAZoNFeServicos\""},
        {"NFe", "MA", "NfeStatusServico", "Sessão \"NFe_SVAN_P\", não encontrada no arquivo \"DAZoNFeServicos\""},
        {"NFe", "GO", "NfeStatusServico", "Sessão \"NFe_GO_P\", não encontrada no arquivo \"DAZoNFeServicos\""},
        {"NFe", "SP", "NFeDistribuicaoDFe",
         "URL para o serviço \"NFeDistribuicaoDFe\" não encontrada na sessão \"NFe_SVRS_P\" no arquivo "
         "\"DAZoNFeServicos\""},
        {"", "SP", "NfeStatusServico", "ModeloDFe não pode ser vazio"},
        {"NFe", "", "NfeStatusServico", "UF não pode ser vazia"},
    };
    for (const Caso& caso : casos) {
        double versao = 4.00;
        std::string url;
        // Wrapped in a lambda because it runs twice, once for the exception's type and once for
        // its text.
        const auto ler = [&] {
            componente_.LerServicoDeParams(caso.modelo, caso.uf, TpcnTipoAmbiente::taProducao, caso.servico, versao,
                                           url);
        };
        EXPECT_THROW(ler(), common::EDAZoDFeException) << caso.mensagem;
        EXPECT_EQ(test::Mensagem(ler), caso.mensagem);
    }
}

// A component whose status service has the schema "consStatServ", as the
// NF-e component's has.
class ComponenteComSchemas : public test::ComponenteNFeTeste {
public:
    // An empty name tells the component that the service has no schema, so its version depends on
    // the table alone.
    std::string ObterSchemaDoServico(const std::string& NomeServico) const override {
        return NomeServico == "NfeStatusServico" ? "consStatServ" : "";
    }
};

// A plain TEST, outside the two-source fixture: it loads the table through Params and needs a
// component class of its own.
TEST(TDAZoDFeServicos, TheSchemaFoundDecidesTheVersionOfAServiceThatHasOne) {
    test::PastaDoProgramaTemporaria programa;
    ComponenteComSchemas componente;
    for (std::string_view linha : platform::SplitLines(kTabela))
        componente.Configuracoes().WebServices().Params.emplace_back(linha);
    const std::filesystem::path schemas = programa.Caminho() / "Schemas";
    std::filesystem::create_directories(schemas);
    componente.Configuracoes().Arquivos().SetPathSchemas(schemas.string());

    double versao = 4.00;
    std::string url;
    // The table holds a 4.00 address for this service, yet the empty schema folder is enough to
    // refuse the look-up.
    EXPECT_EQ(test::Mensagem([&] {
                  componente.LerServicoDeParams("NFe", "SP", TpcnTipoAmbiente::taProducao, "NfeStatusServico", versao,
                                                url);
              }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + (schemas / "").string());

    // The path setting does not change, so finding this file shows that the earlier failed listing
    // was not kept.
    std::ofstream(schemas / "consStatServ_v3.10.xsd") << "<xs:schema/>";
    versao = 4.00;
    componente.LerServicoDeParams("NFe", "SP", TpcnTipoAmbiente::taProducao, "NfeStatusServico", versao, url);
    // The address is still the one for the 4.00 asked. Searching with 3.10 would have found
    // nothing under SP, whose single key for this service is 4.00, so just the reported version
    // follows the schema.
    EXPECT_EQ(url, "https://sp.teste/status4");
    EXPECT_DOUBLE_EQ(versao, 3.10) << "the schema folder holds only 3.10";
}

}  // namespace
}  // namespace quorlen::nfecomp
