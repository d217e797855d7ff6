// The status service: its reply, the wait it sets for the receipt query, and
// the reception time of the shared virtual authority's servers.
#include "fiscal/nfe_component/webservices/NFeStatusServico.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/nfe_component/webservices/LoteTeste.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {
namespace {

// The reply differs between tests only in dhRecbto. The other values are fixed and the
// expectations below rest on them: status 107, state 12, a mean time of 3, and the reason and
// observation that make up the message.
std::string RetConsStatServ(const std::string& dhRecbto) {
    return "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SVRS202403</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>12</cUF>"
           "<dhRecbto>" +
           dhRecbto + "</dhRecbto><tMed>3</tMed><xObs>Ambiente de testes</xObs></retConsStatServ>";
}

TEST(NFeStatusServico, TheMeanTimeSetsTheReceiptWaitOnlyWhenAsked) {
    // The same reply is given to each request, so the two passes of the loop differ only in the
    // setting under test.
    LoopbackHttpsServer servidor([](const RecordedRequest&, size_t) {
        return ScriptedReply(200, RespostaSoap("nfeResultMsg", RetConsStatServ("2024-03-10T14:30:00-03:00")));
    });
    ComponenteLote componente(servidor.Url("/ws"));
    auto& webServices = componente.nfe.Configuracoes().WebServices();
    nfecomp::TNFeStatusServico& status = componente.nfe.WebServices().StatusServico();
    // The wait is put back to zero before each pass, so a value left by an earlier call cannot
    // satisfy the check. With the setting off it stays 0; with it on, the tMed of 3 in the reply
    // becomes 3 x 1000 = 3000.
    for (const bool ajusta : {false, true}) {
        webServices.AguardarConsultaRet = 0;
        webServices.AjustaAguardaConsultaRet = ajusta;
        ASSERT_TRUE(status.Executar());
        EXPECT_EQ(webServices.AguardarConsultaRet, ajusta ? 3000u : 0u);
    }
    EXPECT_EQ(status.TMed(), 3);
    EXPECT_EQ(status.cStat(), 107);
    // The reply says 12 while the request below carries 35, so this value can only have been read
    // from the reply.
    EXPECT_EQ(status.cUF(), 12);
    // The message is xMotivo and xObs joined by a line break.
    EXPECT_EQ(status.Msg, "Serviço em Operação\r\nAmbiente de testes");
    EXPECT_EQ(DadosDoPedido(servidor.Requests().back()),
              "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
}

// A megabyte of "<" before the result (here in a comment) costs one pass of
// the reply's text: the status is read as from a plain reply.
TEST(NFeStatusServico, ARunOfLessThanSignsInTheReplyIsPassedOver) {
    // Only the opening Body tag matches the text replaced, so the comment is inserted once, ahead
    // of the result. It holds 1 << 20 = 1,048,576 signs.
    const std::string resposta =
        platform::ReplaceAll(RespostaSoap("nfeResultMsg", RetConsStatServ("2024-03-10T14:30:00-03:00")), "<soap:Body>",
                             "<!--" + std::string(1 << 20, '<') + "--><soap:Body>");
    LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) { return ScriptedReply(200, resposta); });
    ComponenteLote componente(servidor.Url("/ws"));
    nfecomp::TNFeStatusServico& status = componente.nfe.WebServices().StatusServico();
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(status.cStat(), 107);
    EXPECT_EQ(status.Msg, "Serviço em Operação\r\nAmbiente de testes");
}

