/*
 * Checks how TProcNFe joins an NF-e and its authorisation protocol into one nfeProc document.
 * GerarXML uses the texts already in XML_NFe and XML_prot and gets what is missing from files: the
 * NF-e from PathNFe, the protocol from a receipt reply, from a status reply, or built from the
 * object's own fields. The result goes to Gerador.ArquivoFormatoXML; on failure the call returns
 * false and the reasons are in Gerador.ListaDeAlertas. The tests compare output and alerts as
 * exact text, so markup, order and wording all count.
 */
#include "fiscal/nfe/modelo/ProcNFe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "platform/Xml.h"
#include "tests/support/DocumentosHostis.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using quorlen::test::FixturePath;

namespace {

// The key of the NF-e in the nfe.xml fixture, without the "NFe" that precedes it in the Id.
const std::string kChave = "35240311222333000181550010000000011000000015";
// Carries version 4.00, so a test that compares with it has to set Versao to "4.00" first. There
// is no line break between the declaration and the root.
const std::string kAbertura =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">";

std::string Caminho(const std::string& nome) { return FixturePath("nfe/procnfe/" + nome).string(); }

// The NF-e element of the fixture as the file loader gives it back.
std::string ElementoNFe() {
    const std::string texto = quorlen::test::ReadFile(FixturePath("nfe/procnfe/nfe.xml"));
    const size_t inicio = texto.find("<NFe xmlns");
    // The 6 is the length of "</NFe>", so the end tag is part of the element.
    const size_t fim = texto.find("</NFe>") + 6;
    return texto.substr(inicio, fim - inicio);
}

// Ends each alert with a line break, so one comparison covers the wording, the number and the
// order of the alerts.
std::string Alertas(const TProcNFe& p) {
    std::string out;
    for (const auto& a : p.Gerador.ListaDeAlertas) out += a + "\n";
    return out;
}

}  // namespace

TEST(ProcNFe, WithBothTextsGivenNoFileIsRead) {
    TProcNFe p;
    p.Versao = "4.00";
    // No such file: an attempt to read it would end in an alert, so success shows that the given
    // text was enough.
    p.PathNFe = Caminho("nao_existe.xml");
    // The declaration and the enviNFe wrapper must not reach the output; only the NFe element is
    // joined.
    p.XML_NFe = "<?xml version=\"1.0\"?><enviNFe><NFe xmlns=\"ns\"><infNFe/></NFe></enviNFe>";
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    EXPECT_TRUE(p.GerarXML());
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML,
              kAbertura + "<NFe xmlns=\"ns\"><infNFe/></NFe><protNFe versao=\"4.00\"><infProt/></protNFe></nfeProc>");
}

TEST(ProcNFe, AMissingOrUnusableTextFailsWithAnAlert) {
    TProcNFe so;
    so.XML_NFe = "<NFe xmlns=\"ns\"></NFe>";
    EXPECT_FALSE(so.GerarXML());
    EXPECT_EQ(Alertas(so), "TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.\n");
    EXPECT_EQ(so.Gerador.ArquivoFormatoXML, "");

    TProcNFe semNamespace;
    // An NFe element without a namespace is refused as invalid content even though a protocol is
    // given.
    semNamespace.XML_NFe = "<NFe><infNFe/></NFe>";
    semNamespace.XML_prot = "<protNFe/>";
    EXPECT_FALSE(semNamespace.GerarXML());
    EXPECT_EQ(Alertas(semNamespace), "TAG: ID:XR04/NFE(NFE) - Conteúdo inválido.\n");

    // With a receipt reply and a status reply both named, neither is used and the protocol counts
    // as missing.
    TProcNFe duasRespostas;
    duasRespostas.PathNFe = Caminho("nfe.xml");
    duasRespostas.PathRetConsReciNFe = Caminho("retConsReciNFe.xml");
    duasRespostas.PathRetConsSitNFe = Caminho("retConsSitNFe-autorizada.xml");
    EXPECT_FALSE(duasRespostas.GerarXML());
    EXPECT_EQ(Alertas(duasRespostas), "TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.\n");
}

