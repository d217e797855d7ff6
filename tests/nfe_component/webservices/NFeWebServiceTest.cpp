// The NF-e web-service base: header by layout, table look-up, status and
// what a call puts back, and which documents go through the integrator.
#include "fiscal/nfe_component/webservices/NFeWebService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/FakeIntegrator.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using nfe::TStatusDAZoNFe;

// These two values are written into the service table by Componente and expected back in the
// request. The action is built from the service, so the service has to be defined first.
const std::string kServico = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
const std::string kAcao = kServico + "/nfeStatusServicoNF";

// A status service over the NF-e base: the request is fixed, the reply is
// taken whole.
class StatusTeste : public nfecomp::TNFeWebService {
public:
    // By the time this body runs the object is already a StatusTeste, so the virtual call reaches
    // the Clear below. A call made from the base constructor would not, and Status and Layout
    // would lack their values.
    explicit StatusTeste(nfecomp::TDAZoNFe* owner) : TNFeWebService(owner) { Clear(); }
    std::string ClassName() const override { return "TStatusTeste"; }
    // The base runs first, so that whatever it resets cannot undo the two values set after it. The
    // layout goes with the NfeStatusServico entries of the service table.
    void Clear() override {
        TNFeWebService::Clear();
        Status = TStatusDAZoNFe::stNFeStatusServico;
        Layout = nfe::TLayOut::LayNfeStatusServico;
    }
    // Hook run while the reply is being treated, that is, in the middle of a call. A test uses it
    // to look at the state of the component at that moment or to throw from there; left empty, it
    // is skipped.
    std::function<void()> durante;

protected:
    // The service and action the table gave stand.
    void DefinirServicoEAction() override {}
    void DefinirDadosMsg() override { DadosMsg = "<consStatServ/>"; }
    // The method name is set after the base has put in its own parameters. An integrator has to be
    // linked to the component here, since the pointer is used as it comes.
    void DefinirParametrosIntegrador() override {
        TNFeWebService::DefinirParametrosIntegrador();
        FPDAZoNFe->Integrador()->SetNomeMetodo("NFeStatusServico", false);
    }
    // The hook runs before RetWS is filled, so an exception thrown by it leaves the reply
    // untreated and goes out through Executar.
    bool TratarResposta() override {
        if (durante) durante();
        RetWS = RetornoWS;
        ValidarRetornoWS();
        return true;
    }
};

// A component with the test A1, trusting the test CA, whose service table
// sends SP's status service (3.10 and 4.00, NF-e and NFC-e) to url.
class Componente : public nfecomp::TDAZoNFe {
public:
    explicit Componente(const std::string& url) {
        Configuracoes().Geral().SetSSLLib(nfecomp::TSSLLib::libOpenSSL);
        Configuracoes().Arquivos().SetPathSchemas(SchemaPath("nfe_PL_009_V4").string());
        Configuracoes().Certificados().SetDadosPFX(MakePfx(TestCertificates().a1, kSenhaA1, PfxForm::Modern));
        Configuracoes().Certificados().SetSenha(kSenhaA1);
        SSL().SetArquivoCA(TestCertificates().caFile.string());
        SSL().SetTimeOut(30000);
        // The table is a list of INI lines, so each section's keys have to follow its heading. The
        // section of a model names two others, WSDL_T and SOAP_T, which both models share. For NFe
        // in 4.00 the look-up gives url from NFe_SP_H, kServico from WSDL_T and kAcao from SOAP_T.
        for (const char* modelo : {"NFe", "NFCe"}) {
            // The elements of a braced list in a range loop must all be of one type, which is why
            // the bare literals are wrapped in std::string.
            for (const std::string& linha :
                 {"[" + std::string(modelo) + "_SP_H]", std::string("WSDL=WSDL_T"), std::string("SoapAction=SOAP_T"),
                  "NfeStatusServico_3.10=" + url, "NfeStatusServico_4.00=" + url})
                Configuracoes().WebServices().Params.push_back(linha);
        }
        for (const std::string& linha : {std::string("[WSDL_T]"), "NfeStatusServico_3.10=" + kServico,
                                         "NfeStatusServico_4.00=" + kServico, std::string("[SOAP_T]"),
                                         "NfeStatusServico_3.10=" + kAcao, "NfeStatusServico_4.00=" + kAcao})
            Configuracoes().WebServices().Params.push_back(linha);
        // Each change appends the status read at that moment, so Estados holds the states in the
        // order they were passed through. The handler captures this, so it is tied to this very
        // object.
        OnStatusChange = [this](nfecomp::TDAZoDFe&) { Estados.push_back(Status()); };
    }
    std::vector<TStatusDAZoNFe> Estados;
};

