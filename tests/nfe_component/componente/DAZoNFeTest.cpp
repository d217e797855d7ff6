// The NF-e component's own rules: status codes, layouts and schemas, service
// look-ups by layout, the contingency key and the status it reports.
#include "fiscal/nfe_component/componente/DAZoNFe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

using nfe::TLayOut;
using nfe::TpcnModeloDF;
using nfe::TpcnVersaoDF;
using nfe::TSchemaNFe;
using nfecomp::TDAZoNFe;

// An annulled note and a registered cancellation event both count as cancelled (101 and 135 among
// them), and CstatProcessado has to agree with CstatConfirmada on each row. The rows 110 and 0
// belong to neither class, so a code that is not confirmed must not be taken for cancelled.
TEST(TDAZoNFe, StatusCodesFallIntoTheirClasses) {
    struct Caso {
        int cStat;
        bool confirmada, cancelada;
    };
    const Caso casos[] = {{100, true, false}, {150, true, false}, {101, false, true},  {135, false, true},
                          {151, false, true}, {155, false, true}, {110, false, false}, {0, false, false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cStat);
        EXPECT_EQ(TDAZoNFe::CstatConfirmada(caso.cStat), caso.confirmada);
        EXPECT_EQ(TDAZoNFe::CstatProcessado(caso.cStat), caso.confirmada);
        EXPECT_EQ(TDAZoNFe::CstatCancelada(caso.cStat), caso.cancelada);
    }
}

TEST(TDAZoNFe, LayoutsFrom310GoThroughAuthorisationBesidesTheNFCeOfState13) {
    struct Caso {
        TpcnVersaoDF versao;
        TpcnModeloDF modelo;
        int cUF;
        bool autorizacao;
    };
    // The pairs sit on both sides of each boundary: 3.00 is still outside and 3.10 inside, 3.10 in
    // state 13 splits by model, and 4.00 ends the exception for that same state and model.
    const Caso casos[] = {
        {TpcnVersaoDF::ve200, TpcnModeloDF::moNFe, 35, false}, {TpcnVersaoDF::ve300, TpcnModeloDF::moNFe, 35, false},
        {TpcnVersaoDF::ve310, TpcnModeloDF::moNFe, 13, true},  {TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 13, false},
        {TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 35, true}, {TpcnVersaoDF::ve400, TpcnModeloDF::moNFCe, 13, true},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TDAZoNFe::EhAutorizacao(caso.versao, caso.modelo, caso.cUF), caso.autorizacao)
            << static_cast<int>(caso.versao) << " " << static_cast<int>(caso.modelo) << " " << caso.cUF;
}

TEST(TDAZoNFe, ATextsSchemaFollowsItsMarker) {
    // The code is written with a blank on each side, so a look-up that compared the raw element
    // text would miss it. The envelope is left unclosed, which means the schema has to be found
    // from markers in the text and not from a well-formed tree.
    const auto evento = [](const std::string& codigo) {
        return "<envEvento><evento><infEvento Id=\"x\"><tpEvento> " + codigo + " </tpEvento></infEvento></evento>";
    };
    // Two rows fix the fallbacks: an event code that is not recognised (999999) goes to the
    // correction letter's schema, and a text without a known marker goes to the note's.
    const std::pair<std::string, TSchemaNFe> casos[] = {
        {"<NFe><infNFe versao=\"4.00\">", TSchemaNFe::schNfe},
        {"<cancNFe><infCanc>", TSchemaNFe::schcancNFe},
        {"<inutNFe><infInut>", TSchemaNFe::schInutNFe},
        {evento("110111"), TSchemaNFe::schEnvEventoCancNFe},
        {evento("210200"), TSchemaNFe::schEnvConfRecebto},
        {evento("210240"), TSchemaNFe::schEnvConfRecebto},
        {evento("110140"), TSchemaNFe::schEnvEPEC},
        {evento("110110"), TSchemaNFe::schEnvCCe},
        {evento("999999"), TSchemaNFe::schEnvCCe},
        {"<retConsStatServ/>", TSchemaNFe::schNfe},
    };
    for (const auto& [xml, schema] : casos) EXPECT_EQ(TDAZoNFe::IdentificaSchema(xml), schema) << xml;
}

TEST(TDAZoNFe, SchemaFilesAreFoundInTheOfficialPackageByLayoutAndVersion) {
    ComponenteNFe componente;
    TDAZoNFe& nfe = componente.nfe;
    // Joining an empty last part leaves the path ending in a separator, so that file names can be
    // appended to it directly.
    const std::string pacote = (SchemaPath("nfe_PL_009_V4") / "").string();
    EXPECT_EQ(nfe.ObterSchemaDoServico("NFeAutorizacao"), "Nfe");
    EXPECT_EQ(nfe.ObterSchemaDoServico("SemTalServico"), "");
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00), pacote + "nfe_v4.00.xsd");
    // Asking for 4.10 must still give the 4.00 file: the version requested is matched to a schema
    // of the package and not just pasted into the name.
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.10), pacote + "nfe_v4.00.xsd");
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNfeStatusServico, 4.00), pacote + "consStatServ_v4.00.xsd");
    // A layout without a schema, like an event version of 0 below, gives an empty name and does
    // not raise.
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNFeURLQRCode, 4.00), "");
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 1.0),
              nfe.Configuracoes().Arquivos().PathSchemas() + "e110110_v1.00.xsd");
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1.0),
              nfe.Configuracoes().Arquivos().PathSchemas() + "e110140NFe_v1.00.xsd");
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 0), "");
}