TEST(ProcNFe, MissingFilesAreAlertedByWhatTheyShouldHold) {
    TProcNFe p;
    p.PathNFe = Caminho("nao_existe.xml");
    p.PathRetConsReciNFe = Caminho("nao_existe_recibo.xml");
    EXPECT_FALSE(p.GerarXML());
    // One failure gives three alerts in this order: the NF-e not found, then the key that would
    // have come from it, then the reply.
    EXPECT_EQ(Alertas(p), "TAG: ID:XR04/NFE(NFE) - Arquivo não encontrado.\n"
                          "TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado.\n"
                          "TAG: ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado.\n");

    TProcNFe semNada;
    semNada.PathNFe = Caminho("nfe.xml");
    // With no reply named, the key alone is enough for a protocol to be built from the fields, so
    // the call succeeds. The object after it has nothing set and fails.
    semNada.chNFe = "x";
    EXPECT_TRUE(semNada.GerarXML());
    TProcNFe semProtocolo;
    EXPECT_FALSE(semProtocolo.GerarXML());
    EXPECT_NE(Alertas(semProtocolo).find("ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado."),
              std::string::npos);
}

TEST(ProcNFe, TheReceiptGivesTheProtocolOfTheDocumentsKey) {
    const std::string reply = quorlen::test::ReadFile(FixturePath("nfe/procnfe/retConsReciNFe.xml"));
    // Locates the expected protocol by its opening up to the key, so this search finds the element
    // that belongs to kChave among those in the reply.
    const size_t inicio = reply.find(
        "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + kChave);
    // The search for the end tag starts at the element found, as another protocol may close
    // earlier in the text; 10 is the length of "</protNFe>".
    const std::string protocolo = reply.substr(inicio, reply.find("</protNFe>", inicio) + 10 - inicio);

    // A protocol number set beforehand must not pick another key's protocol.
    for (const std::string& nProtAntes : {std::string(), std::string("999")}) {
        TProcNFe p;
        p.Versao = "4.00";
        p.nProt = nProtAntes;
        p.PathNFe = Caminho("nfe.xml");
        p.PathRetConsReciNFe = Caminho("retConsReciNFe.xml");
        EXPECT_TRUE(p.GerarXML()) << Alertas(p);
        // Nobody set the key: it was taken from the NF-e.
        EXPECT_EQ(p.chNFe, kChave);
        // Replaces the "999" of the second round with the number in the reply.
        EXPECT_EQ(p.nProt, "135240000000001");
        // The element is copied from the reply byte for byte and not rebuilt.
        EXPECT_EQ(p.XML_prot, protocolo);
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, kAbertura + ElementoNFe() + protocolo + "</nfeProc>");
        // The accented name has to come through as UTF-8.
        EXPECT_NE(p.XML_NFe.find("Padaria São João"), std::string::npos);
        quorlen::platform::XmlDocument doc;
        EXPECT_NO_THROW(doc.LoadFromXml(p.Gerador.ArquivoFormatoXML));

        // The gathered texts stay, so a second call reads no file.
        p.PathNFe.clear();
        EXPECT_TRUE(p.GerarXML());
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, kAbertura + ElementoNFe() + protocolo + "</nfeProc>");
    }
}

TEST(ProcNFe, AReceiptWithoutTheKeyFailsWithAlertsAndKeepsTheEarlierOutput) {
    const auto dir = quorlen::test::MakeTempDir("procnfe");
    std::string nfe = quorlen::test::ReadFile(FixturePath("nfe/procnfe/nfe.xml"));
    // Skips the 7 characters of Id="NFe and overwrites the 44 digits after them with a key that
    // the receipt does not contain.
    nfe.replace(nfe.find("Id=\"NFe") + 7, 44, "35240311222333000181550010000000991000000999");
    { std::ofstream(dir / "nfe.xml") << nfe; }
    TProcNFe p;
    p.PathNFe = (dir / "nfe.xml").string();
    p.PathRetConsReciNFe = Caminho("retConsReciNFe.xml");
    // Stands for the result of an earlier call. A failed one must leave it as it was and not clear
    // it.
    p.Gerador.ArquivoFormatoXML = "anterior";
    EXPECT_FALSE(p.GerarXML());
    EXPECT_EQ(p.Gerador.ListaDeAlertas.size(), 3u);
    EXPECT_EQ(p.Gerador.ListaDeAlertas[0], "TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.");
    EXPECT_EQ(p.Gerador.ArquivoFormatoXML, "anterior");
    std::filesystem::remove_all(dir);
}