class TNFeWebServiceTest : public ::testing::Test {
protected:
    // A fixture member is built before the test body and destroyed after it, so it outlives the
    // components the bodies create.
    PastaDoProgramaTemporaria programa_;
};

TEST_F(TNFeWebServiceTest, Layout400SendsNoHeaderAnd310SendsStateAndVersion) {
    LoopbackHttpsServer servidor;
    Componente componente(servidor.Url("/ws"));
    StatusTeste servico(&componente);
    struct Caso {
        nfe::TpcnVersaoDF versao;
        std::string cabecalho;
    };
    const Caso casos[] = {
        {nfe::TpcnVersaoDF::ve400, ""},
        {nfe::TpcnVersaoDF::ve310, "<soap12:Header><nfeCabecMsg xmlns=\"" + kServico +
                                       "\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>"},
    };
    for (const Caso& caso : casos) {
        componente.Configuracoes().Geral().VersaoDF = caso.versao;
        ASSERT_TRUE(servico.Executar());
        const std::string corpo = servidor.Requests().back().body;
        const size_t inicio = corpo.find("<soap12:Header");
        // Takes the text from the opening of the header up to the body. When there is no header
        // the result is an empty string, which is what the 4.00 case expects.
        EXPECT_EQ(inicio == std::string::npos ? std::string() : corpo.substr(inicio, corpo.find("<soap12:Body") - inicio),
                  caso.cabecalho);
        EXPECT_EQ(servico.HeaderElement, "nfeCabecMsg") << "put back after the call";
        EXPECT_EQ(servidor.Requests().back().Header("Content-Type"),
                  "application/soap+xml; charset=utf-8; action=\"" + kAcao + "\"");
    }
    // These fields keep the values of the last call, so 3.10 is expected because that case comes
    // last in the table.
    EXPECT_EQ(servico.VersaoServico, "3.10");
    EXPECT_EQ(servico.URL, servidor.Url("/ws"));
    EXPECT_EQ(servico.Servico, kServico);
}

TEST_F(TNFeWebServiceTest, TheStatusShowsDuringTheCallAndTheSslTypeAndHeaderComeBackAfterAFailure) {
    LoopbackHttpsServer servidor;
    Componente componente(servidor.Url("/ws"));
    componente.SSL().SetSSLType(nfecomp::TSSLType::LT_TLSv1_2);
    StatusTeste servico(&componente);
    // The TLS version is changed in mid-call so that the check after the failure proves the old
    // value was put back, not merely left alone. HeaderElement is already empty here, and the
    // exception then leaves through Executar.
    servico.durante = [&] {
        EXPECT_EQ(componente.Status(), TStatusDAZoNFe::stNFeStatusServico);
        EXPECT_EQ(servico.HeaderElement, "");
        componente.SSL().SetSSLType(nfecomp::TSSLType::LT_TLSv1_3);
        throw std::runtime_error("resposta ilegível");
    };
    // The text of the exception comes out with a line break before it.
    EXPECT_EQ(Mensagem([&] { servico.Executar(); }), "\r\nresposta ilegível");
    EXPECT_EQ(componente.Status(), TStatusDAZoNFe::stIdle);
    EXPECT_EQ(componente.SSL().SSLType(), nfecomp::TSSLType::LT_TLSv1_2);
    EXPECT_EQ(servico.HeaderElement, "nfeCabecMsg");
    // Exactly two changes: into the service's status, and back to idle although the call failed.
    EXPECT_EQ(componente.Estados,
              (std::vector<TStatusDAZoNFe>{TStatusDAZoNFe::stNFeStatusServico, TStatusDAZoNFe::stIdle}));
}

