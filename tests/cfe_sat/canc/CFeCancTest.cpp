/*
 * Fills cancellation documents with known sale, issuer and signature data, writes and reads them,
 * and compares the text or the model with what is expected. The fillers at the top build one
 * complete signed document; most writer tests change a field or an option of it and look at the
 * text and alerts that EscreverCompleto brings back. The reader tests start from fixture files or
 * short texts passed to SetXMLString, then check the fields and which text the document keeps.
 * Order matters inside a test: GerarXML replaces both the kept text and the signature's URI, so
 * checks on what was read come before it.
 */
#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "fiscal/cfe_sat/canc/CFeCancW.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Xml.h"
#include "tests/support/TestSupport.h"

using namespace quorlen;
using quorlen::sat::TCFeCanc;
using quorlen::sat::TCFeCancW;

namespace quorlen::test {
namespace {

// The 44 digits agree with the values PreencherCompleto sets: 35 is cUF, 2403 the year and month,
// 47382916000117 the issuer's CNPJ, 59 modelo, 000123456 nserieSAT, 000123 nCFe, 123456 cNF and 1
// cDV. Changing one of those fields means changing the key as well, and the fixtures that carry
// it.
constexpr const char* kChave = "35240347382916000117590001234560001231234561";
// The cancelled coupon comes from the same issuer and device, one number earlier: 000122, then
// 654321 and the digit 7. Unlike kChave it carries the CFe prefix, because chCanc is kept and
// written with it.
constexpr const char* kChCanc = "CFe35240347382916000117590001234560001226543217";

// A made-up base64 text of the size the layout asks.
std::string Base64Ficticio(size_t tamanho) {
    // Whole 16-character pieces are added until the size is reached or passed, then the excess is
    // cut. For 344 that is 22 pieces, 352 characters, cut to 344; a size of zero gives an empty
    // text.
    std::string texto;
    while (texto.size() < tamanho) texto += "UXVvcmxlbiBTQVQ+";
    return texto.substr(0, tamanho);
}

// The sale data the application fills for a cancellation.
void PreencherDadosAplicacao(TCFeCanc& c, double versao) {
    c.infCFe.versao = platform::Currency::FromDouble(versao);
    c.infCFe.chCanc = kChCanc;
    // The punctuation is deliberate: the reduced form is expected to hold 29047185000171, so the
    // writer has to strip it. The same goes for the CPF below, written as 52863714007.
    c.ide.CNPJ = "29.047.185/0001-71";
    c.ide.signAC = Base64Ficticio(344);
    // Written with three digits, so 2 becomes 002 in the expected text.
    c.ide.numeroCaixa = 2;
    c.Dest.CNPJCPF = "528.637.140-07";
}

void PreencherCompleto(TCFeCanc& c) {
    // Sets the version to 0.08. A test that needs another layout must assign the version after
    // calling this filler, or its value is lost.
    PreencherDadosAplicacao(c, 0.08);
    c.infCFe.ID = kChave;
    c.infCFe.SetdEmi(platform::EncodeDate(2024, 3, 5));
    c.infCFe.SethEmi(platform::EncodeTime(15, 30, 12));
    c.ide.cUF = 35;
    c.ide.cNF = 123456;
    c.ide.modelo = 59;
    c.ide.nserieSAT = 123456;
    c.ide.nCFe = 123;
    // One moment belongs to ide and another to infCFe, 13 seconds apart (15:29:59 and 15:30:12),
    // so a mix-up of the two shows in the comparison.
    c.ide.SethEmi(platform::EncodeTime(15, 29, 59));
    c.ide.SetdEmi(platform::EncodeDate(2024, 3, 5));
    c.ide.cDV = 1;
    c.ide.assinaturaQRCODE = Base64Ficticio(441);
    c.Emit.CNPJ = "47382916000117";
    c.Emit.xNome = "Padaria Estrela do Sul Ltda";
    c.Emit.xFant = "Padaria Estrela";
    c.Emit.EnderEmit.xLgr = "Rua das Acácias";
    c.Emit.EnderEmit.nro = "45";
    c.Emit.EnderEmit.xCpl = "Loja 2";
    c.Emit.EnderEmit.xBairro = "Vila   Nova";
    c.Emit.EnderEmit.xMun = "São Paulo";
    c.Emit.EnderEmit.CEP = 4567001;
    c.Emit.IE = "111.222.333.444";
    c.Emit.IM = "98765";
    c.Total.vCFe = platform::Currency::FromScaled(379000);
    auto& obs1 = c.InfAdic.obsFisco.New();
    obs1.xCampo = "xCampo1";
    obs1.xTexto = "xTexto1";
    auto& obs2 = c.InfAdic.obsFisco.New();
    // The blanks around the name and the ampersand in the text below make the writer trim and
    // escape; the device's document reads back as Lei 12741 and Tributos & taxas.
    obs2.xCampo = " Lei 12741 ";
    obs2.xTexto = "Tributos & taxas";
    // With these three values filled the document counts as signed; with DigestValue alone it
    // counts as neither signed nor unsigned, as TheSignatureFollowsTheOption shows. The URI is
    // left out on purpose, since GerarXML sets it from the key.
    c.signature.DigestValue = "ZGlnZXN0";
    c.signature.SignatureValue = "dmFsb3I=";
    c.signature.X509Certificate = "Y2VydA==";
}

// A writer on the document, adjusted by the caller, after one full-form run.
struct Escrita {
    std::string xml;
    std::vector<std::string> alertas;
    bool ok = false;
};

// Runs the writer directly so that a test can reach its options and alerts. The adjustment has to
// come before GerarXml to have an effect, and the results are copied out because the writer ends
// with the function.
Escrita EscreverCompleto(TCFeCanc& c, const std::function<void(TCFeCancW&)>& ajustar = {}) {
    TCFeCancW escritor(c);
    // An empty std::function throws when called, so the default argument is skipped here.
    if (ajustar) ajustar(escritor);
    Escrita e;
    e.ok = escritor.GerarXml(false);
    e.xml = escritor.Gerador.ArquivoFormatoXML;
    e.alertas = escritor.Gerador.ListaDeAlertas;
    return e;
}

size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: aa is found
    // twice in aaa.
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

}  // namespace
}  // namespace quorlen::test