// In the protocol taken from a status reply, cMsg and xMsg are present even when empty. The one
// built from the object's fields differs in this: there an unset cMsg is written as 0.
TEST(ProcNFe, AStatusReplyGivesItsProtocolAndAMissingOneIsAlerted) {
    struct Caso {
        std::string arquivo, protocolo;
    };
    // clang-format off
    const Caso casos[] = {
        {"retConsSitNFe-autorizada.xml",
         "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000001\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
         "<chNFe>" + kChave + "</chNFe><dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><nProt>135240000000001</nProt>"
         "<digVal>Zm9v</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg></cMsg><xMsg></xMsg>"
         "</infProt></protNFe>"},
        {"retConsSitNFe-cancelada.xml",
         "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000099\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
         "<chNFe>" + kChave + "</chNFe><dhRecbto>2024-03-06T08:59:59-03:00</dhRecbto><nProt>135240000000099</nProt>"
         "<digVal>Zm9v</digVal><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cMsg></cMsg>"
         "<xMsg></xMsg></infProt></protNFe>"},
    };
    // clang-format on
    for (const auto& c : casos) {
        TProcNFe p;
        p.Versao = "4.00";
        p.PathNFe = Caminho("nfe.xml");
        p.PathRetConsSitNFe = Caminho(c.arquivo);
        EXPECT_TRUE(p.GerarXML()) << Alertas(p);
        EXPECT_EQ(p.XML_prot, c.protocolo) << c.arquivo;
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, kAbertura + ElementoNFe() + c.protocolo + "</nfeProc>");
    }
    // A missing status reply has an alert of its own, other than that of a missing receipt.
    TProcNFe ausente;
    ausente.PathNFe = Caminho("nfe.xml");
    ausente.PathRetConsSitNFe = Caminho("nao_existe.xml");
    EXPECT_FALSE(ausente.GerarXML());
    EXPECT_EQ(Alertas(ausente), "TAG: ID:XR06/SITUAÇÃO(SITUAÇÃO) - Arquivo não encontrado.\n");
}

TEST(ProcNFe, TheProtocolBuiltFromTheFieldsFollowsTheLayoutAndTheStatesOffset) {
    // The offsets written follow the state, not the test machine; a zone
    // given to the wrapper wins over the program-wide one.
    quorlen::test::TimeZoneGuard fuso{{quorlen::platform::TTimeZoneModoDeteccao::tzPCN, ""}};
    struct Caso {
        std::string versao, verAplic, nProt, dhRecbto, id;
        // Without a value the program-wide setting applies.
        std::optional<quorlen::platform::TTimeZoneConf> zona;
    };
    // The rows differ in one thing at a time. Layout 2.00 writes the time without an offset. With
    // the same key, "AM_NFE" gives -04:00 and "SP_NFE" -03:00, so verAplic decides the state. A
    // number that already begins with "ID" does not get the prefix twice in the Id, though nProt
    // keeps it as given. In the last row the manual -02:00 wins over the -04:00 of its state.
    const Caso casos[] = {
        {"2.00", "SP_NFE", "135240000000001", "2024-03-05T14:07:21", "ID135240000000001", std::nullopt},
        {"4.00", "SP_NFE", "135240000000001", "2024-03-05T14:07:21-03:00", "ID135240000000001", std::nullopt},
        {"4.00", "AM_NFE", "ID135240000000001", "2024-03-05T14:07:21-04:00", "ID135240000000001", std::nullopt},
        {"4.00", "SVRS", "1", "2024-03-05T14:07:21-03:00", "ID1", std::nullopt},
        {"4.00", "AM_NFE", "1", "2024-03-05T14:07:21-02:00", "ID1",
         quorlen::platform::TTimeZoneConf{quorlen::platform::TTimeZoneModoDeteccao::tzManual, "-02:00"}},
    };
    for (const auto& c : casos) {
        TProcNFe p;
        p.TimeZoneConf = c.zona;
        p.Versao = c.versao;
        p.PathNFe = Caminho("nfe.xml");
        p.tpAmb = quorlen::common::TpcnTipoAmbiente::taHomologacao;
        p.verAplic = c.verAplic;
        // The same clock time is expected in each row: the offset is added to the time and does
        // not shift it.
        p.dhRecbto = quorlen::platform::EncodeDateTime(2024, 3, 5, 14, 7, 21);
        p.nProt = c.nProt;
        p.digVal = "Zm9v";
        p.cStat = 100;
        // Holds the characters that must be escaped in the output, so "<uso>" has to come out as
        // "&lt;uso&gt;" and the quotes as "&quot;".
        p.xMotivo = "Autorizado <uso> & \"ok\"";
        EXPECT_TRUE(p.GerarXML()) << Alertas(p);
        // The key in the expected text was set by no one here; it comes from the NF-e read from
        // PathNFe.
        EXPECT_EQ(p.XML_prot,
                  "<protNFe versao=\"" + c.versao + "\"><infProt Id=\"" + c.id + "\"><tpAmb>2</tpAmb><verAplic>" +
                      c.verAplic + "</verAplic><chNFe>" + kChave + "</chNFe><dhRecbto>" + c.dhRecbto +
                      "</dhRecbto><nProt>" + c.nProt +
                      "</nProt><digVal>Zm9v</digVal><cStat>100</cStat>"
                      "<xMotivo>Autorizado &lt;uso&gt; &amp; &quot;ok&quot;</xMotivo><cMsg>0</cMsg><xMsg></xMsg>"
                      "</infProt></protNFe>")
            << c.versao << c.verAplic;
    }
}

