#include "fiscal/nfe_component/ssl/DFeHttpCurl.h"

#include <gtest/gtest.h>

#include <chrono>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
using Relogio = std::chrono::steady_clock;
using test::LoopbackHttpsServer;
using test::ScriptedReply;

constexpr const char* kAcao = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
const std::string kEnvelope =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<consStatServ>Situação do serviço</consStatServ></soap12:Body></soap12:Envelope>";

double Segundos(Relogio::time_point inicio) { return std::chrono::duration<double>(Relogio::now() - inicio).count(); }

TEST(TDFeHttpCurl, ClientCertificateFromModernAndLegacyPfxAndTheSoapRequestArrive) {
    LoopbackHttpsServer servidor;
    for (const auto forma : {test::PfxForm::Modern, test::PfxForm::Legacy}) {
        TDFeSSL ssl;
        test::ConfigurarA1(ssl, forma);
        EXPECT_EQ(ssl.Enviar(kEnvelope, servidor.Url("/ws/NFeStatusServico4.asmx"), kAcao), "<ok/>");
        EXPECT_EQ(ssl.HTTPResultCode(), 200);
        EXPECT_EQ(ssl.InternalErrorCode(), 0);
    }
    const auto pedidos = servidor.Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& pedido : pedidos) {
        EXPECT_EQ(pedido.clientSerialHex, test::TestCertificates().a1.serialHex);
        EXPECT_EQ(pedido.method, "POST");
        EXPECT_EQ(pedido.target, "/ws/NFeStatusServico4.asmx");
        EXPECT_EQ(pedido.body, kEnvelope);
        EXPECT_EQ(pedido.Header("Content-Type"),
                  std::string("application/soap+xml; charset=utf-8; action=\"") + kAcao + "\"");
        EXPECT_EQ(pedido.Header("SOAPAction"), std::string("\"") + kAcao + "\"");
        EXPECT_EQ(pedido.Header("Authorization"), "");
    }
}

TEST(TDFeHttpCurl, TheServerIsTrustedThroughTheCaFileAndAnUncheckedExchangeIsLogged) {
    struct Caso {
        const char* nome;
        bool servidorConfiavel;
        bool comArquivoCA;
        bool verificar;
        bool passa;
    };
    const Caso casos[] = {
        {"test CA added", true, true, true, true},
        {"system bundle only", true, false, true, false},
        {"self-signed server", false, true, true, false},
        {"check switched off", false, true, false, true},
    };
    for (const auto& caso : casos) {
        LoopbackHttpsServer servidor(
            {}, {.certificate = caso.servidorConfiavel ? &test::TestCertificates().server
                                                       : &test::TestCertificates().untrustedServer});
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        if (!caso.comArquivoCA) ssl.SetArquivoCA("");
        ssl.SetVerificarCertificadoServidor(caso.verificar);
        std::vector<std::string> avisos;
        ssl.OnLog = [&](const std::string& aviso) { avisos.push_back(aviso); };
        const std::string erro = Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); });
        if (caso.passa) {
            EXPECT_EQ(erro, "(nada lançado)") << caso.nome;
        } else {
            // libcurl's own words follow the codes; nothing reached the server.
            EXPECT_EQ(erro.rfind("Erro Interno: 60\r\nErro HTTP: 0\r\nURL: " + servidor.Url("/ws") +
                                     "\r\nSSL certificate problem",
                                 0),
                      0u)
                << caso.nome << ": " << erro;
            EXPECT_TRUE(servidor.Requests().empty()) << caso.nome;
        }
        EXPECT_EQ(avisos.size(), caso.verificar ? 0u : 1u) << caso.nome;
    }
}