using namespace quorlen::test;

// The document is filled completely, yet the issuer, total and observations come out as empty
// elements: the reduced form leaves out what the application does not supply. The recipient's CPF
// is written for layout 0.06 and no longer for 0.07 or 0.08.
TEST(TCFeCanc, ReducedFormHoldsOnlyWhatTheApplicationFills) {
    const std::string signAC = Base64Ficticio(344);
    const std::string inicio = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"") +
                               kChCanc + "\"><ide><CNPJ>29047185000171</CNPJ><signAC>" + signAC +
                               "</signAC><numeroCaixa>002</numeroCaixa></ide><emit></emit>";
    const struct {
        const char* caso;
        double versao;
        bool observacoes;
        std::string esperado;
    } casos[] = {
        {"layout 0.06 without observations", 0.06, false,
         inicio + "<dest><CPF>52863714007</CPF></dest><total></total></infCFe></CFeCanc>"},
        {"layout 0.07 with observations", 0.07, true,
         inicio + "<dest></dest><total></total><infAdic></infAdic></infCFe></CFeCanc>"},
        {"layout 0.08 without observations", 0.08, false, inicio + "<dest></dest><total></total></infCFe></CFeCanc>"},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        PreencherDadosAplicacao(canc, c.versao);
        PreencherCompleto(canc);
        // PreencherCompleto has just put 0.08 back, so the case's version is assigned again here.
        canc.infCFe.versao = platform::Currency::FromDouble(c.versao);
        canc.signature.Clear();
        // The filler leaves two observations. Kept, they yield an empty infAdic element in the
        // reduced form; cleared, the element disappears altogether.
        if (!c.observacoes) canc.InfAdic.Clear();
        EXPECT_EQ(canc.GerarXML(true), c.esperado) << c.caso;
        // GerarXML also stores what it returns as the document's own text, which later calls to
        // AsXMLString hand out.
        EXPECT_EQ(canc.XMLOriginal(), c.esperado) << c.caso;
    }
}