// The status is read from the result cut out of the envelope; a DOCTYPE
// anywhere in the reply refuses it all the same, and one in a comment or a
// CDATA section is no declaration.
TEST(NFeStatusServico, AReplyDeclaringADoctypeAnywhereIsRefusedAndOneInACommentOrCdataIsNot) {
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const std::string doctype = "<!DOCTYPE soap:Envelope [<!ENTITY x \"y\">]>";
    const std::string resposta = RespostaSoap("nfeResultMsg", RetConsStatServ("2024-03-10T14:30:00-03:00"));
    struct Caso {
        const char* onde;
        std::string texto;
        bool recusada;
    };
    // Each variant is made by replacing the exact text of the XML declaration or of the opening
    // Body tag. If RespostaSoap stopped writing either one, nothing would be inserted: the refused
    // cases would fail, and the accepted ones would pass without a DOCTYPE in them.
    const Caso casos[] = {
        {"before the envelope", platform::ReplaceAll(resposta, declaracao, declaracao + doctype), true},
        {"in the body beside the result", platform::ReplaceAll(resposta, "<soap:Body>", "<soap:Body>" + doctype), true},
        {"in a comment of the prolog",
         platform::ReplaceAll(resposta, declaracao, declaracao + "<!--" + doctype + "-->"), false},
        {"in a CDATA section of the header",
         platform::ReplaceAll(resposta, "<soap:Body>",
                              "<soap:Header><![CDATA[" + doctype + "]]></soap:Header><soap:Body>"),
         false},
    };
    // The request's index picks the case, so each Executar has to send exactly one request. A
    // second send for one case would pair the later cases with the wrong reply.
    LoopbackHttpsServer servidor(
        [&](const RecordedRequest&, size_t indice) { return ScriptedReply(200, casos[indice].texto); });
    ComponenteLote componente(servidor.Url("/ws"));
    nfecomp::TNFeStatusServico& status = componente.nfe.WebServices().StatusServico();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.onde);
        // Mensagem gives back the text of what the call threw, or a fixed phrase when nothing was
        // thrown. The inner expectation counts only when Executar returns.
        const std::string mensagem = Mensagem([&] { EXPECT_TRUE(status.Executar()); });
        if (caso.recusada) {
            // Only the end of the message is compared; the text put before the reason is left
            // free.
            EXPECT_TRUE(mensagem.ends_with(
                "\r\nXML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"))
                << mensagem;
            // The refused replies hold status 107 in their text, so 0 shows that nothing was taken
            // from them.
            EXPECT_EQ(status.cStat(), 0);
        } else {
            EXPECT_EQ(mensagem, "(nada lançado)");
            EXPECT_EQ(status.cStat(), 107);
        }
    }
}

// A state served by the shared virtual authority, answered in place of the
// network: its servers' domain is the one the service table gives them.
TEST(NFeStatusServico, AnSvrsReceptionTimeAnHourAheadIsPutBack) {
    // Declared before the component, so that it is destroyed after it.
    PastaDoProgramaTemporaria programa;
    // The reception times below are measured against this clock, which stands at 14:30:00.
    VirtualTime tempo(platform::EncodeDateTime(2024, 3, 10, 14, 30, 0));
    nfecomp::TDAZoNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSchemas(SchemaPath("nfe_PL_009_V4").string());
    nfe.Configuracoes().Geral().Salvar = false;
    nfe.Configuracoes().WebServices().SetUF("AC");
    std::string resposta;
    std::string url;
    // The handler holds references to url and resposta: a case sets its reply before calling
    // Executar and reads the address afterwards. The two integer outputs are left as they came in.
    nfe.OnTransmit = [&](const std::string&, const std::string& URL, const std::string&, const std::string&,
                         std::string& Resposta, int&, int&) {
        url = URL;
        Resposta = RespostaSoap("nfeResultMsg", resposta);
    };
    struct Caso {
        std::string recebido;
        platform::TDateTime esperado;
    };
    // Against the clock of 14:30, the first time is 60 minutes ahead and comes back as 14:30. The
    // second is only 40 minutes ahead and has to stay at 15:10, so the correction must not touch a
    // smaller difference.
    const Caso casos[] = {
        {"2024-03-10T15:30:00-03:00", platform::EncodeDateTime(2024, 3, 10, 14, 30, 0)},
        {"2024-03-10T15:10:00-03:00", platform::EncodeDateTime(2024, 3, 10, 15, 10, 0)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recebido);
        resposta = RetConsStatServ(caso.recebido);
        ASSERT_TRUE(nfe.WebServices().StatusServico().Executar());
        EXPECT_NE(url.find("svrs.rs.gov.br"), std::string::npos) << url;
        // Both sides are compared as text down to the second, so a fraction of a second in the
        // date value plays no part.
        EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd hh:nn:ss", nfe.WebServices().StatusServico().dhRecbto()),
                  platform::FormatDateTime("yyyy-mm-dd hh:nn:ss", caso.esperado));
    }
}

}  // namespace
}  // namespace quorlen::test
