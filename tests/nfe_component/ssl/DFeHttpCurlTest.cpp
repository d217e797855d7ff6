/*
 * Sends SOAP envelopes through TDFeSSL to scripted HTTPS servers on the loopback interface and
 * checks both ends: what Enviar returns or throws, and what the server recorded. Each test starts
 * its own server, prepares a facade with test::ConfigurarA1 and then changes only the settings
 * under test. Errors are compared as text, since Mensagem turns a thrown exception into its
 * message and gives "(nada lançado)" when nothing was thrown. Where a refusal belongs to the TLS
 * handshake, an empty Requests() shows that no HTTP request got through. The last tests cover
 * time-outs, first in the calling thread and then with a worker thread that may outlive the call.
 */
#include "fiscal/nfe_component/ssl/DFeHttpCurl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
using Relogio = std::chrono::steady_clock;
using test::LoopbackHttpsServer;
using test::ScriptedReply;

// Expected twice in a request: as the action parameter of Content-Type and, between quotes, as the
// SOAPAction header.
constexpr const char* kAcao = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
// The accented text makes the body comparison cover multi-byte characters too, so a change of
// encoding on the way would show.
const std::string kEnvelope =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<consStatServ>Situação do serviço</consStatServ></soap12:Body></soap12:Envelope>";

// The steady clock is not moved by adjustments of the system time, so the lower bound checked in
// thread mode holds.
double Segundos(Relogio::time_point inicio) { return std::chrono::duration<double>(Relogio::now() - inicio).count(); }

// Both PFX forms go to the same server, one facade for each, and the recorded requests are judged
// together afterwards.
TEST(TDFeHttpCurl, ClientCertificateFromModernAndLegacyPfxAndTheSoapRequestArrive) {
    LoopbackHttpsServer servidor;
    for (const auto forma : {test::PfxForm::Modern, test::PfxForm::Legacy}) {
        TDFeSSL ssl;
        test::ConfigurarA1(ssl, forma);
        EXPECT_EQ(ssl.Enviar(kEnvelope, servidor.Url("/ws/NFeStatusServico4.asmx"), kAcao), "<ok/>");
        EXPECT_EQ(ssl.HTTPResultCode(), 200);
        EXPECT_EQ(ssl.InternalErrorCode(), 0);
    }
    // The count is asserted first because a loop over an empty list would pass without checking
    // anything.
    const auto pedidos = servidor.Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& pedido : pedidos) {
        EXPECT_EQ(pedido.clientSerialHex, test::TestCertificates().a1.serialHex);
        EXPECT_EQ(pedido.method, "POST");
        EXPECT_EQ(pedido.target, "/ws/NFeStatusServico4.asmx");
        EXPECT_EQ(pedido.body, kEnvelope);
        // Enviar got no MIME type here, so the default one is expected, charset included, with the
        // action appended.
        EXPECT_EQ(pedido.Header("Content-Type"),
                  std::string("application/soap+xml; charset=utf-8; action=\"") + kAcao + "\"");
        EXPECT_EQ(pedido.Header("SOAPAction"), std::string("\"") + kAcao + "\"");
        EXPECT_EQ(pedido.Header("Authorization"), "");
    }
}

// Server certificates that fail one way each, and one of the test chain.
struct CertificadosDeServidor {
    // Issued by the intermediate, not by the root: a client that knows only the root can build the
    // chain only if the server sends the intermediate along.
    test::TestCertificate daIntermediaria =
        test::MakeServerCertificate({.serialHex = "E3", .issuer = &test::Cadeia().intermediaria});
    // Both offsets count days from now: validity began 30 days ago and ended yesterday.
    test::TestCertificate vencido =
        test::MakeServerCertificate({.serialHex = "E1", .validDays = -1, .validFromDays = -30});
    // Its only name differs from the host in the loopback server's URL, so the chain is good and
    // the name check alone fails.
    test::TestCertificate outroNome =
        test::MakeServerCertificate({.names = "DNS:sefaz.exemplo.gov.br", .serialHex = "E2"});
};

// Three rows of the table below share this cause: an authority that was not added, a self-signed
// server and an intermediate that was not sent.
constexpr const char* kNaoConfiavel = "o certificado do servidor não é de uma autoridade certificadora confiável";