// Compares the indented full form with a stored file byte for byte, so a change in order, spacing
// or number format fails here first.
TEST(TCFeCanc, FullFormMatchesTheGoldenDocument) {
    TCFeCanc canc;
    PreencherCompleto(canc);
    canc.IdentarXML = true;
    const std::string xml = canc.GerarXML(false);
    EXPECT_EQ(xml, ReadFile(FixturePath("cfe/CFeCanc-completo.xml")));
    // The filler never sets the URI; the key found here was put there by GerarXML.
    EXPECT_EQ(canc.signature.URI, kChave);
    EXPECT_TRUE(platform::IsValidUtf8(xml));
    platform::XmlDocument doc;
    EXPECT_NO_THROW(doc.LoadFromXml(xml));

    // Asking the writer itself gives its verdict, which GerarXML does not return: true means that
    // neither form raised an alert.
    TCFeCancW escritor(canc);
    EXPECT_TRUE(escritor.GerarXml(false));
    EXPECT_TRUE(escritor.GerarXml(true));
}

TEST(TCFeCanc, ReadsASignedCancellationFromTheDevice) {
    const std::string texto = ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml"));
    TCFeCanc canc;
    canc.SetXMLString(texto);
    EXPECT_EQ(canc.infCFe.ID, kChave);
    EXPECT_EQ(canc.infCFe.chCanc, kChCanc);
    EXPECT_EQ(canc.infCFe.versao, platform::Currency::FromScaled(800));
    // Both infCFe and ide hold a TMomentoEmissao, so one lambda serves the two. The date counts
    // whole days and the time is a fraction of a day, hence their sum is the complete moment.
    const auto momento = [](const sat::TMomentoEmissao& m) {
        return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", m.dEmi() + m.hEmi());
    };
    EXPECT_EQ(momento(canc.infCFe), "05/03/2024 15:30:12");
    EXPECT_EQ(momento(canc.ide), "05/03/2024 15:29:59");
    const auto& ide = canc.ide;
    EXPECT_EQ(ide.cUF, 35);
    EXPECT_EQ(ide.cNF, 123456);
    EXPECT_EQ(ide.modelo, 59);
    EXPECT_EQ(ide.nserieSAT, 123456);
    EXPECT_EQ(ide.nCFe, 123);
    EXPECT_EQ(ide.cDV, 1);
    EXPECT_EQ(ide.CNPJ, "29047185000171");
    EXPECT_EQ(ide.signAC, "c2lnbmF0dXJlIG9mIHRoZSBhcHBsaWNhdGlvbg==");
    EXPECT_EQ(ide.assinaturaQRCODE, "cXJjb2RlIHNpZ25hdHVyZQ==");
    EXPECT_EQ(ide.numeroCaixa, 2);
    EXPECT_EQ(canc.Emit.CNPJ, "47382916000117");
    EXPECT_EQ(canc.Emit.xFant, "Padaria Estrela");
    // The street number stays text, so its leading zero survives the reading.
    EXPECT_EQ(canc.Emit.EnderEmit.nro, "045");
    EXPECT_EQ(canc.Emit.EnderEmit.xMun, "Sao Paulo");
    EXPECT_EQ(canc.Emit.EnderEmit.CEP, 4567001);
    EXPECT_EQ(canc.Emit.IE, "111222333444");
    EXPECT_EQ(canc.Emit.IM, "98765");
    EXPECT_EQ(canc.Dest.CNPJCPF, "52863714007");
    EXPECT_EQ(canc.Total.vCFe, platform::Currency::FromScaled(379000));
    ASSERT_EQ(canc.InfAdic.obsFisco.Count(), 2);
    EXPECT_EQ(canc.InfAdic.obsFisco[1].xCampo, "Lei 12741");
    EXPECT_EQ(canc.InfAdic.obsFisco[1].xTexto, "Tributos & taxas");
    // As read, the URI is the device's own, with the #CFe in front. The writing below replaces it
    // by the bare key.
    EXPECT_EQ(canc.signature.URI, std::string("#CFe") + kChave);
    EXPECT_EQ(canc.signature.DigestValue, "ZGlnZXN0IG9mIHRoZSBjYW5jZWxsYXRpb24=");
    EXPECT_EQ(canc.signature.SignatureValue, "dmFsdWUgb2YgdGhlIHNpZ25hdHVyZQ==");
    EXPECT_EQ(canc.signature.X509Certificate, "Y2VydGlmaWNhdGUgb2YgdGhlIGRldmljZQ==");

    // Until something is written anew, AsXMLString returns the text that was given, not one
    // rebuilt from the fields.
    EXPECT_EQ(canc.AsXMLString(), texto);

    const std::string escrito = canc.GerarXML(false);
    // The writer puts two blanks on each side of the Id attribute, and the search text holds them.
    EXPECT_NE(escrito.find(std::string("  Id=\"") + kChave + "\"  "), std::string::npos);
    EXPECT_NE(escrito.find(std::string("<Reference URI=\"") + kChave + "\">"), std::string::npos);
    EXPECT_EQ(canc.signature.URI, kChave);
    // GerarXML has taken the place of the device's text, so from here on that original can no
    // longer be had from this document.
    EXPECT_EQ(canc.AsXMLString(), escrito);
}