TEST(ProcNFe, AssignCopiesEverythingButTheWriter) {
    TProcNFe origem;
    // Each text gets a letter or number of its own, so that the joined comparisons below would
    // also reveal two fields swapped in Assign, for instance "acb" in place of "abc".
    origem.PathNFe = "a";
    origem.PathRetConsReciNFe = "b";
    origem.PathRetConsSitNFe = "c";
    origem.tpAmb = quorlen::common::TpcnTipoAmbiente::taHomologacao;
    origem.verAplic = "v";
    origem.chNFe = kChave;
    origem.dhRecbto = 45000.5;
    origem.nProt = "1";
    origem.digVal = "d";
    origem.cStat = 100;
    origem.xMotivo = "m";
    origem.Versao = "4.00";
    origem.cMsg = 7;
    origem.xMsg = "x";
    origem.XML_NFe = "n";
    origem.XML_prot = "p";
    origem.Gerador.ArquivoFormatoXML = "saida";
    origem.TimeZoneConf = quorlen::platform::TTimeZoneConf{quorlen::platform::TTimeZoneModoDeteccao::tzPCN, ""};
    TProcNFe destino;
    destino.Assign(origem);
    EXPECT_EQ(destino.PathNFe + destino.PathRetConsReciNFe + destino.PathRetConsSitNFe, "abc");
    EXPECT_EQ(destino.tpAmb, origem.tpAmb);
    EXPECT_EQ(destino.verAplic + destino.chNFe + destino.nProt + destino.digVal + destino.xMotivo,
              "v" + kChave + "1dm");
    EXPECT_EQ(destino.dhRecbto, 45000.5);
    EXPECT_EQ(destino.cStat, 100);
    EXPECT_EQ(destino.cMsg, 7);
    EXPECT_EQ(destino.Versao + destino.xMsg + destino.XML_NFe + destino.XML_prot, "4.00xnp");
    // The writer's output is not copied: the target keeps its own, here empty, while the zone
    // setting does go along.
    EXPECT_EQ(destino.Gerador.ArquivoFormatoXML, "");
    EXPECT_EQ(destino.TimeZoneConf, origem.TimeZoneConf);
}