// Each row gets a fresh server and a fresh facade, so no connection or loaded authority carries
// over from one case to the next.
TEST(TDFeHttpCurl, TheServerMustChainToATrustedAuthorityAndEachRefusalNamesItsCause) {
    const CertificadosDeServidor c;
    const auto& cadeia = test::Cadeia();
    const auto& padrao = test::TestCertificates();
    struct Caso {
        const char* nome;
        const test::TestCertificate* servidor;
        std::vector<const test::TestCertificate*> enviadas;  // sent after the server's own
        std::string arquivoCA;
        // Also decides the expected number of log notices: none while the check is on, exactly one
        // when it is off.
        bool verificar;
        const char* causa;  // nullptr when the exchange goes through
    };
    // Neighbouring rows differ in little, so the outcome points to one condition. The two rows
    // with the root added use the same server certificate and CA file, and only the sent chain
    // decides between success and refusal.
    const Caso casos[] = {
        {"test CA added", &padrao.server, {}, padrao.caFile.string(), true, nullptr},
        {"only the system's and ICP-Brasil's authorities", &padrao.server, {}, "", true, kNaoConfiavel},
        {"self-signed server", &padrao.untrustedServer, {}, padrao.caFile.string(), true, kNaoConfiavel},
        {"expired server certificate",
         &c.vencido,
         {},
         padrao.caFile.string(),
         true,
         "o certificado do servidor, ou o de sua autoridade, expirou"},
        {"server certificate of another name",
         &c.outroNome,
         {},
         padrao.caFile.string(),
         true,
         "o certificado do servidor não é do endereço acessado"},
        {"server sending its intermediate, root added",
         &c.daIntermediaria,
         {&cadeia.intermediaria},
         cadeia.arquivoRaiz,
         true,
         nullptr},
        {"server keeping its intermediate, root added",
         &c.daIntermediaria,
         {},
         cadeia.arquivoRaiz,
         true,
         kNaoConfiavel},
        {"check switched off", &padrao.untrustedServer, {}, padrao.caFile.string(), false, nullptr},
    };
    for (const auto& caso : casos) {
        LoopbackHttpsServer servidor({}, {.certificate = caso.servidor, .chain = caso.enviadas});
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        ssl.SetArquivoCA(caso.arquivoCA);
        ssl.SetVerificarCertificadoServidor(caso.verificar);
        std::vector<std::string> avisos;
        ssl.OnLog = [&](const std::string& aviso) { avisos.push_back(aviso); };
        const std::string url = servidor.Url("/ws");
        // Enviar's answer is dropped here; only the presence and the text of an exception matter.
        const std::string erro = Mensagem([&] { ssl.Enviar(kEnvelope, url, kAcao); });
        if (caso.causa == nullptr) {
            // Mensagem's text for a call that threw nothing, so this row expects the exchange to
            // go through.
            EXPECT_EQ(erro, "(nada lançado)") << caso.nome;
        } else {
            // The cause in Portuguese, then libcurl's own words; nothing reached the server.
            EXPECT_EQ(erro.rfind("Erro Interno: 60\r\nErro HTTP: 0\r\nURL: " + url + "\r\nFalha na comunicação com " +
                                     url + ": " + caso.causa + " (SSL",
                                 0),
                      0u)
                << caso.nome << ": " << erro;
            EXPECT_TRUE(servidor.Requests().empty()) << caso.nome;
        }
        // Switching the check off must not pass silently: the facade reports it through OnLog, and
        // a checked exchange must not log at all.
        EXPECT_EQ(avisos.size(), caso.verificar ? 0u : 1u) << caso.nome;
    }
}

TEST(TDFeHttpCurl, AServerThatRefusesTheClientCertificateIsNamedAsTheCause) {
    // TLS 1.2 ends its handshake after the server has judged the client's
    // certificate, so the refusal always arrives as the server's alert.
    const test::TestCertificate alheio = test::MakeA1({.serialHex = "A11E10", .issuer = &test::Cadeia().raiz});
    struct Caso {
        const char* nome;
        bool comCertificado;
        // Empty keeps the certificate that ConfigurarA1 set.
        std::string pfx;
    };
    const Caso casos[] = {
        {"no client certificate", false, ""},
        {"a client certificate of another authority", true,
         test::MakePfx(alheio, test::kSenhaA1, test::PfxForm::Modern)},
    };
    for (const auto& caso : casos) {
        LoopbackHttpsServer servidor({}, {.tls12Only = true});
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        // Only the PFX is replaced. The password from ConfigurarA1 stays and still opens it,
        // because MakePfx used kSenhaA1.
        if (!caso.pfx.empty()) ssl.SetDadosPFX(caso.pfx);
        ssl.SetUseCertificateHTTP(caso.comCertificado);
        const std::string url = servidor.Url("/ws");
        const std::string erro = Mensagem([&] { ssl.Enviar(kEnvelope, url, kAcao); });
        EXPECT_NE(
            erro.find("Falha na comunicação com " + url + ": o servidor recusou o certificado digital do cliente ("),
            std::string::npos)
            << caso.nome << ": " << erro;
        EXPECT_TRUE(servidor.Requests().empty()) << caso.nome;
    }
}