// A pretty-printed file stands the attributes of infCFe on lines of their own:
// the cancellation keeps its key, the key it cancels, its version and its
// emission moment, reads as the device's one-line document does, and what is
// written from it is written again unchanged.
TEST(TCFeCanc, AttributesOnLinesOfTheirOwnReadAsOnOneLine) {
    TCFeCanc canc;
    ASSERT_TRUE(canc.LoadFromFile(FixturePath("cfe/CFeCanc-atributos-em-linhas.xml")));
    EXPECT_EQ(canc.infCFe.ID, kChave);
    EXPECT_EQ(canc.infCFe.chCanc, kChCanc);
    EXPECT_EQ(canc.infCFe.versao, platform::Currency::FromScaled(800));
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", canc.infCFe.dEmi() + canc.infCFe.hEmi()),
              "05/03/2024 15:30:12");
    ASSERT_EQ(canc.InfAdic.obsFisco.Count(), 2);
    EXPECT_EQ(canc.InfAdic.obsFisco[1].xCampo, "Lei 12741");
    // Checked before the first GerarXML, which would change the URI to the bare key.
    EXPECT_EQ(canc.signature.URI, std::string("#CFe") + kChave);

    const std::string primeira = canc.GerarXML(false);
    TCFeCanc numaLinha;
    numaLinha.SetXMLString(ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml")));
    // Both documents go through the same writer, so equal texts mean that the two readings filled
    // the written fields alike, whatever the line breaks in the source.
    EXPECT_EQ(primeira, numaLinha.GerarXML(false));
    TCFeCanc relida;
    relida.SetXMLString(primeira);
    EXPECT_EQ(relida.GerarXML(false), primeira);
}

TEST(TCFeCanc, TheKeyLosesItsPrefixInAnyCaseAndTheVersionReadsEitherSeparator) {
    // A prefix in upper, lower or mixed case is dropped, and a key without one stays whole. A
    // point and a comma both read as 0.07, while an empty or unreadable version becomes zero
    // without raising.
    const struct {
        const char* id;
        const char* versao;
        double esperada;
    } casos[] = {
        {"CFe", "0.07", 0.07},
        {"cfe", "0,07", 0.07},
        {"", "", 0},
        {"CfE", "x", 0},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        canc.SetXMLString(std::string("<CFeCanc><infCFe Id='") + c.id + kChave + "' versao='" + c.versao +
                          "' chCanc='" + kChCanc + "'></infCFe></CFeCanc>");
        EXPECT_EQ(canc.infCFe.ID, kChave) << c.id;
        EXPECT_EQ(canc.infCFe.versao, platform::Currency::FromDouble(c.esperada)) << c.versao;
        EXPECT_EQ(canc.infCFe.chCanc, kChCanc);
    }
}

