// What generating a document takes from the component's configuration: the
// time zone of its date-times travels with the writer, and the program-wide
// time zone, which other components and documents follow, is left alone.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/TimeZone.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

using platform::TTimeZoneModoDeteccao;

TEST(NotaFiscalGeracao, TheConfiguredTimeZoneDatesTheDocumentAndTheProgramsOwnStaysAsItWas) {
    ComponenteNFe componente;
    nfecomp::NotaFiscal& nota = componente.Carregar(Fixture("nfeProc-55-v400.xml"));
    // Dates the program sets carry no offset of their own; the ones read
    // from the file keep theirs.
    nota.NFe().Ide.dEmi = platform::EncodeDateTime(2024, 1, 15, 10, 20, 30);
    nota.NFe().Ide.FusoDhEmi.clear();
    nota.NFe().Ide.FusoDhSaiEnt = "-02:00";
    const platform::TTimeZoneConf programa{TTimeZoneModoDeteccao::tzManual, "+01:00"};
    const TimeZoneGuard fuso(programa);

    const struct {
        platform::TTimeZoneConf configurado;
        const char* dhEmi;
    } casos[] = {
        {{TTimeZoneModoDeteccao::tzManual, "-05:00"}, "<dhEmi>2024-01-15T10:20:30-05:00</dhEmi>"},
        {{TTimeZoneModoDeteccao::tzPCN, ""}, "<dhEmi>2024-01-15T10:20:30-03:00</dhEmi>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dhEmi);
        componente.nfe.Configuracoes().WebServices().TimeZoneConf = caso.configurado;
        const std::string xml = nota.GerarXML();
        EXPECT_NE(xml.find(caso.dhEmi), std::string::npos);
        EXPECT_NE(xml.find("<dhSaiEnt>2024-01-15T11:00:00-02:00</dhSaiEnt>"), std::string::npos);
        EXPECT_EQ(platform::TimeZoneConf(), programa);
    }
}

}  // namespace
}  // namespace quorlen::test