// Every protocol before the key's own is looked at in turn, at a cost that
// does not grow with the ones already passed.
TEST(ProcNFe, AReplyOfThousandsOfProtocolsGivesTheKeysOwnLast) {
    const auto dir = quorlen::test::MakeTempDir("procnfe-recibo");
    { std::ofstream(dir / "recibo.xml") << quorlen::test::hostis::ReciboComProtocolos(5000); }
    TProcNFe p;
    p.Versao = "4.00";
    p.PathNFe = Caminho("nfe.xml");
    p.PathRetConsReciNFe = (dir / "recibo.xml").string();
    EXPECT_TRUE(p.GerarXML()) << Alertas(p);
    // The number carried by the protocol of the document's own key in the generated reply, so any
    // other one picked on the way would show.
    EXPECT_EQ(p.nProt, "100000000000000");
    EXPECT_NE(p.XML_prot.find("<chNFe>" + kChave + "</chNFe>"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(ProcNFe, APathTheSystemCannotLookUpIsAFileNotFound) {
    TProcNFe p;
    // Longer than a file name may be on the usual file systems, so the lookup itself fails, and
    // the throwing functions of std::filesystem would raise an exception. The result must be the
    // same three alerts as for files that do not exist.
    p.PathNFe = std::string(5000, 'a');
    p.PathRetConsReciNFe = std::string(5000, 'b');
    EXPECT_FALSE(p.GerarXML());
    EXPECT_EQ(Alertas(p), "TAG: ID:XR04/NFE(NFE) - Arquivo não encontrado.\n"
                          "TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado.\n"
                          "TAG: ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado.\n");
}

// Written again after a success, a failure's alert carries no trace of the
// groups the earlier writing opened.
TEST(ProcNFe, EachWritingStartsFromAFreshGroupPath) {
    TProcNFe p;
    p.Versao = "4.00";
    p.XML_NFe = ElementoNFe();
    p.XML_prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    // Three successes in a row, so that groups left open by one call would pile up in the path
    // checked next.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(p.GerarXML());
    // A single opening of nfeProc after three writings: each began with an empty path.
    EXPECT_EQ(p.Gerador.TagNivel(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    p.XML_prot.clear();
    EXPECT_FALSE(p.GerarXML());
    // The alert's text begins at its own tag and shows nothing of the nfeProc path left by the
    // successes.
    EXPECT_EQ(Alertas(p), "TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.\n");
}

// The NF-e joined is the element that holds the document's infNFe, as a
// parser sees it: blanks inside its tags, an NFe in a comment or of no
// document before it, or an element of its own name inside it, leave it
// whole; one its text never closes is no element.
TEST(ProcNFe, TheNFeJoinedIsTheElementThatHoldsTheInfNFeWhateverItsMarkup) {
    const std::string protocolo = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    struct Caso {
        const char* nome;
        std::string xml;
        // The element expected in the output, or empty when the call has to fail.
        std::string nfe;
    };
    const std::string nfe = "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"/></NFe>";
    const Caso casos[] = {
        {"blanks in the end tag", "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"/></NFe >",
         "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"/></NFe >"},
        {"blanks and a line break in the start tag", "<NFe\r\n  xmlns = 'ns' ><infNFe/></NFe>",
         "<NFe\r\n  xmlns = 'ns' ><infNFe/></NFe>"},
        {"an NFe in a comment before it", "<!--<NFe xmlns=\"x\"><infNFe/></NFe>-->" + nfe, nfe},
        {"an NFe of no document before it", "<lote><x><NFe xmlns=\"x\"></NFe></x>" + nfe + "</lote>", nfe},
        {"an element of its name inside it",
         "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"><obs><NFe>1</NFe></obs></infNFe></NFe>",
         "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"><obs><NFe>1</NFe></obs></infNFe></NFe>"},
        {"never closed", "<NFe xmlns=\"ns\"><infNFe Id=\"NFe1\"/>", ""},
        {"no infNFe", "<NFe xmlns=\"ns\"></NFe>", ""},
    };
    // Blanks, line breaks and quotes have to come out exactly as they went in, so the element is
    // cut from the source text and not written anew from a parsed tree.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TProcNFe p;
        p.Versao = "4.00";
        p.XML_NFe = caso.xml;
        p.XML_prot = protocolo;
        // Success is expected just where the case names an element.
        EXPECT_EQ(p.GerarXML(), !caso.nfe.empty()) << Alertas(p);
        if (caso.nfe.empty()) {
            EXPECT_EQ(Alertas(p), "TAG: ID:XR04/NFE(NFE) - Conteúdo inválido.\n");
            // A failed call has no output to compare.
            continue;
        }
        EXPECT_EQ(p.Gerador.ArquivoFormatoXML, kAbertura + caso.nfe + protocolo + "</nfeProc>");
    }
}

// The key is the Id the signed infNFe has as XML parses it, and the protocol
// is the reply's own: one in a wrapper, in a comment, of another namespace or
// of another key is passed over, and a key written with a character
// reference is the same key.
TEST(ProcNFe, TheRepliesGiveTheProtocolOfTheReplyItselfForTheKeyAsXmlMeansIt) {
    const auto dir = quorlen::test::MakeTempDir("procnfe-estrutura");
    std::string nfe = quorlen::test::ReadFile(FixturePath("nfe/procnfe/nfe.xml"));
    // Puts a comment with another infNFe, Id "NFe99", before the real one, and blanks and a line
    // break around the attributes. A search of the text for the Id would find the wrong key or
    // none.
    nfe = quorlen::platform::ReplaceAll(nfe, "<infNFe versao=\"4.00\" Id=\"NFe",
                                        "<!--<infNFe Id=\"NFe99\">--><infNFe versao = \"4.00\"\r\n Id = \"NFe");
    { std::ofstream(dir / "nfe.xml") << nfe; }
    // "&#51;" is the character reference for the digit 3, so it stands for the first digit of the
    // key, and the "5" and the rest from the third digit follow.
    const std::string chaveComReferencia = "&#51;5" + kChave.substr(2);
    const auto infProt = [&](const std::string& chave, const std::string& nProt, const std::string& cStat) {
        return "<infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
               "</chNFe><dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><nProt>" + nProt +
               "</nProt><digVal>Zm9v</digVal><cStat>" + cStat + "</cStat><xMotivo>m</xMotivo></infProt>";
    };
    // Has the right key but a number of its own, 999999999999999, so that choosing it shows in the
    // result. It is placed inside a wrapper element and, in the receipt, in a comment as well.
    const std::string forjado = "<protNFe versao=\"4.00\">" + infProt(kChave, "999999999999999", "100") + "</protNFe>";
    // A direct child of the reply, just where the real one stands, so only the namespace tells the
    // two apart.
    const std::string deOutroNamespace =
        "<protNFe xmlns=\"urn:outro\" versao=\"4.00\">" + infProt(kChave, "999999999999999", "100") + "</protNFe>";
    // The one to be chosen: its key is written with the reference and its end tag has a blank, so
    // comparing raw text with kChave or looking for "</protNFe>" would miss it.
    const std::string real =
        "<protNFe versao=\"4.00\">" + infProt(chaveComReferencia, "135240000000302", "302") + "</protNFe >";
    {
        // The real protocol comes last, so taking the first that seems to fit would give one of
        // the others.
        std::ofstream(dir / "recibo.xml")
            << "<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
               "<cStat>104</cStat><y>" +
                   forjado + "</y><!--" + forjado + "-->" + deOutroNamespace + real + "</retConsReciNFe>";
    }
    {
        // Here the reply's own key is written with the reference too, and the cStat tags contain
        // blanks.
        std::ofstream(dir / "situacao.xml")
            << "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
               "<verAplic>SP</verAplic><cStat >302</cStat ><xMotivo>Denegado</xMotivo><chNFe>" +
                   chaveComReferencia + "</chNFe><y>" + forjado + "</y>" + deOutroNamespace + real + "</retConsSitNFe>";
    }
    // Both kinds of reply must give the same outcome, each through its own path property.
    for (const char* resposta : {"recibo.xml", "situacao.xml"}) {
        SCOPED_TRACE(resposta);
        TProcNFe p;
        p.Versao = "4.00";
        p.PathNFe = (dir / "nfe.xml").string();
        (std::string(resposta) == "recibo.xml" ? p.PathRetConsReciNFe : p.PathRetConsSitNFe) =
            (dir / resposta).string();
        EXPECT_TRUE(p.GerarXML()) << Alertas(p);
        EXPECT_EQ(p.chNFe, kChave);
        EXPECT_EQ(p.XML_prot.find("999999999999999"), std::string::npos) << p.XML_prot;
        EXPECT_NE(p.XML_prot.find("<nProt>135240000000302</nProt>"), std::string::npos) << p.XML_prot;
        quorlen::platform::XmlDocument doc;
        // Fatal, because the checks after it walk through the parsed document.
        ASSERT_NO_THROW(doc.LoadFromXml(p.Gerador.ArquivoFormatoXML));
        const quorlen::platform::XmlNode inf = doc.Root().FindAnyNs("protNFe").FindAnyNs("infProt");
        // Compared after parsing: whether the output holds the digit or the reference, the key it
        // means has to be kChave.
        EXPECT_EQ(inf.FindAnyNs("chNFe").Text(), kChave);
        EXPECT_EQ(inf.FindAnyNs("cStat").Text(), "302");
        // The comment placed before the real infNFe must not affect the Id found in the joined
        // document either.
        EXPECT_EQ(doc.Root().FindAnyNs("NFe").FindAnyNs("infNFe").Attribute("Id").Text(), "NFe" + kChave);
    }
    std::filesystem::remove_all(dir);
}