// The cancellation's moment is infCFe's own dEmi and hEmi, whatever blanks
// their tags hold; the cancelled coupon's, in ide, never stands in for it.
TEST(TCFeCanc, ItsOwnMomentIsInfCFesChildNeverIdes) {
    // The coupon's moment, 1 March at 08:00, differs from the cancellation's in both date and
    // time, so a value taken from the wrong element cannot pass unnoticed.
    const std::string ide = "<ide><dEmi>20240301</dEmi><hEmi>080000</hEmi></ide>";
    // When infCFe has no dEmi and hEmi of its own, both stay zero, and day zero of this calendar
    // prints as 30/12/1899. That is the expected sign of an absent moment, not the date from ide.
    const struct {
        const char* caso;
        std::string proprio;
        const char* momento;
    } casos[] = {
        {"before ide", "<dEmi>20240305</dEmi><hEmi>153012</hEmi>", "05/03/2024 15:30:12"},
        {"blanks inside the tags", "<dEmi\n>20240305</dEmi ><hEmi\t>153012</hEmi\r\n>", "05/03/2024 15:30:12"},
        {"absent", "", "30/12/1899 00:00:00"},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        canc.SetXMLString("<CFeCanc><infCFe Id=\"CFe" + std::string(kChave) + "\">" + c.proprio + ide +
                          "</infCFe></CFeCanc>");
        EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", canc.infCFe.dEmi() + canc.infCFe.hEmi()), c.momento)
            << c.caso;
        EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", canc.ide.dEmi() + canc.ide.hEmi()),
                  "01/03/2024 08:00:00")
            << c.caso;
    }
}

TEST(TCFeCanc, AttributeValuesAreEscaped) {
    TCFeCanc canc;
    PreencherCompleto(canc);
    // Quotes, ampersands and angle brackets would end an attribute or break the markup if written
    // raw. The parser must accept the text and give back the same characters.
    canc.infCFe.ID = "a\"b<c";
    canc.infCFe.chCanc = "CFe&'>";
    canc.InfAdic.obsFisco[0].xCampo = "x\"&y";
    for (const bool reduzida : {false, true}) {
        const std::string xml = canc.GerarXML(reduzida);
        platform::XmlDocument doc;
        ASSERT_NO_THROW(doc.LoadFromXml(xml)) << xml;
        const platform::XmlNode inf = doc.Root().FindAnyNs("infCFe");
        EXPECT_EQ(inf.Attribute("chCanc").Text(), "CFe&'>");
        // The reduced form writes neither Id nor the observations, so the remaining checks would
        // find nothing to compare.
        if (reduzida) continue;
        EXPECT_EQ(inf.Attribute("Id").Text(), "a\"b<c");
        EXPECT_EQ(inf.FindAnyNs("infAdic").FindAnyNs("obsFisco").Attribute("xCampo").Text(), "x\"&y");

        TCFeCanc lida;
        lida.SetXMLString(xml);
        // The CFe in front stays: the reader removes the prefix from Id but not from chCanc.
        EXPECT_EQ(lida.infCFe.chCanc, "CFe&'>");
        EXPECT_EQ(lida.InfAdic.obsFisco[0].xCampo, "x\"&y");
    }
}

