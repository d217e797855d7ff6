// The protocol query and its reply.
#include "fiscal/nfe_component/mensagens/ConsSitNFe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

// Checks the query for one NF-e by its access key and how the reply's status governs what is read
// from it. The texts are built from small pieces: Resposta wraps a header around any mix of
// protocol, cancellation and events. The reader is given values beforehand, so that a group left
// alone can be told from one that was read or reset. The key opens the chain, since the protocol
// and cancellation constants below are joined from it and so must be defined after it.
const std::string kChave = "35240311222333000181550010000000011000000015";

TEST(TConsSitNFe, TheQueryIsTheLayoutsText) {
    TConsSitNFe pedido;
    pedido.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    pedido.chNFe = kChave;
    pedido.Versao = "4.00";
    const std::string xml = pedido.GerarXML();
    EXPECT_EQ(xml,
              "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
              "<xServ>CONSULTAR</xServ><chNFe>" +
                  kChave + "</chNFe></consSitNFe>");
    EXPECT_EQ(test::SchemaErrors(xml, "consSitNFe_v4.00.xsd"), "");
    // The key may come with its NFe prefix; the file name carries only the 44 digits.
    pedido.chNFe = "NFe" + kChave;
    EXPECT_EQ(pedido.ObterNomeArquivo(), kChave + "-ped-sit.xml");
}

const std::string kProtocolo =
    "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + kChave +
    "</chNFe><dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><nProt>135240000000001</"
    "nProt><digVal>Zm9vYmFyYmF6cXV4cXV1eA==</digVal>"
    "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
// Its protocol number ends in 99 and its status is 101, against 01 and 100 in the protocol above,
// so a field filled from the wrong group shows.
const std::string kCancelamento =
    "<retCancNFe versao=\"4.00\"><infCanc Id=\"ID135240000000099\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    "<cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo><cUF>35</cUF><chNFe>" +
    kChave +
    "</chNFe><dhRecbto>2024-03-06T08:59:59-03:00</dhRecbto><nProt>135240000000099</nProt></infCanc></retCancNFe>";

// Drops whatever precedes the event's element in the fixture, such as an XML declaration, which
// may not stand inside another document. If the element were not found, substr would throw rather
// than return a wrong text.
std::string Evento() {
    std::string texto = test::ReadFile(test::FixturePath("nfe/eventos/procEventoNFe-canc-cpf.xml"));
    return texto.substr(texto.find("<procEventoNFe"));
}

// Builds a whole reply around the given groups, which follow chNFe as the last children. The
// groups are pasted as they are, so they must already be well-formed XML.
std::string Resposta(int cStat, const std::string& grupos) {
    return "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>Situação</xMotivo><cUF>35</cUF>" +
           "<dhRecbto>2024-03-07T10:00:00-03:00</dhRecbto><chNFe>" + kChave + "</chNFe>" + grupos + "</retConsSitNFe>";
}

