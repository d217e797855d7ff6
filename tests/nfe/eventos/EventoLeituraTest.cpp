/*
 * Loads stored events, bare events, requests and batch answers as XML and checks what is taken
 * from each. Two entry points are compared: TRetEventoNFe, which reads the text set in XmlRetorno
 * and reports through its result and xMotivo, and TEventoNFe, which appends what it read to
 * Evento. Failures take two forms in TEventoNFe: text that cannot be parsed still appends an item
 * holding the reason, while an answer or signature that does not fit the event raises
 * EventoException and appends nothing. The rest covers namespaces, defaults, DOCTYPE refusal and a
 * round trip through GerarXml.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "tests/nfe/support/EventoLotes.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/Reencoded.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::nfe;
using namespace quorlen::test;
using quorlen::common::TpcnTipoAmbiente;
using quorlen::common::TpcnTpEvento;
using quorlen::platform::EncodeDateTime;

namespace {

// Returns the whole file as a string, so a test can edit the text before loading it or compare it
// with what the reader kept.
std::string Fixture(const std::string& nome) {
    return quorlen::test::ReadFile(quorlen::test::FixturePath("nfe/eventos/" + nome));
}

// The default namespace declaration for texts built inside a test. Without it the elements are not
// taken as the NF-e's and their fields stay empty.
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// What the workbench takes from a correction-letter file.
void ConfereCCe(const TInfEventoCollectionItem& item) {
    const TInfEvento& ev = item.InfEvento;
    // The id is ID, the kind 110110, the key and the sequence in two digits, 01, which agrees with
    // the tpEvento, chNFe and nSeqEvento checked below.
    EXPECT_EQ(ev.id, "ID110110" + kChave55 + "01");
    EXPECT_EQ(ev.cOrgao, 35);
    EXPECT_EQ(ev.tpAmb, TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(ev.CNPJ, "12345678000195");
    EXPECT_EQ(ev.chNFe, kChave55);
    EXPECT_DOUBLE_EQ(ev.dhEvento, EncodeDateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(ev.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.versaoEvento, "1.00");
    EXPECT_EQ(ev.detEvento.descEvento, "Carta de Correcao");
    EXPECT_EQ(ev.detEvento.xCorrecao, "Correção do endereço & do número");
    EXPECT_EQ(ev.detEvento.xCondUso(), "Condições de uso próprias");
    const TRetInfEvento& ret = item.RetInfEvento;
    EXPECT_EQ(ret.Id, "ID135240000054321");
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.nProt, "135240000054321");
    EXPECT_EQ(ret.xMotivo, "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(ret.xEvento, "Carta de Correção registrada");
    EXPECT_EQ(ret.CNPJDest, "98765432000198");
    EXPECT_EQ(ret.verAplic, "SP_EVENTOS_PL_100");
    EXPECT_DOUBLE_EQ(ret.dhRegEvento, EncodeDateTime(2024, 3, 5, 14, 7, 15));
    // The fragments leave out the opening bracket and the name of the closing tag, so the same
    // check holds for the file whose elements carry a prefix.
    EXPECT_NE(ret.XML.find("infEvento Id=\"ID135240000054321\">"), std::string::npos) << ret.XML;
    EXPECT_NE(ret.XML.find("135240000054321</"), std::string::npos) << ret.XML;
    // The stored event's own signature, inside evento beside its infEvento.
    EXPECT_EQ(item.signature.URI, "#ID110110" + kChave55 + "01");
    EXPECT_EQ(item.signature.DigestValue, "ZGlnZXN0ZGVjYXJ0YQ==");
    EXPECT_EQ(item.signature.SignatureValue, "YXNzaW5hdHVyYWRlY2FydGE=");
    EXPECT_EQ(item.signature.X509Certificate, "Y2VydGlmaWNhZG9kZXRlc3Rl");
}

// Loaded as a stored event, nothing of the text is taken and the load says
// why.
void ConfereRecusado(const std::string& texto, const std::string& motivo) {
    TEventoNFe eventos;
    try {
        eventos.LerXMLFromString(texto);
        // ADD_FAILURE records the failure without leaving the function, so the count below is
        // checked whether or not the load raised.
        ADD_FAILURE() << "loaded";
    } catch (const EventoException& e) {
        EXPECT_EQ(std::string(e.what()), motivo);
    }
    EXPECT_EQ(eventos.Evento.Count(), 0);
}

// The stored event with `de` replaced by `para` in its answer (retEvento) alone.
std::string NoRetorno(const std::string& texto, const std::string& de, const std::string& para) {
    // Cutting at retEvento matters because the event and its answer repeat the same elements:
    // changing nSeqEvento from 1 to 2 over the whole text would keep the two in agreement. The
    // text must contain retEvento, since substr raises std::out_of_range when find gives npos.
    const size_t retorno = texto.find("<retEvento");
    return texto.substr(0, retorno) + quorlen::platform::ReplaceAll(texto.substr(retorno), de, para);
}

}  // namespace

TEST(EventoLeitura, AProcEventoOfACorrectionLetterReadsWholeAndKeepsItsText) {
    const std::string texto = Fixture("procEventoNFe-cce.xml");
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXMLFromString(texto));
    ASSERT_EQ(eventos.Evento.Count(), 1);
    ConfereCCe(eventos.Evento.Items(0));
    // The item keeps the very text that was loaded, not one written again from the fields.
    EXPECT_EQ(eventos.Evento.Items(0).XML, texto);
}

TEST(EventoLeitura, EveryElementWithAPrefixReadsTheSame) {
    TEventoNFe eventos;
    // Elements have to be matched by namespace and local name: the prefix is free, so both files
    // must give equal fields.
    EXPECT_TRUE(eventos.LerXMLFromString(Fixture("procEventoNFe-cce-prefixo.xml")));
    ConfereCCe(eventos.Evento.Items(0));
}

TEST(EventoLeitura, FileIsReadAndAppended) {
    TEventoNFe eventos;
    // Unlike LerFromIni, which empties the batch, the XML loads add to it: the item made here
    // stays at index 0 and the file's event goes to index 1.
    eventos.Evento.New();
    EXPECT_TRUE(eventos.LerXML(quorlen::test::FixturePath("nfe/eventos/procEventoNFe-cce.xml")));
    ASSERT_EQ(eventos.Evento.Count(), 2);
    ConfereCCe(eventos.Evento.Items(1));
    // The line break after the root is still CR LF, so reading from a file does not convert line
    // ends.
    EXPECT_NE(eventos.Evento.Items(1).XML.find("</procEventoNFe>\r\n"), std::string::npos);
    EXPECT_THROW(eventos.LerXML("/nao/existe.xml"), quorlen::platform::Exception);
    EXPECT_EQ(eventos.Evento.Count(), 2);
}

// Only the file's own errors pass to the caller. A file that is read but
// cannot be read as an event gives false and one item, as its bytes given to
// LerXMLFromString do, whose answer's motive gives the reason: the window
// and the import read the first item whatever the result.
TEST(EventoLeitura, AFileThatCannotBeReadAsAnEventGivesFalseAndOneItemWithTheReason) {
    const std::string cce = Fixture("procEventoNFe-cce.xml");
    // Starting at the root element drops the XML declaration, so the UTF-16 texts made from this
    // one name no encoding. The substr(2) applied to them then drops the two-byte mark.
    const std::string semDeclaracao = cce.substr(cce.find("<procEventoNFe"));
    const std::string nulo = "XML recusado: o documento traz um caractere nulo, que nenhum texto XML admite";
    // In UTF-16 each ASCII character has a zero byte, 3C 00 or 00 3C for the opening bracket, so
    // with no mark to go by the reason given is the null character. The NUL case passes the length
    // 13, one NUL plus the 12 characters of the tag, because a string built from the bare literal
    // would end at its first byte and be empty.
    const struct {
        const char* nome;
        std::string bytes;
        std::string motivo;  // "" where any reason the parser gives will do
    } casos[] = {
        {"an encoding not read", DeclaringEncoding(cce, "Shift_JIS"),
         "XML em codificação não suportada: \"Shift_JIS\""},
        {"UTF-16 little endian with neither mark nor declaration", InUtf16(semDeclaracao, false).substr(2), nulo},
        {"UTF-16 big endian with neither mark nor declaration", InUtf16(semDeclaracao, true).substr(2), nulo},
        {"a NUL later in the file",
         quorlen::platform::ReplaceAll(cce, "<nSeqEvento>", std::string("\0<nSeqEvento>", 13)), nulo},
        {"a DOCTYPE", "<!DOCTYPE procEventoNFe>" + semDeclaracao,
         "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa"},
        {"malformed markup", cce.substr(0, cce.find("</infEvento>")), ""},
    };
    const auto pasta = MakeTempDir("evento-ilegivel");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto arquivo = pasta / "evento.xml";
        // Binary mode keeps the bytes as given on every platform. The stream is a temporary,
        // closed at the end of the statement, so the file is complete before LerXML opens it; each
        // case overwrites the last one.
        std::ofstream(arquivo, std::ios::binary) << caso.bytes;
        TEventoNFe doArquivo;
        EXPECT_FALSE(doArquivo.LerXML(arquivo));
        TEventoNFe doTexto;
        EXPECT_FALSE(doTexto.LerXMLFromString(caso.bytes));
        for (const TEventoNFe* eventos : {&doArquivo, &doTexto}) {
            // Items(0) is read next, so a wrong count has to end the test here.
            ASSERT_EQ(eventos->Evento.Count(), 1);
            const TInfEventoCollectionItem& item = eventos->Evento.Items(0);
            if (!caso.motivo.empty()) {
                EXPECT_EQ(item.RetInfEvento.xMotivo, caso.motivo);
            }
            EXPECT_NE(item.RetInfEvento.xMotivo, "");
            // The reason goes in xMotivo with cStat left at 0, which sets it apart from an answer
            // of the authority, such as 135.
            EXPECT_EQ(item.RetInfEvento.cStat, 0);
            EXPECT_EQ(item.InfEvento.chNFe, "");
        }
        // Also compared for the case with no fixed reason: file and text must report the same
        // words.
        EXPECT_EQ(doArquivo.Evento.Items(0).RetInfEvento.xMotivo, doTexto.Evento.Items(0).RetInfEvento.xMotivo);
    }
    TEventoNFe eventos;
    EXPECT_THROW(eventos.LerXML(pasta / "falta.xml"), quorlen::platform::Exception);
    EXPECT_EQ(eventos.Evento.Count(), 0);
    std::filesystem::remove_all(pasta);
}

TEST(EventoLeitura, ABareSignedEventReadsItsKeyAndSignature) {
    TRetEventoNFe leitor;
    // The reader takes its input from this field, so it is set before LerXml.
    leitor.XmlRetorno = Fixture("evento-cce-assinado.xml");
    EXPECT_TRUE(leitor.LerXml());
    EXPECT_EQ(leitor.InfEvento.chNFe, kChave55);
    EXPECT_EQ(leitor.signature.URI, "#ID110110" + kChave55 + "01");
    EXPECT_EQ(leitor.signature.DigestValue, "ZGlnZXN0ZGVjYXJ0YQ==");
    EXPECT_EQ(leitor.signature.X509Certificate, "Y2VydGlmaWNhZG9kZXRlc3Rl");
    // A signed event not yet answered is a valid input: the list of answers is empty and the
    // reading still succeeds.
    EXPECT_EQ(leitor.retEvento.Count(), 0);
    EXPECT_EQ(leitor.versao, "");
}

TEST(EventoLeitura, ABatchAnswerGivesEachEventsAnswerAndTheComponentTakesTheFirst) {
    TRetEventoNFe leitor;
    leitor.XmlRetorno = Fixture("retEnvEvento-3.xml");
    EXPECT_TRUE(leitor.LerXml());
    EXPECT_EQ(leitor.idLote, 7);
    EXPECT_EQ(leitor.versao, "1.00");
    // The batch has a status of its own, 128, which says nothing of each event: below it, the
    // events were answered 135, 573 and 136.
    EXPECT_EQ(leitor.cStat, 128);
    EXPECT_EQ(leitor.xMotivo, "Lote de Evento Processado");
    ASSERT_EQ(leitor.retEvento.Count(), 3);
    EXPECT_EQ(leitor.retEvento.Items(0).RetInfEvento.cStat, 135);
    EXPECT_EQ(leitor.retEvento.Items(1).RetInfEvento.cStat, 573);
    EXPECT_EQ(leitor.retEvento.Items(1).RetInfEvento.xMotivo, "Rejeição: Duplicidade de Evento");
    EXPECT_EQ(leitor.retEvento.Items(2).RetInfEvento.cStat, 136);
    EXPECT_EQ(leitor.retEvento.Items(0).RetInfEvento.tpEvento, TpcnTpEvento::teCancelamento);
    // Pending keys belong to the single answer that lists them: the second has two, and the first
    // keeps an empty list.
    const auto& pendentes = leitor.retEvento.Items(1).RetInfEvento.chNFePend;
    ASSERT_EQ(pendentes.Count(), 2);
    EXPECT_EQ(pendentes.Items(0).ChavePend, kChave55);
    EXPECT_EQ(pendentes.Items(1).ChavePend, "35240312345678000195550010000001241123456784");
    EXPECT_EQ(leitor.retEvento.Items(0).RetInfEvento.chNFePend.Count(), 0);

    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXMLFromString(Fixture("retEnvEvento-3.xml")));
    // The component appends one item for the whole answer, filled from the first of its three
    // events.
    ASSERT_EQ(eventos.Evento.Count(), 1);
    const TInfEventoCollectionItem& item = eventos.Evento.Items(0);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, "135240000000001");
    // The text holds answers but no event, so InfEvento keeps its empty values. The conditions of
    // use are the exception: the load sets their default text even here.
    EXPECT_EQ(item.InfEvento.cOrgao, 0);
    EXPECT_EQ(item.InfEvento.chNFe, "");
    EXPECT_EQ(item.InfEvento.detEvento.xCondUso().substr(0, 19), "A Carta de Correcao");
}

// A stored event keeps only the authority's answer to it: an answer of
// another key, kind or sequence would show it registered under another
// event's protocol. The event is read all the same; the reading fails and
// the reader says why.
TEST(EventoLeitura, AnAnswerToAnotherEventIsNotTakenAndTheReaderSaysWhy) {
    const std::string cce = Fixture("procEventoNFe-cce.xml");
    const std::string outraChave = "35240312345678000195550010000001241123456784";
    struct Caso {
        const char* nome;
        std::string texto;
        std::string motivo;
    };
    // The expected reason also decides the outcome: an empty one means the answer must be
    // accepted. In the last case both the kind and the sequence are removed, which shows that they
    // are compared only when present and that the matching key is then enough.
    const Caso casos[] = {
        {"another key", NoRetorno(cce, kChave55, outraChave),
         "O retorno do evento (retEvento) é da chave \"" + outraChave + "\", não da chave do evento (" + kChave55 +
             "): o retorno não foi lido"},
        {"another kind", NoRetorno(cce, "<tpEvento>110110</tpEvento>", "<tpEvento>110111</tpEvento>"),
         "O retorno do evento (retEvento) é do evento 110111 de sequência 1, não do evento 110110 de sequência 1: "
         "o retorno não foi lido"},
        {"another sequence", NoRetorno(cce, "<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>2</nSeqEvento>"),
         "O retorno do evento (retEvento) é do evento 110110 de sequência 2, não do evento 110110 de sequência 1: "
         "o retorno não foi lido"},
        {"no kind nor sequence",
         NoRetorno(NoRetorno(cce, "<tpEvento>110110</tpEvento>", ""), "<nSeqEvento>1</nSeqEvento>", ""), ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetEventoNFe leitor;
        leitor.XmlRetorno = caso.texto;
        // One rule drives three checks: with no reason expected, LerXml gives true and one answer
        // is kept; otherwise it gives false and the list stays empty.
        EXPECT_EQ(leitor.LerXml(), caso.motivo.empty());
        EXPECT_EQ(leitor.xMotivo, caso.motivo);
        EXPECT_EQ(leitor.retEvento.Count(), caso.motivo.empty() ? 1 : 0);
        // Holds in the refused cases too: the reader keeps the event and drops only the answer.
        EXPECT_EQ(leitor.InfEvento.chNFe, kChave55);

        // TEventoNFe is stricter than the reader: for the same text it raises with that reason and
        // appends no item.
        if (!caso.motivo.empty()) {
            ConfereRecusado(caso.texto, caso.motivo);
            continue;
        }
        TEventoNFe eventos;
        EXPECT_TRUE(eventos.LerXMLFromString(caso.texto));
        ASSERT_EQ(eventos.Evento.Count(), 1);
        const TInfEventoCollectionItem& item = eventos.Evento.Items(0);
        EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, "Correção do endereço & do número");
        EXPECT_EQ(item.RetInfEvento.nProt, "135240000054321");
    }
}

// A signature is the event's only where it lies inside evento: one moved
// beside the event, under the root, is not read.
TEST(EventoLeitura, ASignatureBesideTheEventIsNotItsSignature) {
    std::string texto = Fixture("procEventoNFe-cce.xml");
    const size_t inicio = texto.find("<Signature");
    // The 12 is the length of the closing tag, so the cut takes the whole block. The first match
    // of the opening text is the outer Signature, since its children whose names begin alike come
    // after it.
    const size_t fim = texto.find("</Signature>") + 12;
    const std::string assinatura = texto.substr(inicio, fim - inicio);
    texto.erase(inicio, fim - inicio);
    // Just before retEvento the block follows the end of evento, which makes it a child of the
    // root.
    texto.insert(texto.find("<retEvento"), assinatura);
    TEventoNFe eventos;
    // A misplaced signature is ignored rather than refused: the event loads, with its signature
    // fields empty.
    EXPECT_TRUE(eventos.LerXMLFromString(texto));
    const TInfEventoCollectionItem& item = eventos.Evento.Items(0);
    EXPECT_EQ(item.InfEvento.chNFe, kChave55);
    EXPECT_EQ(item.signature.URI, "");
    EXPECT_EQ(item.signature.DigestValue, "");
}

// The event and its answers are the NF-e's: an evento or retEvento of another
// namespace is another document's, wherever it stands, and so is a whole
// text of another namespace.
TEST(EventoLeitura, AnEventOrAnAnswerOfAnotherNamespaceIsNeverRead) {
    const std::string cce = Fixture("procEventoNFe-cce.xml");
    // Its key, kind, correction text and signature all differ from the real ones, so any field
    // taken from it would fail ConfereCCe.
    const std::string forjado =
        "<evento xmlns=\"urn:outro\" versao=\"1.00\"><infEvento Id=\"ID110110" + kChave55 +
        "99\"><chNFe>41240399999999000191550010000009991000000010</chNFe><tpEvento>110111</tpEvento>"
        "<detEvento><xCorrecao>FORJADA</xCorrecao></detEvento></infEvento><Signature "
        "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod/><SignatureMethod/>"
        "<Reference URI=\"#X\"><DigestMethod/><DigestValue>Rk9SSkFETw==</DigestValue></Reference></SignedInfo>"
        "<SignatureValue>Rk9SSkFETw==</SignatureValue></Signature></evento>";
    // This one carries the event's true key and neither kind nor sequence, so the match between
    // answer and event would accept it. Its namespace is the sole reason to pass over it.
    const std::string retornoForjado =
        "<retEvento xmlns=\"urn:outro\" versao=\"1.00\"><infEvento Id=\"ID999\"><cStat>135"
        "</cStat><chNFe>" +
        kChave55 + "</chNFe><nProt>999999999999999</nProt></infEvento></retEvento>";
    // The forged elements go in front of the real ones, so a search that took the first local name
    // would find them. In the prefixed case only evento is in the other namespace: its declaration
    // becomes one for the prefix o, and the children without a prefix fall under the default
    // namespace in scope.
    const struct {
        const char* nome;
        std::string texto;
    } casos[] = {
        {"an evento of another namespace first",
         quorlen::platform::ReplaceAll(cce, "<evento versao", forjado + "<evento versao")},
        {"a prefixed evento of another namespace first",
         quorlen::platform::ReplaceAll(
             cce, "<evento versao",
             quorlen::platform::ReplaceAll(
                 quorlen::platform::ReplaceAll(forjado, "<evento xmlns=", "<o:evento xmlns:o="), "</evento>",
                 "</o:evento>") +
                 "<evento versao")},
        {"a retEvento of another namespace first",
         quorlen::platform::ReplaceAll(cce, "<retEvento versao", retornoForjado + "<retEvento versao")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Makes sure the replacement found its place: with the text unchanged, the case would pass
        // without testing anything.
        ASSERT_NE(caso.texto, cce);
        TEventoNFe eventos;
        EXPECT_TRUE(eventos.LerXMLFromString(caso.texto));
        ASSERT_EQ(eventos.Evento.Count(), 1);
        ConfereCCe(eventos.Evento.Items(0));
    }

    // A text wholly of another namespace is not an error: LerXml gives true, having found nothing
    // to read.
    TRetEventoNFe outro;
    outro.XmlRetorno = quorlen::platform::ReplaceAll(cce, "http://www.portalfiscal.inf.br/nfe", "urn:outro");
    EXPECT_TRUE(outro.LerXml());
    EXPECT_EQ(outro.InfEvento.chNFe, "");
    EXPECT_EQ(outro.retEvento.Count(), 0);
}

// The event's signature block is read where the signature's layout puts each
// of its parts; an element where the layout has none is refused, as a
// verifier refuses it, and nothing of the event is loaded.
TEST(EventoLeitura, ASignatureBlockOutOfItsLayoutRefusesTheEvent) {
    const std::string cce = Fixture("procEventoNFe-cce.xml");
    const std::string assinatura =
        cce.substr(cce.find("<Signature"), cce.find("</Signature>") + 12 - cce.find("<Signature"));
    // The second case puts a copy of the signature right before the end of evento, so two of them
    // lie inside it. The reader does not choose the first: both are given up.
    const struct {
        const char* nome;
        std::string texto;
        std::string motivo;
    } casos[] = {
        {"a Reference before SignedInfo",
         quorlen::platform::ReplaceAll(cce, "<SignedInfo>", "<Reference URI=\"#X\"/><SignedInfo>"),
         "Assinatura inválida: elemento <Reference> inesperado em <Signature>"},
        {"a second Signature beside the event",
         quorlen::platform::ReplaceAll(cce, "</evento>", assinatura + "</evento>"),
         "O XML traz mais de um elemento <Signature> junto ao elemento assinado: não há como saber qual deles é a "
         "assinatura"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetEventoNFe leitor;
        leitor.XmlRetorno = caso.texto;
        EXPECT_FALSE(leitor.LerXml());
        EXPECT_EQ(leitor.xMotivo, caso.motivo);
        // The real signature is present in both texts, yet none of it is kept once the block is
        // refused.
        EXPECT_EQ(leitor.signature.DigestValue, "");
        ConfereRecusado(caso.texto, caso.motivo);
    }
}

TEST(EventoLeitura, RequestWithTwoEventsReadsTheFirst) {
    // The version and batch number come from the request around the events; of the two events,
    // just the first one is read.
    const std::string texto = "<envEvento " + kNs +
                              " versao=\"1.00\"><idLote>1</idLote>"
                              "<evento versao=\"1.00\"><infEvento Id=\"A\"><chNFe>primeira</chNFe></infEvento></evento>"
                              "<evento versao=\"1.00\"><infEvento Id=\"B\"><chNFe>segunda</chNFe></infEvento></evento>"
                              "</envEvento>";
    TRetEventoNFe leitor;
    leitor.XmlRetorno = texto;
    EXPECT_TRUE(leitor.LerXml());
    EXPECT_EQ(leitor.InfEvento.chNFe, "primeira");
    EXPECT_EQ(leitor.versao, "1.00");
    EXPECT_EQ(leitor.idLote, 1);
}

TEST(EventoLeitura, ACancellationWithoutAuthorityOrConditionsTakesThemFromTheKeyAndTheDefaults) {
    // The event names no cOrgao, so 41 is taken from the first two digits of its key.
    const std::string texto = "<evento " + kNs +
                              "><infEvento><chNFe>41240312345678000195550010000001231123456789"
                              "</chNFe><tpEvento>110111</tpEvento><detEvento><nProt>141240000000001</nProt>"
                              "<vNF>1.00</vNF></detEvento></infEvento></evento>";
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXMLFromString(texto));
    const TInfEvento& ev = eventos.Evento.Items(0).InfEvento;
    EXPECT_EQ(ev.tpEvento, TpcnTpEvento::teCancelamento);
    EXPECT_EQ(ev.cOrgao, 41);
    EXPECT_EQ(ev.detEvento.nProt, "141240000000001");
    // The default text of 525 characters is set for a cancellation as well, not just for a
    // correction letter.
    EXPECT_EQ(quorlen::platform::LengthCP(ev.detEvento.xCondUso()), 525);
    // The text has vNF 1.00, but this kind does not read it, so the value stays zero.
    EXPECT_EQ(ev.detEvento.vNF, Currency());
}

TEST(EventoLeitura, AnEPECReadsItsRecipientValuesAndOnlyValidAuthorisedParties) {
    // In the XML the values lie inside dest, while the model keeps them on the detail itself, next
    // to the recipient. Of the two autXML, the one whose CNPJ is the single digit 1 is left out.
    const std::string texto =
        "<evento " + kNs +
        "><infEvento><tpEvento>110140</tpEvento><detEvento><dhEmi>2024-03-05T13:00:00-03:00"
        "</dhEmi><tpNF>1</tpNF><autXML><CPF>12345678909</CPF></autXML><autXML><CNPJ>1</CNPJ></autXML>"
        "<dest><UF>SP</UF><CNPJ>98765432000198</CNPJ><IE>111</IE><vNF>1500.50</vNF><vICMS>180.06</vICMS>"
        "<vST>0.00</vST></dest></detEvento></infEvento></evento>";
    TEventoNFe eventos;
    EXPECT_TRUE(eventos.LerXMLFromString(texto));
    const TDetEvento& d = eventos.Evento.Items(0).InfEvento.detEvento;
    EXPECT_EQ(eventos.Evento.Items(0).InfEvento.tpEvento, TpcnTpEvento::teEPECNFe);
    // The hour is kept as written, 13:00, without applying the -03:00 offset.
    EXPECT_DOUBLE_EQ(d.dhEmi, EncodeDateTime(2024, 3, 5, 13, 0, 0));
    EXPECT_EQ(d.tpNF, quorlen::common::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(d.dest.UF, "SP");
    EXPECT_EQ(d.dest.CNPJCPF, "98765432000198");
    EXPECT_EQ(d.dest.IE, "111");
    EXPECT_EQ(d.vNF, Currency::FromDouble(1500.5));
    EXPECT_EQ(d.vICMS, Currency::FromDouble(180.06));
    ASSERT_EQ(d.autXML->Count(), 1);
    EXPECT_EQ(d.autXML->Items(0).CNPJCPF, "12345678909");
}

TEST(EventoLeitura, UnreadableTextsStillAppendAnItem) {
    struct Caso {
        std::string texto;
        bool lido;
    };
    // The result tells whether the text could be read, not whether something was found. The two
    // texts marked true have known elements but no NF-e namespace, so they succeed with empty
    // fields. The last one breaks after dhEvento and tpAmb, and neither is kept.
    const Caso casos[] = {
        {"", false},
        {"isto não é XML", false},
        {"<retEvento><infEvento><cStat>135</cStat></infEvento></retEvento>", true},
        {"<ProcEventoNFe><evento><infEvento><chNFe>1</chNFe></infEvento></evento></ProcEventoNFe>", true},
        {"<procEventoNFe><retEvento/></procEventoNFe>", false},
        {"<evento><infEvento><dhEvento>2024-03-05T14:07:09</dhEvento><tpAmb>2</tpAmb></infEvento><bad>", false},
    };
    for (const Caso& c : casos) {
        TEventoNFe eventos;
        EXPECT_EQ(eventos.LerXMLFromString(c.texto), c.lido) << c.texto;
        ASSERT_EQ(eventos.Evento.Count(), 1);
        const TInfEventoCollectionItem& item = eventos.Evento.Items(0);
        // The text stays with the item even when it could not be read.
        EXPECT_EQ(item.XML, c.texto);
        EXPECT_EQ(item.InfEvento.tpEvento, TpcnTpEvento::teNaoMapeado);
        EXPECT_EQ(item.InfEvento.tpAmb, TpcnTipoAmbiente::taProducao);
        EXPECT_EQ(item.InfEvento.cOrgao, 0);
        EXPECT_EQ(item.InfEvento.chNFe, "");
        EXPECT_EQ(item.RetInfEvento.cStat, 0);
    }
}

// A text from outside may carry a DOCTYPE: an entity naming a local file, an
// external DTD, or internal entities that grow a 2 KB file into a 5 MB
// xCorrecao. The reader refuses it before reading a field: the event it
// appends stays empty, nothing fetched, nothing expanded.
TEST(EventoLeitura, AnEventWithADoctypeIsRefusedBeforeAnyFieldIsRead) {
    const auto pasta = quorlen::test::MakeTempDir("evento-xxe");
    const auto segredo = pasta / "segredo.txt";
    // The file has to exist: were the entity expanded, the word would show up in chNFe or
    // xCorrecao. With no file there, empty fields would prove nothing.
    std::ofstream(segredo) << "SEGREDO";
    const std::string textos[] = {
        "<!DOCTYPE evento [<!ENTITY e SYSTEM \"file://" + segredo.string() +
            "\">]><evento><infEvento><chNFe>&e;</chNFe><nSeqEvento>2</nSeqEvento>"
            "<detEvento><xCorrecao>&e;</xCorrecao></detEvento></infEvento></evento>",
        "<!DOCTYPE evento SYSTEM \"file://" + segredo.string() +
            "\"><evento><infEvento><nSeqEvento>3</nSeqEvento></infEvento></evento>",
    };
    TEventoNFe eventos;
    for (const std::string& texto : textos) EXPECT_FALSE(eventos.LerXMLFromString(texto)) << texto;
    EXPECT_FALSE(eventos.LerXML(FixturePath("nfe/eventos/procEventoNFe-cce-doctype.xml")));

    // One item for each refusal, two from texts and one from a file. The texts also carry plain
    // values, nSeqEvento 2 and 3, so the zeros below show that the fields without an entity were
    // not read either.
    ASSERT_EQ(eventos.Evento.Count(), 3);
    for (int i = 0; i < eventos.Evento.Count(); ++i) {
        const TInfEventoCollectionItem& item = eventos.Evento.Items(i);
        EXPECT_EQ(item.InfEvento.chNFe, "") << i;
        EXPECT_EQ(item.InfEvento.nSeqEvento, 0) << i;
        EXPECT_EQ(item.InfEvento.detEvento.xCorrecao, "") << i;
        EXPECT_EQ(item.RetInfEvento.cStat, 0) << i;
    }

    // The same file without its DOCTYPE and entity reads in full.
    std::string semDoctype = Fixture("procEventoNFe-cce-doctype.xml");
    // Erases from the start of the DOCTYPE to the end of its closing bracket, mark and line feed,
    // the 3 added. The reference &x5; has to be replaced too, because without its declaration the
    // text would not be well formed.
    semDoctype.erase(semDoctype.find("<!DOCTYPE"), semDoctype.find("]>\n") + 3 - semDoctype.find("<!DOCTYPE"));
    semDoctype = quorlen::platform::ReplaceAll(semDoctype, "&x5;", "Outro texto");
    EXPECT_TRUE(eventos.LerXMLFromString(semDoctype));
    // Index 3, as the three refused items are still in the list.
    EXPECT_EQ(eventos.Evento.Items(3).InfEvento.detEvento.xCorrecao, "Outro texto");
    std::filesystem::remove_all(pasta);
}

TEST(EventoLeitura, WrittenRequestReadsBack) {
    // The offsets written follow the state, not the test machine.
    quorlen::test::TimeZoneGuard fuso{{quorlen::platform::TTimeZoneModoDeteccao::tzPCN, ""}};
    TEventoNFe lote;
    lote.Versao = "1.00";
    // The sequence is set before GerarXml, which writes the request into XmlEnvio; a change made
    // later would not be in the text read back.
    NovaCCe(lote).nSeqEvento = 2;
    lote.GerarXml();

    TEventoNFe lido;
    EXPECT_TRUE(lido.LerXMLFromString(lote.XmlEnvio));
    const TInfEvento& ev = lido.Evento.Items(0).InfEvento;
    EXPECT_EQ(ev.chNFe, kChave55);
    EXPECT_EQ(ev.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(ev.nSeqEvento, 2);
    EXPECT_DOUBLE_EQ(ev.dhEvento, Quando());
    EXPECT_EQ(ev.detEvento.xCorrecao, "Correcao do endereco do destinatario: Rua das Flores, 100;Bairro Centro");
    // The id read back equals the one held by the event that was written, so the text and the
    // batch agree on it.
    EXPECT_EQ(ev.id, lote.Evento.Items(0).InfEvento.id);
}