// An internal code of 0 beside HTTP 500 tells a failure reported by the server from a failed
// connection. The body follows the URL after an empty line.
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

// In UTF-8 "ç" takes two bytes, here at offsets 4095 and 4096, so a cut at 4096 bytes would keep
// half of it. The body has 4095 + 5 + 10000 = 14100 bytes, 4095 are shown and the text reports
// 10005 as left out.
TEST(TDFeHttpCurl, AnErrorTextCarriesOnlyTheStartOfALargeBody) {
    // The cut falls inside the "ç": the whole character is left out.
    const std::string corpo = std::string(4095, 'a') + "ção" + std::string(10000, 'b');
    // The handler holds corpo by reference, so corpo has to be declared before the server and
    // outlive it.
    LoopbackHttpsServer servidor([&](const test::RecordedRequest&, size_t) { return ScriptedReply(500, corpo); });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); }),
              "Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + servidor.Url("/ws") + "\r\n\r\n" + std::string(4095, 'a') +
                  "\r\n[... " + std::to_string(corpo.size() - 4095) + " bytes da resposta omitidos]");
}

// The 50 MiB reply is below the default limit of 64 MiB, so the refusal can come only from the
// limit lowered to 1 MiB.
TEST(TDFeHttpCurl, AReplyOverTheLimitIsRefusedWhileItDownloadsAndTheServerSeesTheConnectionClosed) {
    constexpr size_t kMiB = 1024 * 1024;
    EXPECT_EQ(TDFeSSL().TamanhoMaximoResposta(), 64 * kMiB);
    const std::string corpo(50 * kMiB, 'x');
    // A chunked reply announces no total length, so its excess shows only by counting the bytes as
    // they arrive. The other form declares its length, and both have to be refused alike.
    for (const bool emPartes : {true, false}) {
        LoopbackHttpsServer servidor([&](const test::RecordedRequest&, size_t) {
            ScriptedReply resposta(200, corpo);
            resposta.chunked = emPartes;
            return resposta;
        });
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        ssl.SetTamanhoMaximoResposta(kMiB);
        const std::string url = servidor.Url("/ws");
        const std::string erro = Mensagem([&] { ssl.Enviar(kEnvelope, url, kAcao); });
        EXPECT_NE(erro.find("Falha na comunicação com " + url + ": a resposta passou do limite de 1048576 bytes ("),
                  std::string::npos)
            << erro.substr(0, 300);
        // The error must not drag along the megabyte already downloaded.
        EXPECT_LT(erro.size(), 8192u) << "chunked " << emPartes;

        // The server's writing ends when the client lets go of the connection;
        // the wait is bounded by the test run, not measured.
        while (servidor.Deliveries().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const test::DeliveredReply entregue = servidor.Deliveries()[0];
        EXPECT_FALSE(entregue.complete) << "chunked " << emPartes;
        // What the sockets' buffers held beyond the limit, and no more.
        EXPECT_GE(entregue.bodyBytesWritten, kMiB) << "chunked " << emPartes;
        // The upper bound leaves generous room for socket buffers yet stays far below 50 MiB, so a
        // client that read the reply to its end before refusing it would fail here.
        EXPECT_LE(entregue.bodyBytesWritten, 16 * kMiB) << "chunked " << emPartes;
    }
}

// ConfigurarA1 supplies a certificate, but with its use switched off the client presents none and
// the server, which demands one by default, ends the handshake.
TEST(TDFeHttpCurl, AClientWithoutCertificateIsRefusedBeforeAnyRequest) {
    LoopbackHttpsServer servidor;
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetUseCertificateHTTP(false);
    // Only the start of the code is fixed, so 5, 52 and 56 would all match. Without TLS 1.2 being
    // forced, the client may finish its side of the handshake before the refusal arrives, and the
    // failure can then surface at different points.
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); }).rfind("Erro Interno: 5", 0), 0u);
    EXPECT_TRUE(servidor.Requests().empty());
    EXPECT_GE(servidor.FailedHandshakes(), 1);
}

