// Authorities' servers that the strict TLS settings refuse and older stacks
// reached (a 1024-bit ephemeral key, no secure renegotiation), on 127.0.0.1:
// reached once more with those allowed only when the host is in the
// component's service table and the retry is on, with the client
// certificate and the server's verification as in the first try.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fiscal/nfe_component/webservices/NFeStatusServico.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"
#include "tests/support/GnutlsServer.h"
#include "tests/support/TunnelProxy.h"

namespace quorlen::test {
namespace {

constexpr const char* kChaveCurta = "chave efêmera do servidor pequena demais";
constexpr const char* kSemRenegociacao = "servidor sem renegociação segura";
constexpr const char* kNaoConfiavel = "o certificado do servidor não é de uma autoridade certificadora confiável";

std::string AvisoDeNovaTentativa(const std::string& causa, const std::string& host = "127.0.0.1") {
    return "AVISO: " + host + " recusado pelo TLS estrito (" + causa +
           "); nova tentativa com o TLS compatível, só para este servidor";
}

TEST(CompatibilidadeTLS, AnAuthorityOnOlderTlsIsReachedOnceMoreAndEveryOtherCaseIsRefusedByItsCause) {
    const LoopbackHttpsServer chaveCurta({}, {.dhe1024Only = true});
    const LoopbackHttpsServer chaveCurtaNaoConfiavel(
        {}, {.certificate = &TestCertificates().untrustedServer, .dhe1024Only = true});
    const GnutlsServer semRenegociacao({.priority = kWithoutSafeRenegotiation});
    const GnutlsServer semRenegociacaoNaoConfiavel(
        {.priority = kWithoutSafeRenegotiation, .certificate = &TestCertificates().untrustedServer});
    struct Caso {
        const char* nome;
        std::string url;
        bool daTabela;      // the service table points the service at the server
        bool compativel;    // the facade's switch
        const char* causa;  // nullptr when the server is reached
        const char* aviso;  // the cause the retry's warning names; nullptr when there is no retry
    };
    const Caso casos[] = {
        {"short key, authority", chaveCurta.Url("/ws"), true, true, nullptr, kChaveCurta},
        {"short key, another host", chaveCurta.Url("/ws"), false, true, kChaveCurta, nullptr},
        {"short key, switched off", chaveCurta.Url("/ws"), true, false, kChaveCurta, nullptr},
        // The certificate is checked before the key exchange: the first refusal is the certificate's.
        {"short key, untrusted", chaveCurtaNaoConfiavel.Url("/ws"), true, true, kNaoConfiavel, nullptr},
        {"no secure renegotiation, authority", semRenegociacao.Url("/ws"), true, true, nullptr, kSemRenegociacao},
        {"no secure renegotiation, another host", semRenegociacao.Url("/ws"), false, true, kSemRenegociacao, nullptr},
        {"no secure renegotiation, switched off", semRenegociacao.Url("/ws"), true, false, kSemRenegociacao, nullptr},
        {"no secure renegotiation, untrusted", semRenegociacaoNaoConfiavel.Url("/ws"), true, true, kNaoConfiavel,
         kSemRenegociacao},
    };
    for (const auto& caso : casos) {
        ComponenteAutoridade componente(caso.daTabela ? caso.url : "https://nfe.exemplo.gov.br/ws",
                                        {"NfeStatusServico_4.00"});
        componente.CarregarIniParams();
        componente.SSL().CarregarCertificado();
        componente.SSL().SetCompatibilidadeTLS(caso.compativel);
        const std::string erro = Mensagem([&] { EXPECT_EQ(componente.SSL().HTTPGet(caso.url), "<ok/>") << caso.nome; });
        if (caso.causa == nullptr) {
            EXPECT_EQ(erro, "(nada lançado)") << caso.nome;
        } else {
            EXPECT_EQ(erro.rfind("Falha na comunicação com " + caso.url + ": " + caso.causa + " (", 0), 0u)
                << caso.nome << ": " << erro;
        }
        const std::vector<std::string> esperado =
            caso.aviso == nullptr ? std::vector<std::string>{} : std::vector{AvisoDeNovaTentativa(caso.aviso)};
        EXPECT_EQ(componente.Log, esperado) << caso.nome;
    }
    // Reached once, through the retry, with the component's certificate.
    const auto pedidos = chaveCurta.Requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].clientSerialHex, TestCertificates().a1.serialHex);
}