TEST_F(TNFeWebServiceTest, AnNFeGoesToTheServerAndAnNFCeThroughTheIntegratorWhichStaysLinked) {
    // Indices start at 0, so the connection dropped is that of the second request.
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t indice) {
        return indice == 1 ? ScriptedReply::Drop() : ScriptedReply(200, "<ret>servidor</ret>");
    });
    Componente componente(servidor.Url("/ws"));
    const fs::path pasta = MakeTempDir("ws-nfe-integrador");
    fs::create_directories(pasta / "input");
    fs::create_directories(pasta / "output");
    // The answer of the service travels in the seventh of the fields separated by bars; the text
    // expected at the end of this test is what the component makes of it.
    FakeIntegrator fake(pasta / "input", pasta / "output", [](const IntegratorCommand& c) {
        return IntegratorReply(c.session, "<retorno>1|2|3|4|5|6|PHJldD5pbnRlZ3JhZG9yPC9yZXQ+</retorno>");
    });
    nfecomp::TDAZoIntegrador integrador;
    integrador.SetPastaInput((pasta / "input").string());
    integrador.SetPastaOutput((pasta / "output").string());
    componente.SetIntegrador(&integrador);
    StatusTeste servico(&componente);

    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(servico.RetornoWS, "<ret>servidor</ret>");
    EXPECT_EQ(componente.Integrador(), &integrador);
    EXPECT_FALSE(Mensagem([&] { servico.Executar(); }).empty()) << "the dropped send raises";
    EXPECT_EQ(componente.Integrador(), &integrador) << "linked again after the failure";
    EXPECT_EQ(servidor.Requests().size(), 2u);
    // Two sends reached the server, the dropped one included, and none reached the integrator
    // although it was linked throughout.
    EXPECT_TRUE(fake.Taken().empty());

    // Only the model changes here, so it alone decides the route. The server's count stays at 2
    // while the integrator takes its first command.
    componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(servico.RetornoWS, "<ret>integrador</ret>");
    EXPECT_EQ(servidor.Requests().size(), 2u);
    ASSERT_EQ(fake.Taken().size(), 1u);
    EXPECT_NE(fake.Taken()[0].text.find("NFCE"), std::string::npos);
    // The integrator was declared after the component and is therefore destroyed first. Unlinking
    // it keeps the component from holding a pointer to an object that is gone.
    componente.SetIntegrador(nullptr);
    fs::remove_all(pasta);
}

TEST_F(TNFeWebServiceTest, TheModelComesFromTheKeyOrElseFromTheConfiguration) {
    // Nothing is sent in this test; the address only fills the table.
    Componente componente("https://127.0.0.1:1/ws");
    componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFe);
    StatusTeste servico(&componente);
    struct Caso {
        std::string chave;
        nfe::TpcnModeloDF modelo;
    };
    // The model is digits 21 and 22 of the key, after the state (2), year and month (4) and CNPJ
    // (14). The first key has 65 there and gives NFC-e against the configuration; spaces around a
    // key are ignored. The third has 99, no known model, and falls back to the configured one, as
    // does an empty key.
    const Caso casos[] = {
        {"35240311222333000181650010000000011000000015", nfe::TpcnModeloDF::moNFCe},
        {"  35240311222333000181550010000000011000000015  ", nfe::TpcnModeloDF::moNFe},
        {"35240311222333000181990010000000011000000015", nfe::TpcnModeloDF::moNFe},
        {"", nfe::TpcnModeloDF::moNFe},
    };
    for (const Caso& caso : casos) EXPECT_EQ(servico.ExtrairModeloChaveAcesso(caso.chave), caso.modelo) << caso.chave;
    // With the configuration changed, the same empty key has to give the other model.
    componente.Configuracoes().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    EXPECT_EQ(servico.ExtrairModeloChaveAcesso(""), nfe::TpcnModeloDF::moNFCe);
}

}  // namespace
}  // namespace quorlen::test
