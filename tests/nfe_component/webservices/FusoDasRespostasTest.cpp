// The offset a service keeps for a moment of the authority's reply: the
// reply's own, else that of the zone configured in the component, whatever
// the machine's zone and the program-wide configuration say.
#include <gtest/gtest.h>

#include <functional>

#include "fiscal/nfe_component/webservices/NFeConsulta.h"
#include "fiscal/nfe_component/webservices/NFeEnvEvento.h"
#include "fiscal/nfe_component/webservices/NFeStatusServico.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Text.h"
#include "tests/nfe_component/webservices/AutoridadeEventos.h"
#include "tests/nfe_component/webservices/AutoridadeTeste.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

using platform::TTimeZoneConf;
using platform::TTimeZoneModoDeteccao;

// The service that receives a reply whose moment is written as momento, run
// with the zone configured as a user sets it; the offset it kept.
using FusoLido = std::function<std::string(const std::string& momento, const TTimeZoneConf& zona)>;

// A status reply of the authority of Acre (cUF 12).
std::string FusoDoStatus(const std::string& momento, const TTimeZoneConf& zona) {
    const std::string resposta =
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>AC_4.00</verAplic><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>12</cUF>"
        "<dhRecbto>" +
        momento + "</dhRecbto><tMed>1</tMed></retConsStatServ>";
    LoopbackHttpsServer servidor(
        [&](const RecordedRequest&, size_t) { return ScriptedReply(200, RespostaSoap("nfeResultMsg", resposta)); });
    ComponenteAutoridade componente(servidor.Url("/ws"), {"NfeStatusServico_4.00"});
    componente.Configuracoes().WebServices().TimeZoneConf = zona;
    nfecomp::TNFeStatusServico& status = componente.WebServices().StatusServico();
    EXPECT_TRUE(status.Executar());
    return status.FusoDhRecbto();
}

// The answer to a correction letter, registered by the authority of Acre.
std::string FusoDoEvento(const std::string& momento, const TTimeZoneConf& zona) {
    const std::string item =
        platform::ReplaceAll(platform::ReplaceAll(ItemRetEvento(kChave55, "110110", 1, 135, "135240000000111"),
                                                  "2024-03-05T14:08:01-03:00", momento),
                             "<cOrgao>35</cOrgao>", "<cOrgao>12</cOrgao>");
    const std::string resposta = RetEnvEvento(128, {item});
    LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) { return ScriptedReply(200, resposta); });
    ComponenteEventos componente(servidor);
    componente.nfe.Configuracoes().WebServices().TimeZoneConf = zona;
    nfe::TEventoNFe& lote = componente.nfe.EventoNFe();
    NovaCCe(lote);
    EXPECT_TRUE(componente.nfe.WebServices().EnvEvento().Executar());
    return lote.Evento.Items(0).RetInfEvento.FusoDhRegEvento;
}

// The protocol of the consultation by key, of a document of São Paulo.
std::string FusoDaConsulta(const std::string& momento, const TTimeZoneConf& zona) {
    const std::string resposta = EnvelopeResposta(
        "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2024-03-06T08:00:00-03:00</dhRecbto><chNFe>" +
        kChave55 +
        "</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
        kChave55 + "</chNFe><dhRecbto>" + momento +
        "</dhRecbto><nProt>135240000000101</nProt><digVal>Zm9v</digVal><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsSitNFe>");
    LoopbackHttpsServer servidor([&](const RecordedRequest&, size_t) { return ScriptedReply(200, resposta); });
    ComponenteEventos componente(servidor);
    componente.nfe.Configuracoes().WebServices().TimeZoneConf = zona;
    nfecomp::TNFeConsulta& consulta = componente.nfe.WebServices().Consulta();
    consulta.SetNFeChave(kChave55);
    EXPECT_TRUE(consulta.Executar());
    return consulta.FusoDhRecbto;
}

TEST(FusoDasRespostas, AMomentWithoutAnOffsetStandsInTheConfiguredZone) {
    // A machine in UTC, and a program-wide configuration that differs from
    // the component's: neither may show.
    MachineZoneGuard maquina("UTC");
    TimeZoneGuard programa({TTimeZoneModoDeteccao::tzManual, "+01:00"});
    const TTimeZoneConf manual{TTimeZoneModoDeteccao::tzManual, "-03:00"};
    const TTimeZoneConf estados{TTimeZoneModoDeteccao::tzPCN, ""};
    const TTimeZoneConf sistema{TTimeZoneModoDeteccao::tzSistema, ""};
    struct Caso {
        const char* resposta;
        FusoLido ler;
        std::string momento;
        TTimeZoneConf zona;
        std::string fuso;
    };
    const Caso casos[] = {
        {"status", FusoDoStatus, "2024-03-10T14:30:00", manual, "-03:00"},
        {"status", FusoDoStatus, "2024-03-10T14:30:00", estados, "-05:00"},
        {"status", FusoDoStatus, "2024-03-10T14:30:00", sistema, "+00:00"},
        {"status", FusoDoStatus, "2024-03-10T14:30:00-04:00", manual, "-04:00"},
        {"event", FusoDoEvento, "2024-03-05T14:08:01", manual, "-03:00"},
        {"event", FusoDoEvento, "2024-03-05T14:08:01", estados, "-05:00"},
        {"event", FusoDoEvento, "2024-03-05T14:08:01-02:00", manual, "-02:00"},
        {"protocol", FusoDaConsulta, "2024-03-05T14:07:21", manual, "-03:00"},
        {"protocol", FusoDaConsulta, "2024-03-05T14:07:21", sistema, "+00:00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.resposta) + " " + caso.momento + " " + caso.zona.TimeZoneStr);
        EXPECT_EQ(caso.ler(caso.momento, caso.zona), caso.fuso);
    }
}

}  // namespace
}  // namespace quorlen::test