// A component just made knows the authorities of the table the program
// carries: a raw exchange with one of them, before any service table is
// loaded, gets the retry. The proxy takes every host to the loopback server,
// whose certificate carries both names; the other host keeps the strict
// settings.
TEST(CompatibilidadeTLS, AFreshComponentRetriesAnAuthorityOfTheTableItCarriesBeforeAnyTableIsLoaded) {
    const std::string autoridade = "homologacao.nfe.fazenda.sp.gov.br";
    const std::string outro = "nfe.exemplo.gov.br";
    const TestCertificate certificado =
        MakeServerCertificate({.names = "DNS:" + autoridade + ",DNS:" + outro, .serialHex = "E4"});
    const LoopbackHttpsServer servidor({}, {.certificate = &certificado, .dhe1024Only = true});
    const TunnelProxy proxy(servidor.Port());
    struct Caso {
        std::string host;
        const char* causa;  // nullptr when the server is reached
    };
    for (const Caso& caso : {Caso{autoridade, nullptr}, Caso{outro, kChaveCurta}}) {
        // Its service table names no address, and nothing loads it.
        ComponenteAutoridade componente({}, {});
        componente.SSL().CarregarCertificado();
        componente.SSL().SetProxyHost("127.0.0.1");
        componente.SSL().SetProxyPort(std::to_string(proxy.Port()));
        const std::string url = "https://" + caso.host + "/ws/nfestatusservico4.asmx";
        const std::string erro = Mensagem([&] { EXPECT_EQ(componente.SSL().HTTPGet(url), "<ok/>") << caso.host; });
        if (caso.causa == nullptr) {
            EXPECT_EQ(erro, "(nada lançado)");
            EXPECT_EQ(componente.Log, std::vector{AvisoDeNovaTentativa(kChaveCurta, caso.host)});
        } else {
            EXPECT_EQ(erro.rfind("Falha na comunicação com " + url + ": " + caso.causa + " (", 0), 0u) << erro;
            EXPECT_EQ(componente.Log, std::vector<std::string>{});
        }
    }
    EXPECT_EQ(proxy.Targets(), (std::vector<std::string>{autoridade + ":443", autoridade + ":443", outro + ":443"}));
    const auto pedidos = servidor.Requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].target, "/ws/nfestatusservico4.asmx");
    EXPECT_EQ(pedidos[0].clientSerialHex, TestCertificates().a1.serialHex);
}

// The whole call of a service, as a store makes it: the reply is read and
// the component's log tells the retry, on the caller's thread also when a
// worker sends (a window's log handler is safe there only).
TEST(CompatibilidadeTLS, TheStatusServiceOfAnAuthorityWithAShortKeyIsReadAndTheRetryLoggedOnTheCallersThread) {
    LoopbackHttpsServer servidor(
        [](const RecordedRequest&, size_t) {
            return ScriptedReply(
                200, RespostaSoap("nfeResultMsg",
                                  "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                  "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat>"
                                  "<xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
                                  "<dhRecbto>2024-03-10T14:30:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>"));
        },
        {.dhe1024Only = true});
    for (const bool porThread : {false, true}) {
        ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeStatusServico_4.00"});
        componente.Configuracoes().WebServices().SetTimeOutPorThread(porThread);
        std::vector<std::thread::id> threadsDosAvisos;
        componente.OnGerarLog = [&](const std::string& linha, bool&) {
            if (linha == AvisoDeNovaTentativa(kChaveCurta)) threadsDosAvisos.push_back(std::this_thread::get_id());
        };
        nfecomp::TNFeStatusServico& status = componente.WebServices().StatusServico();
        ASSERT_TRUE(status.Executar()) << porThread;
        EXPECT_EQ(status.cStat(), 107) << porThread;
        EXPECT_EQ(threadsDosAvisos, std::vector{std::this_thread::get_id()}) << porThread;
    }
}

}  // namespace
}  // namespace quorlen::test