TEST(TCFeCancW, StateRegistrationAndStreetNumberAreAdjusted) {
    // IE is cut to its digits and filled with blanks up to 12: 12.345-6 gives 123456 and six
    // blanks, an empty one gives twelve blanks, and 13 digits stay as they are. With the option
    // on, a trimmed number of digits is filled with zeros up to three, so 7 becomes 007; S/N, 1A
    // and 1234 are left alone.
    const struct {
        const char* ie;
        const char* nro;
        bool ajustar;
        const char* ieEscrita;
        const char* nroEscrito;
    } casos[] = {
        {"12.345-6", "7", true, "<IE>123456      </IE>", "<nro>007</nro>"},
        {"", " 12 ", true, "<IE>            </IE>", "<nro>012</nro>"},
        {"1234567890123", "7", false, "<IE>1234567890123</IE>", "<nro>7</nro>"},
        {"1", "S/N", true, "<IE>1           </IE>", "<nro>S/N</nro>"},
        {"1", "1234", true, "<IE>1           </IE>", "<nro>1234</nro>"},
        {"1", "1A", true, "<IE>1           </IE>", "<nro>1A</nro>"},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        PreencherCompleto(canc);
        canc.Emit.IE = c.ie;
        canc.Emit.EnderEmit.nro = c.nro;
        const Escrita e = EscreverCompleto(canc, [&](TCFeCancW& w) { w.Opcoes.AjustarTagNro = c.ajustar; });
        // The expected pieces include both tags, so a blank or zero too many fails as well.
        EXPECT_NE(e.xml.find(c.ieEscrita), std::string::npos) << c.ie;
        EXPECT_NE(e.xml.find(c.nroEscrito), std::string::npos) << c.nro;
        EXPECT_TRUE(e.ok) << c.ie << ": " << (e.alertas.empty() ? "" : e.alertas[0]);
    }
}

TEST(TCFeCancW, AlertsNameTheFieldAndTheProblem) {
    // The alerts are compared as a whole list, so their wording and order count and an extra alert
    // fails the case. Code 91 belongs to no state and must still pass without one.
    const struct {
        const char* caso;
        std::function<void(TCFeCanc&)> mudar;
        std::vector<std::string> alertas;
    } casos[] = {
        {"state code outside the list",
         [](TCFeCanc& c) { c.ide.cUF = 99; },
         {"TAG:<CFeCanc><ide> ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido."}},
        {"national authority code", [](TCFeCanc& c) { c.ide.cUF = 91; }, {}},
        {"eleven observations",
         [](TCFeCanc& c) {
             // Nine more on top of the filler's two make eleven, one over the maximum of ten.
             for (int i = 0; i < 9; ++i) c.InfAdic.obsFisco.New() = {"campo", "texto"};
         },
         {"TAG:<CFeCanc><infAdic> ID:Z03/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior "
          "que o máximo permitido - Máximo 10."}},
        {"field names too long and empty",
         [](TCFeCanc& c) {
             // The two observations fail in different ways: 21 characters are too many, and a name
             // of blanks alone counts as not given. The alerts come in the order of the items.
             c.InfAdic.obsFisco[0].xCampo = std::string(21, 'x');
             c.InfAdic.obsFisco[1].xCampo = "  ";
         },
         {"TAG:<CFeCanc><infAdic> ID:Z04/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.",
          "TAG:<CFeCanc><infAdic> ID:Z04/xCampo(Identificação do Campo) - Nenhum valor informado."}},
        {"application signature of the wrong size",
         [](TCFeCanc& c) { c.ide.signAC = "abc"; },
         {"TAG:<CFeCanc><ide> ID:B11/signAC(Assinatura do Aplicativo Comercial) - Tamanho menor que o mínimo "
          "permitido [abc]."}},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        PreencherCompleto(canc);
        c.mudar(canc);
        const Escrita e = EscreverCompleto(canc);
        EXPECT_EQ(e.alertas, c.alertas) << c.caso;
        EXPECT_EQ(e.ok, c.alertas.empty()) << c.caso;
        // An alert makes GerarXml return false but does not stop the writing: even with eleven
        // observations, all eleven are in the text.
        EXPECT_EQ(Ocorrencias(e.xml, "<obsFisco "), static_cast<size_t>(canc.InfAdic.obsFisco.Count())) << c.caso;
    }
}