TEST(TDAZoNFe, ServicesAreLookedUpInTheContingencySectionWhenTheEmissionIsThere) {
    ComponenteNFe componente;
    TDAZoNFe& nfe = componente.nfe;
    auto& conf = nfe.Configuracoes();
    // The state names the section used in normal emission; the two SVC cases must leave it aside
    // although it stays set throughout the loop.
    conf.WebServices().SetUF("RS");
    struct Caso {
        common::TpcnTipoEmissao emissao;
        const char* secao;
    };
    for (const Caso caso :
         {Caso{common::TpcnTipoEmissao::teNormal, "RS"}, Caso{common::TpcnTipoEmissao::teSVCAN, "SVC-AN"},
          Caso{common::TpcnTipoEmissao::teSVCRS, "SVC-RS"}}) {
        conf.Geral().FormaEmissao = caso.emissao;
        // Starting from 0 shows that the 4.0 expected below was filled in by the look-up.
        double versao = 0;
        std::string url, servico, acao;
        nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
        double versaoBase = 4.0;
        std::string urlBase;
        // This overload is told its section outright, so its address is the yardstick for the one
        // above, which had to work the section out from the emission type and the state.
        nfe.LerServicoDeParams("NFe", caso.secao, conf.WebServices().Ambiente, "NFeAutorizacao", versaoBase, urlBase);
        EXPECT_EQ(url, urlBase) << caso.secao;
        EXPECT_EQ(versao, 4.0);
        EXPECT_FALSE(servico.empty());
        EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeAutorizacao), "4.00");
    }
}

TEST(TDAZoNFe, TheContingencyKeyCarriesTheNoteAndItsCheckDigit) {
    nfe::TNFe nota;
    nota.Ide.tpNF = common::TpcnTipoNFe::tnSaida;
    nota.Ide.tpEmis = common::TpcnTipoEmissao::teContingencia;
    nota.Ide.dEmi = platform::EncodeDateTime(2024, 1, 5, 10, 0, 0);
    nota.Dest.EnderDest.cMun = 3550308;
    nota.Dest.EnderDest.UF = "SP";
    // The blanks around the CNPJ must be gone from the key, where it takes exactly 14 digits.
    nota.Dest.CNPJCPF = " 11444777000161 ";
    nota.Emit.EnderEmit.cMun = 3304557;
    // The third decimal forces a rounding: 1234.567 becomes 1234.57, written in cents as 123457
    // and padded with zeros to 14 digits.
    nota.Total.ICMSTot.vNF = platform::Currency::FromDouble(1234.567);
    nota.Total.ICMSTot.vICMS = platform::Currency::FromDouble(12.5);

    const std::string chave = TDAZoNFe::GerarChaveContingencia(nota);
    ASSERT_EQ(chave.size(), 36u);
    // The 35 digits are state (2), emission type (1), CNPJ (14), total (14), a flag each for ICMS
    // and for ICMS by substitution (1 when present, 2 when not) and the day of issue (2). The size
    // is asserted first because the digits are then read by index.
    EXPECT_EQ(chave.substr(0, 35),
              "35"
              "2"
              "11444777000161"
              "00000000123457"
              "1"
              "2"
              "05");
    int soma = 0;
    // Modulo 11 weights, running 2 to 9 from the rightmost digit and starting over. For this key
    // the weighted sum is 389, the remainder by 11 is 4 and the check digit 7; remainders 0 and 1
    // give 0, since 11 less either has two digits.
    const std::string pesos = "43298765432987654329876543298765432";
    for (size_t i = 0; i < 35; ++i) soma += (chave[i] - '0') * (pesos[i] - '0');
    EXPECT_EQ(chave.back() - '0', soma % 11 <= 1 ? 0 : 11 - soma % 11);

    // A recipient abroad has neither a state code nor a CNPJ in the key: 99 and fourteen zeros
    // stand in their places, even though the CNPJ is still set in the note.
    nota.Dest.EnderDest.UF = "EX";
    nota.Ide.tpEmis = common::TpcnTipoEmissao::teOffLine;
    nota.Ide.tpNF = common::TpcnTipoNFe::tnEntrada;
    EXPECT_EQ(TDAZoNFe::GerarChaveContingencia(nota).substr(0, 35),
              "99"
              "0"
              "00000000000000"
              "00000000123457"
              "1"
              "2"
              "05");
    // The note is now an incoming one. The recipient's cMun still starts with 35, so the 33 cannot
    // have been taken from it, while the issuer's cMun does start with 33.
    nota.Dest.EnderDest.UF = "RJ";
    EXPECT_EQ(TDAZoNFe::GerarChaveContingencia(nota).substr(0, 2), "33");
}

TEST(TDAZoNFe, MailingSetsTheStatusAndReturnsToIdleEvenOnFailure) {
    TDAZoNFe nfe;
    std::vector<nfe::TStatusDAZoNFe> vistos;
    // The status is read inside the callback, so the new value must already be in place when the
    // event fires.
    nfe.OnStatusChange = [&](nfecomp::TDAZoDFe&) { vistos.push_back(nfe.Status()); };
    // Nothing for sending mail has been configured on this bare component, so the call fails; the
    // return to idle must happen on the way out of the exception.
    EXPECT_ANY_THROW(nfe.EnviarEmail("cliente@exemplo.com.br", "Nota"));
    EXPECT_EQ(vistos, (std::vector{nfe::TStatusDAZoNFe::stNFeEmail, nfe::TStatusDAZoNFe::stIdle}));
    // Setting the status it already has must not fire the event again, so the count stays at 2.
    nfe.SetStatus(nfe::TStatusDAZoNFe::stIdle);
    EXPECT_EQ(vistos.size(), 2u);
}

}  // namespace
}  // namespace quorlen::test
