// A document's date-times keep the UTC offset they were written with: read
// and written again on a machine in any zone, they come back as they were,
// while a date-time the program sets takes the configured offset.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// The authorised fixture moved to a state and an offset, with a contingency
// moment beside its emission, exit and receipt.
std::string Documento(int cUF, const std::string& fuso) {
    std::string xml = ReadFile(FixturePath("nfe/nfeProc-55-v400.xml"));
    xml = platform::ReplaceAll(xml, "<cUF>35</cUF>", "<cUF>" + std::to_string(cUF) + "</cUF>");
    // The "<" in the pattern ties the match to an offset that ends an element's text, so every
    // such date-time in the fixture moves together.
    xml = platform::ReplaceAll(xml, "-03:00<", fuso + "<");
    // The contingency pair is placed by matching the exact verProc text. If the fixture's version
    // text changes, nothing is inserted and the dhCont checks fail.
    return platform::ReplaceAll(xml, "<verProc>Quorlen 1.22</verProc>",
                                "<verProc>Quorlen 1.22</verProc><dhCont>2024-01-15T09:00:00" + fuso +
                                    "</dhCont><xJust>Falha de comunicacao com a SEFAZ autorizadora</xJust>");
}

std::string Escrito(const std::string& xml) {
    nfe::TNFe nfe;
    nfe::TNFeR leitor(nfe);
    // The default namespace is stripped before reading; the other test hands the reader the text
    // with it.
    leitor.Leitor.SetArquivo(platform::ReplaceAll(xml, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ""));
    leitor.LerXml();
    nfe::TNFeW escritor(nfe);
    escritor.GerarXml();
    return escritor.Gerador.ArquivoFormatoXML;
}

TEST(NFeFusoHorario, DateTimesReadAreWrittenBackWithTheirOwnOffsetOnAMachineInAnyZone) {
    struct Caso {
        int cUF;
        const char* fuso;
    };
    // The configured offset is the machine's own, so under UTC a written -04:00 or -03:00 can only
    // have come from the document.
    const TimeZoneGuard doComputador({platform::TTimeZoneModoDeteccao::tzSistema, ""});
    for (const char* zona : {"UTC", "America/Sao_Paulo"}) {
        // Lives for one pass of the outer loop, so both documents are read and written under the
        // same machine zone.
        const MachineZoneGuard maquina(zona);
        for (const Caso caso : {Caso{13, "-04:00"}, Caso{35, "-03:00"}}) {
            SCOPED_TRACE(std::string(zona) + " " + caso.fuso);
            const std::string xml = Escrito(Documento(caso.cUF, caso.fuso));
            const std::string fuso = caso.fuso;
            EXPECT_NE(xml.find("<dhEmi>2024-01-15T10:20:30" + fuso + "</dhEmi>"), std::string::npos) << xml;
            EXPECT_NE(xml.find("<dhSaiEnt>2024-01-15T11:00:00" + fuso + "</dhSaiEnt>"), std::string::npos);
            EXPECT_NE(xml.find("<dhCont>2024-01-15T09:00:00" + fuso + "</dhCont>"), std::string::npos);
            EXPECT_NE(xml.find("<dhRecbto>2024-01-15T10:21:05" + fuso + "</dhRecbto>"), std::string::npos);
        }
    }
}

TEST(NFeFusoHorario, ADateTimeTheProgramSetsTakesTheConfiguredOffset) {
    const MachineZoneGuard maquina("UTC");
    nfe::TNFe nfe;
    nfe::TNFeR leitor(nfe);
    leitor.Leitor.SetArquivo(Documento(13, "-04:00"));
    leitor.LerXml();
    nfe.Ide.dEmi = platform::EncodeDateTime(2024, 1, 16, 8, 0, 0);
    // The offset read from the text is kept beside the date. Setting the date alone would leave
    // -04:00 attached to it; empty means the writer takes the configured offset.
    nfe.Ide.FusoDhEmi.clear();

    struct Caso {
        platform::TTimeZoneConf conf;
        const char* dhEmi;
    };
    // The same moment under three settings: the machine's UTC gives +00:00, the state table gives
    // -04:00 for state 13, and a manual offset is written as given.
    const Caso casos[] = {
        {{platform::TTimeZoneModoDeteccao::tzSistema, ""}, "2024-01-16T08:00:00+00:00"},
        {{platform::TTimeZoneModoDeteccao::tzPCN, ""}, "2024-01-16T08:00:00-04:00"},
        {{platform::TTimeZoneModoDeteccao::tzManual, "-02:00"}, "2024-01-16T08:00:00-02:00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.dhEmi);
        // Replaces the setting for one pass and must be in place before the writer runs.
        const TimeZoneGuard configurado(caso.conf);
        nfe::TNFeW escritor(nfe);
        escritor.GerarXml();
        const std::string& xml = escritor.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find(std::string("<dhEmi>") + caso.dhEmi + "</dhEmi>"), std::string::npos);
        // The exit date was not touched, so it keeps the offset it was read with under each
        // setting.
        EXPECT_NE(xml.find("<dhSaiEnt>2024-01-15T11:00:00-04:00</dhSaiEnt>"), std::string::npos);
    }
}

}  // namespace
}  // namespace quorlen::test