TEST(TRetConsSitNFe, TheStatusDecidesWhichGroupsAreRead) {
    // One reply and what must be left in the reader after it. valida is set only for the replies
    // that are also checked against the schema; the others are still expected to be read.
    struct Caso {
        const char* nome;
        int cStat;
        std::string grupos;
        bool valida;
        std::string nProt;  // protNFe.nProt after reading ("antes" when left alone)
        bool xmlProt;       // XMLprotNFe holds the protNFe element
        int cStatCanc;      // retCancNFe.cStat
        int eventos;
    };
    const std::string semInfProt = "<protNFe versao=\"4.00\"></protNFe>";
    // Another document's protocol, of another namespace, before the reply's own.
    const std::string deOutroNamespace = platform::ReplaceAll(
        platform::ReplaceAll(kProtocolo, "<protNFe", "<protNFe xmlns=\"urn:outro\""), "135240000000001", "999");
    // The protocol declaring no namespace, as files assembled by hand carry
    // it; another number.
    const std::string semNamespace = platform::ReplaceAll(kProtocolo, "<protNFe", "<protNFe xmlns=\"\"");
    // Joins both changes, no namespace and number 999, so the two mixed orders below show which
    // protocol was taken: the first one in the document, whichever of the two it is.
    const std::string semNamespaceOutroNumero = platform::ReplaceAll(semNamespace, "135240000000001", "999");
    // With status 217 the protocol is ignored although it is present, yet the event is still read.
    // With an empty protNFe the text is taken but the fields are not, so XMLprotNFe changes while
    // nProt keeps its earlier value.
    const Caso casos[] = {
        {"authorised", 100, kProtocolo, true, "135240000000001", true, 0, 0},
        {"cancelled with protocol and cancellation", 101, kProtocolo + kCancelamento, true, "135240000000001", true,
         101, 0},
        {"status outside the set, with an event", 217, kProtocolo + Evento(), false, "antes", false, 0, 1},
        {"protNFe without infProt", 100, semInfProt, false, "antes", true, 0, 0},
        {"events of an authorised NF-e", 100, kProtocolo + Evento() + Evento(), false, "135240000000001", true, 0, 2},
        {"a protocol of another namespace first", 100, deOutroNamespace + kProtocolo, false, "135240000000001", true, 0,
         0},
        {"a protocol of no namespace", 100, semNamespace, false, "135240000000001", true, 0, 0},
        {"one of no namespace first, then the reply's", 100, semNamespaceOutroNumero + kProtocolo, false, "999", true,
         0, 0},
        {"the reply's first, then one of no namespace", 100, kProtocolo + semNamespaceOutroNumero, false,
         "135240000000001", true, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string resposta = Resposta(caso.cStat, caso.grupos);
        if (caso.valida) {
            EXPECT_EQ(test::SchemaErrors(resposta, "retConsSitNFe_v4.00.xsd"), "");
        }
        TRetConsSitNFe ret("4.00");
        // These three values mark what the reading leaves alone. The protocol's may survive, but
        // the cancellation's status never stays 5: the rows expect 101 when it is read and 0
        // otherwise.
        ret.protNFe.nProt = "antes";
        ret.XMLprotNFe = "antes";
        ret.retCancNFe.cStat = 5;
        ret.XmlRetorno = resposta;
        ASSERT_TRUE(ret.LerXml());
        EXPECT_EQ(ret.cStat, caso.cStat);
        EXPECT_EQ(ret.chNfe, kChave);
        EXPECT_EQ(ret.protNFe.nProt, caso.nProt);
        // A match at position 0 is a test of how the text begins, since the search may not start
        // any later.
        EXPECT_EQ(ret.XMLprotNFe.rfind(caso.xmlProt ? "<protNFe" : "antes", 0), 0u) << ret.XMLprotNFe;
        EXPECT_EQ(ret.retCancNFe.cStat, caso.cStatCanc);
        // After a successful reading the event list exists even when it is empty, so its count can
        // be asked for in each row.
        ASSERT_NE(ret.procEventoNFe(), nullptr);
        EXPECT_EQ(ret.procEventoNFe()->Count(), caso.eventos);
    }
}

TEST(TRetConsSitNFe, ACancelledNFeFillsBothTheProtocolAndTheCancellation) {
    TRetConsSitNFe ret("4.00");
    // Older layouts carried the authority's message in the protocol.
    std::string comMensagem = kProtocolo;
    // Placed just before the closing tag, so the two fields become the last children of infProt.
    comMensagem.insert(comMensagem.find("</infProt>"), "<cMsg>7</cMsg><xMsg>Aviso</xMsg>");
    ret.XmlRetorno = Resposta(101, comMensagem + kCancelamento + Evento());
    ASSERT_TRUE(ret.LerXml());
    // The protocol and the cancellation hold tpAmb in two different enumerations, so the two
    // checks are not interchangeable.
    EXPECT_EQ(ret.protNFe.tpAmb, common::TDAZoTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.protNFe.chDFe, kChave);
    EXPECT_EQ(ret.protNFe.digVal, "Zm9vYmFyYmF6cXV4cXV1eA==");
    EXPECT_EQ(ret.protNFe.cStat, 100);
    EXPECT_EQ(ret.protNFe.cMsg, 7);
    EXPECT_EQ(ret.protNFe.xMsg, "Aviso");
    EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd hh:nn:ss", ret.protNFe.dhRecbto), "2024-03-05 14:07:21");
    EXPECT_EQ(ret.retCancNFe.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.retCancNFe.cStat, 101);
    EXPECT_EQ(ret.retCancNFe.chNFE, kChave);
    EXPECT_EQ(ret.retCancNFe.nProt, "135240000000099");
    EXPECT_EQ(ret.retCancNFe.cUF, 35);
    const nfe::TRetEventoNFe& evento = ret.procEventoNFe()->Items(0).RetEventoNFe;
    // The event keeps its own source text in both fields, beginning at procEventoNFe and not at
    // the reply around it.
    EXPECT_EQ(evento.XML, evento.XmlRetorno);
    EXPECT_EQ(evento.XML.rfind("<procEventoNFe", 0), 0u);
    ASSERT_EQ(evento.retEvento.Count(), 1);
    EXPECT_EQ(evento.retEvento[0].RetInfEvento.cStat, 155);
}

TEST(TRetConsSitNFe, EmptyOrBrokenRepliesGiveFalse) {
    // The second text has a status but never closes its root, so it does not parse.
    for (const std::string& texto : {std::string(), std::string("<retConsSitNFe><cStat>100</cStat>")}) {
        TRetConsSitNFe ret("4.00");
        ret.XmlRetorno = texto;
        EXPECT_FALSE(ret.LerXml());
        // A failed reading creates no event list, so a caller has to look at the result, or at
        // this pointer, before using it.
        EXPECT_EQ(ret.procEventoNFe(), nullptr);
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