TEST(TDFeHttpCurl, ABodyAboveOneMebibyteArrivesWholeAfterTheContinue) {
    LoopbackHttpsServer servidor;
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    // Each piece carries the length reached so far, starting with 6 for "<lote>", so no two pieces
    // are equal and a lost, repeated or swapped part would show in the comparison. The loop stops
    // at or just past 1572864 bytes.
    std::string grande = "<lote>";
    while (grande.size() < 1536 * 1024) grande += "<NFe>Situação " + std::to_string(grande.size()) + "</NFe>";
    grande += "</lote>";
    EXPECT_EQ(ssl.Enviar(grande, servidor.Url("/ws"), kAcao), "<ok/>");
    ASSERT_EQ(servidor.Requests().size(), 1u);
    // The client announces the large body and the server answers with the interim reply; the body
    // must still arrive complete after that extra round.
    EXPECT_EQ(servidor.Requests()[0].Header("Expect"), "100-continue");
    EXPECT_TRUE(servidor.Requests()[0].answeredContinue);
    EXPECT_EQ(servidor.Requests()[0].body, grande);
}

// Without SetTimeOutPorThread the transfer runs in the calling thread, so the HTTP layer itself
// has to end it after 600 ms.
TEST(TDFeHttpCurl, AStalledServerTimesOutInDirectMode) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest&, size_t) { return ScriptedReply::Stall(); });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetTimeOut(600);
    // Loaded beforehand, so that a failure below belongs to the exchange and not to the
    // certificate.
    ssl.CarregarCertificado();
    // The server never answers: a time-out that did not fire would hang here
    // until the test run's own limit stops it.
    const std::string erro = Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao); });
    EXPECT_EQ(erro.rfind("Erro Interno: 28\r\n", 0), 0u);
    EXPECT_NE(erro.find("Falha na comunicação com " + servidor.Url("/ws") + ": tempo de espera esgotado ("),
              std::string::npos)
        << erro;
    // The code stays readable on the facade after the exception, equal to the one in its text.
    EXPECT_EQ(ssl.InternalErrorCode(), 28);
}

TEST(TDFeHttpCurl, ThreadModeTimesOutReleasesTheLockAndCopiesTheWorkersCodes) {
    // The target picks the behaviour: "/parado" never gets an answer, and other paths get a 500 at
    // once.
    LoopbackHttpsServer servidor([](const test::RecordedRequest& pedido, size_t) {
        return pedido.target == "/parado" ? ScriptedReply::Stall() : ScriptedReply(500, "<Fault/>");
    });
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    ssl.SetTimeOutPorThread(true);
    // Below one second: the wait is still the whole time-out.
    ssl.SetTimeOut(700);

    const auto inicio = Relogio::now();
    // The caller gives up on its own here, so the text carries no codes and no URL, unlike the
    // time-out in direct mode.
    EXPECT_EQ(Mensagem([&] { ssl.Enviar(kEnvelope, servidor.Url("/parado"), kAcao); }),
              "Timeout - Não foi possível obter a resposta do servidor");
    // The 10 ms of slack absorb differences between clocks. There is no upper bound, since a
    // loaded machine may wake the thread late.
    EXPECT_GE(Segundos(inicio), 0.69);

    // The first request stalls until the server ends: an answer at all shows
    // that the abandoned worker let go of the lock.
    ssl.SetTimeOut(30000);
    // With the return-code check off, the worker hands back the body of the 500, and the code must
    // have been copied to the facade.
    EXPECT_EQ(ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao, "", "Bearer abc", false), "<Fault/>");
    EXPECT_EQ(ssl.HTTPResultCode(), 500);
    EXPECT_EQ(servidor.Requests().back().Header("Authorization"), "Bearer abc");
    // With the check on, the worker's exception reaches the caller with its own text kept behind a
    // prefix that names the thread.
    EXPECT_NE(Mensagem([&] {
                  ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao);
              }).find("Erro na thread de envio: Erro Interno: 0\r\nErro HTTP: 500"),
              std::string::npos);
}

// The inner block destroys the facade while the server is still alive and stalling. This order is
// the point of the test: declared in one scope without the block, the same wait would not be set
// apart from the server's end.
TEST(TDFeHttpCurl, FreeingTheFacadeWhileItsWorkerIsStalledWaitsForTheWorker) {
    LoopbackHttpsServer servidor([](const test::RecordedRequest&, size_t) { return ScriptedReply::Stall(); });
    {
        TDFeSSL ssl;
        test::ConfigurarA1(ssl);
        ssl.SetTimeOutPorThread(true);
        ssl.SetTimeOut(3000);
        // The call returns by exception after 3 seconds, and the end of the block then runs the
        // facade's destructor.
        EXPECT_THROW(ssl.Enviar(kEnvelope, servidor.Url("/ws"), kAcao), common::EDAZoDFeException);
    }
    // The server stalls until it ends, after this block: had the facade's end
    // waited for the server instead of its cancelled worker, the test would hang.
}

}  // namespace
}  // namespace quorlen::nfecomp