TEST(TCFeCancW, TheSignatureFollowsTheOption) {
    using common::TpcnTagAssinatura;
    enum class Estado { Assinada, Parcial, SemAssinatura };
    // A partly filled signature is the telling state: the option for signed documents leaves it
    // out, and so does the option for unsigned ones. taSempre writes the element even with no
    // values, and taNunca drops a complete one.
    const struct {
        TpcnTagAssinatura opcao;
        Estado estado;
        bool escrita;
    } casos[] = {
        {TpcnTagAssinatura::taSempre, Estado::SemAssinatura, true},
        {TpcnTagAssinatura::taNunca, Estado::Assinada, false},
        {TpcnTagAssinatura::taSomenteSeAssinada, Estado::Assinada, true},
        {TpcnTagAssinatura::taSomenteSeAssinada, Estado::Parcial, false},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, Estado::SemAssinatura, true},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, Estado::Parcial, false},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        PreencherCompleto(canc);
        // The filler delivers a signed document, so the other two states start by emptying it;
        // Parcial then gets one of the three values back.
        if (c.estado != Estado::Assinada) canc.signature.Clear();
        if (c.estado == Estado::Parcial) canc.signature.DigestValue = "ZGln";
        const Escrita e = EscreverCompleto(canc, [&](TCFeCancW& w) { w.Opcoes.GerarTagAssinatura = c.opcao; });
        // The blank after the name keeps SignatureValue from being counted as the element itself.
        EXPECT_EQ(e.xml.find("<Signature ") != std::string::npos, c.escrita) << static_cast<int>(c.opcao);
        EXPECT_TRUE(e.xml.ends_with("</CFeCanc>"));
    }
}

TEST(TCFeCancW, FileNameIsTheKeyDigits) {
    // The second key is assigned to the field directly, without the reader that would drop its
    // prefix, so the writer has to leave CFe out of the file name by itself.
    for (const std::string& id : {std::string(kChave), std::string("CFe") + kChave}) {
        TCFeCanc canc;
        canc.infCFe.ID = id;
        EXPECT_EQ(TCFeCancW(canc).ObterNomeArquivo(), std::string(kChave) + "-can-cfe.xml");
    }
}