TEST(TDFeHttpCurl, AServerErrorGivesTheCodesTheUrlAndTheBodyReceived) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest&, size_t) { return ScriptedReply(500, "<Fault/>"); });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); }),
              "Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + servidor.Url("/ws") + "\r\n\r\n<Fault/>");
    EXPECT_EQ(ssl.HTTPResultCode(), 500);
    // Without the check the body is the answer, and the Authorization header goes along.
    EXPECT_EQ(ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao, "text/xml", "Bearer abc", false), "<Fault/>");
    EXPECT_EQ(servidor.Requests().back().Header("Authorization"), "Bearer abc");
    EXPECT_EQ(servidor.Requests().back().Header("Content-Type"), std::string("text/xml; action=\"") + kAcao + "\"");
}

TEST(TDFeHttpCurl, AClientWithoutCertificateIsRefusedBeforeAnyRequest) {
    LoopbackHttpsServer servidor;
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetUseCertificateHTTP(false);
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); }).rfind("Erro Interno: 5", 0), 0u);
    EXPECT_TRUE(servidor.Requests().empty());
    EXPECT_GE(servidor.FailedHandshakes(), 1);
}

TEST(TDFeHttpCurl, ABodyAboveOneMebibyteArrivesWholeAfterTheContinue) {
    LoopbackHttpsServer servidor;
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    std::string grande = "<lote>";
    while (grande.size() < 1536 * 1024) grande += "<NFe>Situação " + std::to_string(grande.size()) + "</NFe>";
    grande += "</lote>";
    EXPECT_EQ(ssl.Enviar(grande, servidor.Url("/ws"), kAcao), "<ok/>");
    ASSERT_EQ(servidor.Requests().size(), 1u);
    EXPECT_EQ(servidor.Requests()[0].Header("Expect"), "100-continue");
    EXPECT_TRUE(servidor.Requests()[0].answeredContinue);
    EXPECT_EQ(servidor.Requests()[0].body, grande);
}

TEST(TDFeHttpCurl, AStalledServerTimesOutInDirectMode) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest&, size_t) { return ScriptedReply::Stall(); });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetTimeOut(600);
    ssl.CarregarCertificado();
    // The server never answers: a time-out that did not fire would hang here
    // until the test run's own limit stops it.
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); }).rfind("Erro Interno: 28\r\n", 0),
              0u);
    EXPECT_EQ(ssl.InternalErrorCode(), 28);
}

TEST(TDFeHttpCurl, ThreadModeTimesOutReleasesTheLockAndCopiesTheWorkersCodes) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest& pedido, size_t) {
        return pedido.target == "/parado" ? ScriptedReply::Stall() : ScriptedReply(500, "<Fault/>");
    });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetTimeOutPorThread(true);
    // Below one second: the wait is still the whole time-out.
    ssl.SetTimeOut(700);

    const auto inicio = Relogio::now();
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/parado"), kAcao); }),
              "Timeout - Não foi possível obter a resposta do servidor");
    EXPECT_GE(Segundos(inicio), 0.69);

    // The first request stalls until the server ends: an answer at all shows
    // that the abandoned worker let go of the lock.
    ssl.SetTimeOut(30000);
    EXPECT_EQ(ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao, "", "Bearer abc", false), "<Fault/>");
    EXPECT_EQ(ssl.HTTPResultCode(), 500);
    EXPECT_EQ(servidor.Requests().back().Header("Authorization"), "Bearer abc");
    EXPECT_NE(Mensagem([&] {
                  ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao);
              }).find("Erro na thread de envio: Erro Interno: 0\r\nErro HTTP: 500"),
              std::string::npos);
}

TEST(TDFeHttpCurl, FreeingTheFacadeWhileItsWorkerIsStalledWaitsForTheWorker) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest&, size_t) { return ScriptedReply::Stall(); });
    {
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        ssl.SetTimeOutPorThread(true);
        ssl.SetTimeOut(3000);
        EXPECT_THROW(ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao), common::EDAZoDFeException);
    }
    // The server stalls until it ends, after this block: had the facade's end
    // waited for the server instead of its cancelled worker, the test would hang.
}

}  // namespace
}  // namespace quorlen::nfecomp