// ClearSessao prepares the document for another sale: the texts, the recipient, the total, the
// observations, the signature and the coupon's number and moment go, while the key, the issuer,
// cUF, signAC and numeroCaixa remain. Clear takes the remaining ones checked here too.
TEST(TCFeCanc, ClearSessaoKeepsTheIssuerAndTheDevice) {
    TCFeCanc canc;
    canc.SetXMLString(ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml")));
    canc.NomeArquivo = "a.xml";
    canc.ClearSessao();
    EXPECT_EQ(canc.XMLOriginal(), "");
    EXPECT_EQ(canc.NomeArquivo, "");
    EXPECT_EQ(canc.infCFe.ID, kChave);
    EXPECT_EQ(canc.Emit.xNome, "Padaria Estrela do Sul Ltda");
    EXPECT_EQ(canc.ide.cUF, 35);
    EXPECT_EQ(canc.ide.signAC, "c2lnbmF0dXJlIG9mIHRoZSBhcHBsaWNhdGlvbg==");
    EXPECT_EQ(canc.ide.numeroCaixa, 2);
    EXPECT_EQ(canc.ide.nCFe, 0);
    EXPECT_EQ(canc.ide.dEmi(), 0);
    EXPECT_EQ(canc.ide.assinaturaQRCODE, "");
    EXPECT_EQ(canc.Dest.CNPJCPF, "");
    EXPECT_EQ(canc.Total.vCFe, platform::Currency());
    EXPECT_EQ(canc.InfAdic.obsFisco.Count(), 0);
    EXPECT_EQ(canc.signature.DigestValue, "");

    canc.Clear();
    EXPECT_EQ(canc.infCFe.ID, "");
    EXPECT_EQ(canc.Emit.xNome, "");
    EXPECT_EQ(canc.ide.cUF, 0);
}

// The document starts with a good text so that its loss can be seen. The key is read before the
// date fails, so the document ends up with the new ID, 1 without its prefix, and no text at all.
TEST(TCFeCanc, ADateThatIsNotDigitsRaisesAndKeepsNoText) {
    TCFeCanc canc;
    canc.SetXMLString(ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml")));
    EXPECT_THROW(canc.SetXMLString("<CFeCanc><infCFe Id=\"CFe1\"><ide><dEmi>2024AB05</dEmi></ide></infCFe></CFeCanc>"),
                 platform::EConvertError);
    EXPECT_EQ(canc.XMLOriginal(), "");
    EXPECT_EQ(canc.infCFe.ID, "1");
}

TEST(TCFeCanc, FilesAreDecodedOnceAndSavedAsTheyStand) {
    const auto pasta = MakeTempDir("cfecanc");
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned. Each call overwrites the same file.
    const auto arquivo = [&](const std::string& bytes) {
        std::ofstream(pasta / "c.xml", std::ios::binary) << bytes;
        return pasta / "c.xml";
    };
    // The lone byte E3 is not valid UTF-8 before an o, so the third file must be taken as
    // Windows-1252. Reading the first two that way, or decoding them twice, would garble the
    // accented letters.
    const struct {
        const char* caso;
        std::string bytes;
        const char* xMun;
    } casos[] = {
        {"UTF-8 without mark",
         "<CFeCanc><infCFe><emit><enderEmit><xMun>São Paulo Łódź</xMun></enderEmit></emit></infCFe></CFeCanc>",
         "São Paulo Łódź"},
        {"UTF-8 with mark",
         "\xEF\xBB\xBF<CFeCanc><infCFe><emit><enderEmit><xMun>São Paulo Łódź</xMun></enderEmit></emit></infCFe>"
         "</CFeCanc>",
         "São Paulo Łódź"},
        {"Windows-1252",
         "<CFeCanc><infCFe><emit><enderEmit><xMun>S\xE3o Paulo</xMun></enderEmit></emit></infCFe></CFeCanc>",
         "São Paulo"},
    };
    for (const auto& c : casos) {
        TCFeCanc canc;
        ASSERT_TRUE(canc.LoadFromFile(arquivo(c.bytes)));
        EXPECT_EQ(canc.Emit.EnderEmit.xMun, c.xMun) << c.caso;
        EXPECT_EQ(canc.NomeArquivo, (pasta / "c.xml").string());
        // The files end without a line break, so the CR LF found here was added by the loading.
        EXPECT_TRUE(canc.XMLOriginal().ends_with("</CFeCanc>\r\n")) << c.caso;
    }

    TCFeCanc canc;
    PreencherCompleto(canc);
    ASSERT_TRUE(canc.SaveToFile(pasta / "salvo.xml"));
    // Nothing was written beforehand: SaveToFile has to produce the text itself, and AsXMLString
    // must then agree with the file.
    EXPECT_EQ(ReadFile(pasta / "salvo.xml"), canc.AsXMLString());
    EXPECT_EQ(canc.NomeArquivo, (pasta / "salvo.xml").string());
    // Saving does not create missing folders; it raises, as does loading a file that is not there.
    EXPECT_THROW(canc.SaveToFile(pasta / "nao" / "existe.xml"), platform::Exception);
    EXPECT_THROW(canc.LoadFromFile(pasta / "nada.xml"), platform::Exception);
    std::filesystem::remove_all(pasta);
}

TEST(TCFeCanc, BatchListOwnsWholeDocuments) {
    sat::canc::TLoteCFeCancCollection lote;
    TCFeCanc& primeiro = lote.New();
    // New hands out a document with its usual defaults, ready for use without further setup.
    EXPECT_TRUE(primeiro.RetirarAcentos);
    EXPECT_EQ(primeiro.TamanhoIdentacao, 3);
    primeiro.SetXMLString(ReadFile(FixturePath("cfe/CFeCanc-dispositivo.xml")));
    lote.New();
    EXPECT_EQ(lote.Count(), 2);
    // The text loaded into the first document has not reached the second, so entries share no
    // data.
    EXPECT_EQ(lote[0].infCFe.ID, kChave);
    EXPECT_EQ(lote[1].infCFe.ID, "");
}
