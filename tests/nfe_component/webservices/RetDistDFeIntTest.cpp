/*
 * Checks the reader of the distribution service's reply: the header fields, and the list of
 * documents that come as base64 over gzip, zlib or ZIP data. Helpers pack fixture documents into a
 * reply, so a test alters a document's text, packs it and looks at the fields read back. The text
 * has to be given to Leitor before LerXml runs. Items land in docZip in the order of the reply,
 * and trouble with a single item goes to Avisos under its NSU while the reading goes on. Loops
 * over cases make a new reader each time, so list and warnings start empty.
 */
#include "fiscal/nfe_component/webservices/RetDistDFeInt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "platform/Base64.h"
#include "platform/CodePage.h"
#include "platform/Compression.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "tests/support/CompressedPayloads.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/TestSupport.h"

using namespace quorlen;
using common::TpcnTpEvento;
using common::TSchemaDFe;
using common::TSituacaoDFe;
using nfecomp::TRetDistDFeInt;

namespace quorlen::test {
namespace {

// The key of the fixture documents. Its 44 digits are state, year and month, CNPJ, model, series,
// number, emission type, code and check digit; the note's number here is 123.
const std::string kChave = "35240111222333000181550010000001231123456780";

std::string Fixture(const std::string& nome) { return ReadFile(FixturePath("nfe_component/distribuicao/" + nome)); }

// Compression comes first and base64 second, so the reader has to undo them in the opposite order.
std::string Gzip64(const std::string& xml) { return platform::EncodeBase64(platform::CompressGzip(xml)); }

// The values go in as they are, without escaping, so a test can also pass text that is not base64.
std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& base64) {
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + base64 + "</docZip>";
}

// An empty list gives status 137 and leaves the batch element out; any document gives 138 and a
// batch. The two NSU limits of the header are fixed and do not follow the documents passed in.
std::string Resposta(const std::vector<std::string>& docZips) {
    std::string lote;
    for (const std::string& d : docZips) lote += d;
    return "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
           "<verAplic>1.5.11</verAplic><cStat>" +
           std::string(docZips.empty() ? "137</cStat><xMotivo>Nenhum documento localizado"
                                       : "138</cStat><xMotivo>Documento localizado") +
           "</xMotivo><dhResp>2024-01-18T10:00:00-03:00</dhResp><ultNSU>000000000000204</ultNSU>"
           "<maxNSU>000000000000210</maxNSU>" +
           (lote.empty() ? "" : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</retDistDFeInt>";
}

// A reply read by a fresh reader, as the distribution service makes one per call.
class RetDistDFeInt : public ::testing::Test {
protected:
    // Runs once, before the first test. The event tests expect codes such as 110110 to come back
    // as TpcnTpEvento values, which is what this converter is registered for.
    static void SetUpTestSuite() { nfe::RegistrarConversorTpEventoNFe(); }

    // Gives the text to the fixture's own reader and returns whether it was read; the results stay
    // in ret for the test to look at.
    bool Ler(const std::string& resposta) {
        ret.Leitor.SetArquivo(resposta);
        return ret.LerXml();
    }

    TRetDistDFeInt ret{"NFe"};
};

TEST_F(RetDistDFeInt, ReadsTheHeaderAndTheFourKindsOfDocumentFromGzipZlibAndZip) {
    const std::string resposta = Resposta({
        DocZip("000000000000201", "resNFe_v1.01.xsd", Gzip64(Fixture("resNFe.xml"))),
        DocZip("000000000000202", "resEvento_v1.01.xsd", platform::EncodeBase64(ZlibStream(Fixture("resEvento.xml")))),
        DocZip("000000000000203", "procNFe_v4.00.xsd",
               platform::EncodeBase64(ZipArchive({{"nfe.xml", Fixture("nfeProc.xml")}}))),
        DocZip("000000000000204", "procEventoNFe_v1.00.xsd", Gzip64(Fixture("procEventoNFe.xml"))),
    });
    // The reply built by the helpers is checked against its schema first, so that a later failure
    // points at the reader and not at the test's own XML.
    ASSERT_EQ(SchemaErrors(resposta, "retDistDFeInt_v1.01.xsd"), "");
    ASSERT_TRUE(Ler(resposta));
    EXPECT_TRUE(ret.Avisos.empty()) << ret.Avisos.front();

    EXPECT_EQ(ret.XML, resposta);
    EXPECT_EQ(ret.versao, "1.01");
    EXPECT_EQ(ret.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.verAplic, "1.5.11");
    EXPECT_EQ(ret.cStat, 138);
    EXPECT_EQ(ret.xMotivo, "Documento localizado");
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", ret.dhResp), "18/01/2024 10:00:00");
    EXPECT_EQ(ret.ultNSU, "000000000000204");
    EXPECT_EQ(ret.maxNSU, "000000000000210");
    // Stops the test on a wrong count, since the items below are taken by index.
    ASSERT_EQ(ret.docZip->Count(), 4);

    // The summary, packed as gzip. The kept XML is the fixture's text with an XML declaration put
    // before it.
    const auto& resumo = ret.docZip->Items(0);
    EXPECT_EQ(resumo.NSU, "000000000000201");
    EXPECT_EQ(resumo.schema, TSchemaDFe::schresNFe);
    EXPECT_EQ(resumo.XML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Fixture("resNFe.xml"));
    EXPECT_EQ(SchemaErrors(resumo.XML, "resNFe_v1.01.xsd"), "");
    EXPECT_EQ(resumo.resDFe.chDFe, kChave);
    EXPECT_EQ(resumo.resDFe.CNPJCPF, "11222333000181");
    EXPECT_EQ(resumo.resDFe.xNome, "Padaria São João Ltda");
    EXPECT_EQ(resumo.resDFe.IE, "110042490114");
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", resumo.resDFe.dhEmi), "15/01/2024 10:20:30");
    EXPECT_EQ(resumo.resDFe.tpNF, common::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(resumo.resDFe.vNF, platform::Currency::FromDouble(1234.56));
    EXPECT_EQ(resumo.resDFe.digVal, "k2Vn0mXkKx4vJ1Xx8s3nT3aLqZQ=");
    EXPECT_EQ(resumo.resDFe.nProt, "135240000012345");
    EXPECT_EQ(resumo.resDFe.cSitDFe, TSituacaoDFe::snCancelado);

    // The summary of an event, packed as a zlib stream. Its fields go to resEvento instead of
    // resDFe.
    const auto& evento = ret.docZip->Items(1);
    EXPECT_EQ(evento.schema, TSchemaDFe::schresEvento);
    EXPECT_EQ(SchemaErrors(evento.XML, "resEvento_v1.01.xsd"), "");
    EXPECT_EQ(evento.resEvento.cOrgao, 35);
    EXPECT_EQ(evento.resEvento.CNPJCPF, "12345678909");
    EXPECT_EQ(evento.resEvento.chDFe, kChave);
    EXPECT_EQ(evento.resEvento.tpEvento, TpcnTpEvento::teCancelamento);
    EXPECT_EQ(evento.resEvento.nSeqEvento, 1);
    EXPECT_EQ(evento.resEvento.xEvento, "Cancelamento");
    EXPECT_EQ(evento.resEvento.nProt, "135240000012399");

    // The full note, from a ZIP archive. It fills the same resDFe fields as a summary does, so
    // code that uses the list can read both alike. The protocol supplies nProt and the situation:
    // its status is 101, hence cancelled.
    const auto& nota = ret.docZip->Items(2);
    EXPECT_EQ(nota.schema, TSchemaDFe::schprocNFe);
    EXPECT_EQ(nota.XML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Fixture("nfeProc.xml"));
    EXPECT_EQ(nota.resDFe.chDFe, kChave);
    EXPECT_EQ(nota.resDFe.CNPJCPF, "11222333000181");
    EXPECT_EQ(nota.resDFe.xNome, "Padaria São João Ltda");
    EXPECT_EQ(nota.resDFe.vNF, platform::Currency::FromDouble(1234.56));
    EXPECT_EQ(nota.resDFe.tpNF, common::TpcnTipoNFe::tnSaida);
    EXPECT_EQ(nota.resDFe.nProt, "135240000012345");
    EXPECT_EQ(nota.resDFe.cSitDFe, TSituacaoDFe::snCancelado);

    const auto& proc = ret.docZip->Items(3);
    EXPECT_EQ(proc.schema, TSchemaDFe::schprocEventoNFe);
    // The Id is made of ID, the event code 110110, the key and the sequence in two digits, so 02
    // here agrees with nSeqEvento 2 below.
    EXPECT_EQ(proc.procEvento.Id, "ID110110" + kChave + "02");
    EXPECT_EQ(proc.procEvento.cOrgao, 35);
    EXPECT_EQ(proc.procEvento.CNPJ, "11222333000181");
    EXPECT_EQ(proc.procEvento.chDFe, kChave);
    EXPECT_EQ(proc.procEvento.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(proc.procEvento.nSeqEvento, 2);
    EXPECT_EQ(proc.procEvento.verEvento, "1.00");
    EXPECT_EQ(proc.procEvento.detEvento.versao, "1.00");
    EXPECT_EQ(proc.procEvento.detEvento.descEvento, "Carta de Correção");
    EXPECT_EQ(proc.procEvento.detEvento.xCorrecao, "Endereço de entrega: Rua das Acácias, 12 & fundos");
    // The registration is the authority's answer to the event and has its own Id, status and
    // protocol, apart from the event's.
    const auto& registro = proc.procEvento.RetinfEvento;
    EXPECT_EQ(registro.Id, "ID135240000012400");
    EXPECT_EQ(registro.cStat, 135);
    EXPECT_EQ(registro.xMotivo, "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(registro.xEvento, "Carta de Correção registrada");
    EXPECT_EQ(registro.CNPJDest, "98765432000198");
    EXPECT_EQ(registro.nProt, "135240000012400");
    EXPECT_EQ(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", registro.dhRegEvento), "17/01/2024 09:00:03");
}

TEST_F(RetDistDFeInt, AccentedNamesReadAlikeInUtf8InWindows1252AndAsReferences) {
    const std::string resumo = Fixture("resNFe.xml");
    const std::string original = "Padaria São João Ltda";
    // The left side is the name as written inside the XML, the right side what has to be read.
    // Decimal, hexadecimal and named references all decode, and spaces around the name are
    // dropped. Decoding is done once: an escaped ampersand followed by the name of a reference
    // stays as plain text. A reference with an unknown name is kept as written.
    const std::pair<std::string, std::string> casos[] = {
        {"Padaria São João Ltda", original},
        {"Padaria S&#227;o Jo&#227;o Ltda", original},
        {"Padaria S&#xE3;o Jo&#xe3;o Ltda", original},
        {"Padaria S&atilde;o Jo&atilde;o Ltda", original},
        {"  Padaria S&Atilde;O  ", "Padaria SÃO"},
        {"A &amp; B &lt;C&gt;", "A & B <C>"},
        {"Caf&amp;eacute; &amp;amp; Cia", "Caf&eacute; &amp; Cia"},
        {"Loja &desconhecida; Ltda", "Loja &desconhecida; Ltda"},
    };
    for (const auto& [escrito, lido] : casos) {
        TRetDistDFeInt r("NFe");
        r.Leitor.SetArquivo(
            Resposta({DocZip("1", "resNFe_v1.01.xsd", Gzip64(platform::ReplaceAll(resumo, original, escrito)))}));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.docZip->Items(0).resDFe.xNome, lido) << escrito;
    }

    // An emitter that wrote its summary in Windows-1252.
    ASSERT_TRUE(Ler(Resposta({DocZip("2", "resNFe_v1.01.xsd", Gzip64(platform::Utf8ToWindows1252(resumo)))})));
    EXPECT_EQ(ret.docZip->Items(0).resDFe.xNome, original);
    // The bytes came in Windows-1252, but the text kept in the item is valid UTF-8.
    EXPECT_TRUE(platform::IsValidUtf8(ret.docZip->Items(0).XML));
}

TEST_F(RetDistDFeInt, TheProtocolStatusOfAFullNoteGivesItsSituation) {
    const std::pair<const char*, TSituacaoDFe> casos[] = {
        {"100", TSituacaoDFe::snAutorizado},
        {"101", TSituacaoDFe::snCancelado},
        {"110", TSituacaoDFe::snDenegado},
        {"132", TSituacaoDFe::snEncerrado},
    };
    for (const auto& [cStat, situacao] : casos) {
        TRetDistDFeInt r("NFe");
        // The fixture's protocol carries status 101, and the replacement looks for exactly that
        // element. Without it in the fixture, the cases would all read the same document.
        const std::string nota = platform::ReplaceAll(Fixture("nfeProc.xml"), "<cStat>101</cStat>",
                                                      std::string("<cStat>") + cStat + "</cStat>");
        r.Leitor.SetArquivo(Resposta({DocZip("1", "procNFe_v4.00.xsd", Gzip64(nota))}));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.docZip->Items(0).resDFe.cSitDFe, situacao) << cStat;
    }
}

TEST_F(RetDistDFeInt, AnEventWithoutItsRegistrationLeavesTheRegistrationEmpty) {
    std::string evento = Fixture("procEventoNFe.xml");
    // Erases from the start of retEvento up to the closing tag of the proc, which stays, so the
    // rest is still well formed. The count is the second position less the first.
    evento.erase(evento.find("<retEvento"), evento.find("</procEventoNFe>") - evento.find("<retEvento"));
    ASSERT_TRUE(Ler(Resposta({DocZip("1", "procEventoNFe_v1.00.xsd", Gzip64(evento))})));
    const auto& proc = ret.docZip->Items(0).procEvento;
    // The event itself is read as usual; only the fields of its registration keep their empty text
    // and zero.
    EXPECT_EQ(proc.tpEvento, TpcnTpEvento::teCCe);
    EXPECT_EQ(proc.RetinfEvento.Id, "");
    EXPECT_EQ(proc.RetinfEvento.cStat, 0);
    EXPECT_EQ(proc.RetinfEvento.nProt, "");
}

// What a full document or event says of itself is read where it stands for
// it: the proc's own protocol (of the document's namespace) or registration,
// of the document's key (for an event, of its kind and sequence too), and the
// author inside the event, never in its details. A protocol or registration
// of another is not taken, and the item keeps the rest with a warning.
TEST_F(RetDistDFeInt, AProtocolOrRegistrationIsTakenOnlyWhenItIsTheProcsOwnAndOfItsKey) {
    // Differs from kChave only in the note's number, 999 instead of 123, so the whole key has to
    // be compared to tell them apart.
    const std::string outra = "35240111222333000181550010000009991123456780";
    const std::string nota = Fixture("nfeProc.xml");
    const std::string evento = Fixture("procEventoNFe.xml");
    // Replaces text only from the retEvento onwards. The key and the sequence stand in the event
    // as well, and changing both places would leave the two in agreement.
    const auto noRetorno = [](const std::string& texto, const std::string& de, const std::string& para) {
        const size_t retorno = texto.find("<retEvento");
        return texto.substr(0, retorno) + platform::ReplaceAll(texto.substr(retorno), de, para);
    };
    struct Caso {
        const char* nome;
        std::string schema;
        std::string xml;
        std::string aviso;
        // The checks of one case, run on the item read. The lambdas need no capture, since kChave
        // has namespace scope.
        std::function<void(const nfecomp::TdocZipCollectionItem&)> confere;
    };
    const Caso casos[] = {
        {"a protocol of another key", "procNFe_v4.00.xsd",
         platform::ReplaceAll(nota, "<chNFe>" + kChave, "<chNFe>" + outra),
         "O protocolo de autorização (protNFe) é da chave \"" + outra + "\", não da chave do documento (" + kChave +
             "): o protocolo não foi lido",
         [](const nfecomp::TdocZipCollectionItem& item) {
             // The document's own data is kept; what the protocol would have supplied, the number
             // and the digest, stays empty.
             EXPECT_EQ(item.resDFe.chDFe, kChave);
             EXPECT_EQ(item.resDFe.xNome, "Padaria São João Ltda");
             EXPECT_EQ(item.resDFe.nProt, "");
             EXPECT_EQ(item.resDFe.digVal, "");
         }},
        {"an infProt inside the document", "procNFe_v4.00.xsd",
         platform::ReplaceAll(nota, "</infNFe>",
                              "</infNFe><infProt><nProt>999999999999999</nProt><cStat>100</cStat></infProt>"),
         "",
         [](const nfecomp::TdocZipCollectionItem& item) {
             // The planted element says 100, which would give an authorised note. Number and
             // situation show that the proc's own protocol, with 101, was the one read.
             EXPECT_EQ(item.resDFe.nProt, "135240000012345");
             EXPECT_EQ(item.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
         }},
        {"an authorising protocol of another namespace before the proc's own", "procNFe_v4.00.xsd",
         platform::ReplaceAll(nota, "<protNFe versao=\"4.00\">",
                              "<protNFe xmlns=\"urn:outro\" versao=\"4.00\"><infProt><chNFe>" + kChave +
                                  "</chNFe><nProt>999999999999999</nProt><cStat>100</cStat></infProt></protNFe>"
                                  "<protNFe versao=\"4.00\">"),
         "",
         [](const nfecomp::TdocZipCollectionItem& item) {
             // The planted protocol comes first and has the right key, so only its namespace rules
             // it out. Being no candidate at all, it gives no warning.
             EXPECT_EQ(item.resDFe.nProt, "135240000012345");
             EXPECT_EQ(item.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
         }},
        {"a registration of another key", "procEventoNFe_v1.00.xsd", noRetorno(evento, kChave, outra),
         "O retorno do evento (retEvento) é da chave \"" + outra + "\", não da chave do evento (" + kChave +
             "): o retorno não foi lido",
         [](const nfecomp::TdocZipCollectionItem& item) {
             // The event keeps its key and its other data, while the refused registration leaves
             // its number and status empty.
             EXPECT_EQ(item.procEvento.chDFe, kChave);
             EXPECT_EQ(item.procEvento.RetinfEvento.nProt, "");
             EXPECT_EQ(item.procEvento.RetinfEvento.cStat, 0);
         }},
        {"a registration of another sequence", "procEventoNFe_v1.00.xsd",
         noRetorno(evento, "<nSeqEvento>2</nSeqEvento>", "<nSeqEvento>3</nSeqEvento>"),
         "O retorno do evento (retEvento) é do evento 110110 de sequência 3, não do evento 110110 de sequência 2: "
         "o retorno não foi lido",
         [](const nfecomp::TdocZipCollectionItem& item) { EXPECT_EQ(item.procEvento.RetinfEvento.nProt, ""); }},
        {"an author by CPF with a CNPJ in the details", "procEventoNFe_v1.00.xsd",
         platform::ReplaceAll(platform::ReplaceAll(evento, "<CNPJ>11222333000181</CNPJ>", "<CPF>12345678909</CPF>"),
                              "</xCondUso>", "</xCondUso><dest><CNPJ>98765432000198</CNPJ></dest>"),
         "",
         [](const nfecomp::TdocZipCollectionItem& item) {
             // The event's author has a CPF, so CNPJ stays empty and is not filled with the one
             // placed in the details. The registration still matches by key, kind and sequence and
             // is read.
             EXPECT_EQ(item.procEvento.CNPJ, "");
             EXPECT_EQ(item.procEvento.RetinfEvento.nProt, "135240000012400");
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TRetDistDFeInt r("NFe");
        r.Leitor.SetArquivo(Resposta({DocZip("1", caso.schema, Gzip64(caso.xml))}));
        ASSERT_TRUE(r.LerXml());
        ASSERT_EQ(r.docZip->Count(), 1);
        // The whole list is compared: no text means that there is no warning at all, otherwise
        // exactly one, with the NSU of the item before it.
        EXPECT_EQ(r.Avisos, caso.aviso.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{"docZip NSU=1: " + caso.aviso});
        caso.confere(r.docZip->Items(0));
    }
}

TEST_F(RetDistDFeInt, AnItemThatCannotBeReadIsKeptAndTheItemsAfterItAreRead) {
    const std::string resumo = Fixture("resNFe.xml");
    // Good XML with a date that cannot be converted, so the failure comes while the fields are
    // being read and not at unpacking.
    const std::string invalido = platform::ReplaceAll(
        Fixture("procEventoNFe.xml"), "<dhEvento>2024-01-17T09:00:00-03:00</dhEvento>", "<dhEvento>ontem</dhEvento>");
    // One byte over the limit once unpacked, yet a run of spaces compresses to very little, so the
    // reply itself stays small.
    const std::string grande(platform::kMaxDecompressedSize + 1, ' ');
    ASSERT_TRUE(Ler(Resposta({
        DocZip("301", "resFuturo_v9.00.xsd", Gzip64(resumo)),
        DocZip("302", "resNFe_v1.01.xsd", "isto n&#227;o &#233; base64!"),
        DocZip("303", "resNFe_v1.01.xsd", platform::EncodeBase64(resumo)),
        DocZip("304", "resNFe_v1.01.xsd", Gzip64(grande)),
        DocZip("305", "procEventoNFe_v1.00.xsd", Gzip64(invalido)),
        DocZip("306", "resNFe_v1.01.xsd", Gzip64(resumo)),
    })));
    ASSERT_EQ(ret.docZip->Count(), 6);
    // Each item keeps its place and its NSU, 301 to 306, whether or not its document could be
    // read.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ret.docZip->Items(i).NSU, std::to_string(301 + i));

    // The unknown schema keeps no name, but its document is read.
    EXPECT_FALSE(ret.docZip->Items(0).schema.has_value());
    EXPECT_EQ(ret.docZip->Items(0).resDFe.chDFe, kChave);
    // Items 302 to 304 fail at unpacking: bad base64, no known compression, and too large. Their
    // schema comes from the attribute and is set all the same, while the XML stays empty.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ret.docZip->Items(i).schema, TSchemaDFe::schresNFe);
        EXPECT_EQ(ret.docZip->Items(i).XML, "") << i;
    }
    // The base64 text is kept as received even when what it holds could not be unpacked.
    EXPECT_EQ(ret.docZip->Items(2).InfZip, platform::EncodeBase64(resumo));
    // What was read before the bad date stays in the item, so a warning does not mean that the
    // item is empty.
    EXPECT_EQ(ret.docZip->Items(4).procEvento.Id, "ID110110" + kChave + "02");
    // The last item is read normally, which also shows that the refused 304 did not use up the
    // budget of the reply.
    EXPECT_EQ(ret.docZip->Items(5).resDFe.xNome, "Padaria São João Ltda");

    // Six items and five warnings: item 301 has one although its document was read, and 306 has
    // none.
    ASSERT_EQ(ret.Avisos.size(), 5u);
    EXPECT_EQ(ret.Avisos[0], "docZip NSU=301: \"schresFuturo\" não é um valor TSchemaDFe válido.");
    EXPECT_EQ(ret.Avisos[1], "docZip NSU=302: Texto base64 inválido");
    EXPECT_EQ(ret.Avisos[2], "docZip NSU=303: Formato de compactação não reconhecido (esperado gzip, zlib ou ZIP)");
    // The item alone is past the limit of one item and, after the summary
    // read before it, past what is left of the reply's budget: the same
    // 64 MiB by default, and the one that tells.
    EXPECT_EQ(ret.Avisos[3],
              "docZip NSU=304: Os documentos descompactados da resposta excedem o limite de 67108864 bytes");
    // Only the prefix is compared; the wording of the date failure is left free.
    EXPECT_TRUE(ret.Avisos[4].starts_with("docZip NSU=305: ")) << ret.Avisos[4];
}

// Free text of a summary may hold any run of "&" an emitter wrote: each is
// read as it stands and a reference after the run is still decoded.
TEST_F(RetDistDFeInt, RunsOfAmpersandsInFreeTextAreKeptAndTheReferenceAfterThemDecoded) {
    const std::string resumo = Fixture("resNFe.xml");
    // 640 x 1024 = 655,360 ampersands here, and 204,800 pairs in the second run. A reader that
    // searched from each one to the end of the text for a closing semicolon would need time in
    // proportion to the square of the length.
    const std::string e(640 * 1024, '&');
    std::string eCerquilha;
    for (int k = 0; k < 200 * 1024; ++k) eCerquilha += "&#";
    const std::pair<std::string, std::string> casos[] = {
        {e + "S&atilde;o", e + "São"},
        {eCerquilha + "&#227;", eCerquilha + "ã"},
    };
    for (const auto& [escrito, lido] : casos) {
        TRetDistDFeInt r("NFe");
        r.Leitor.SetArquivo(Resposta(
            {DocZip("1", "resNFe_v1.01.xsd", Gzip64(platform::ReplaceAll(resumo, "Padaria São João Ltda", escrito)))}));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.docZip->Items(0).resDFe.xNome, lido);
        // The key is read correctly too, so the long name does not disturb the other fields of the
        // summary.
        EXPECT_EQ(r.docZip->Items(0).resDFe.chDFe, kChave);
    }
}

// Items each under the limit of one item still add up: what the reply has
// left decides, an item past it is dropped with a warning naming the limit,
// and a smaller one after it is read.
TEST_F(RetDistDFeInt, TheDecompressedDocumentsOfAReplyShareOneBudget) {
    const std::string resumo = Fixture("resNFe.xml");
    const std::string evento = Fixture("procEventoNFe.xml");
    const std::string resumoEvento = Fixture("resEvento.xml");
    // After item 501 the budget left is the size of the event summary plus 100 bytes. The full
    // event has to be larger than that to be refused, and item 503 then fits with 100 bytes to
    // spare. The test depends on the fixtures keeping these proportions.
    ret.LimiteDescompactado = resumo.size() + resumoEvento.size() + 100;
    ASSERT_TRUE(Ler(Resposta({
        DocZip("501", "resNFe_v1.01.xsd", Gzip64(resumo)),
        DocZip("502", "procEventoNFe_v1.00.xsd", Gzip64(evento)),
        DocZip("503", "resEvento_v1.01.xsd", Gzip64(resumoEvento)),
    })));
    ASSERT_EQ(ret.docZip->Count(), 3);
    EXPECT_EQ(ret.docZip->Items(0).resDFe.chDFe, kChave);
    // The refused item stays in the list with its text and fields empty, and takes nothing from
    // the budget.
    EXPECT_EQ(ret.docZip->Items(1).XML, "");
    EXPECT_EQ(ret.docZip->Items(1).procEvento.Id, "");
    EXPECT_NE(ret.docZip->Items(2).XML, "");
    EXPECT_EQ(ret.docZip->Items(2).resEvento.chDFe, kChave);
    ASSERT_EQ(ret.Avisos.size(), 1u);
    EXPECT_EQ(ret.Avisos[0], "docZip NSU=502: Os documentos descompactados da resposta excedem o limite de " +
                                 std::to_string(ret.LimiteDescompactado) + " bytes");
}

TEST_F(RetDistDFeInt, AReplyWithoutDocumentsIsAnEmptyListAndOtherTextIsRefusedWithoutRaising) {
    // No documents is a normal answer: reading succeeds, with status 137 and an empty list.
    ASSERT_TRUE(Ler(Resposta({})));
    EXPECT_EQ(ret.cStat, 137);
    EXPECT_EQ(ret.docZip->Count(), 0);

    // An empty text, another service's reply, and a header date that cannot be converted. A bad
    // date in the header refuses the whole reply, whereas one inside an item, as in the test
    // above, costs only a warning.
    for (const char* texto : {"", "<retConsStatServ><cStat>107</cStat></retConsStatServ>",
                              "<retDistDFeInt><dhResp>ontem</dhResp></retDistDFeInt>"}) {
        TRetDistDFeInt r("NFe");
        r.Leitor.SetArquivo(texto);
        EXPECT_FALSE(r.LerXml()) << texto;
        EXPECT_EQ(r.docZip->Count(), 0);
    }
}

TEST_F(RetDistDFeInt, ReadsAReplySavedToAFile) {
    const auto pasta = MakeTempDir("distribuicao");
    const auto arquivo = pasta / "20240118100000-dist-dfe.xml";
    // The temporary stream is destroyed at the end of the statement, so the file is written out
    // and closed before it is read below. Binary mode keeps the bytes from being translated.
    std::ofstream(arquivo, std::ios::binary)
        << Resposta({DocZip("000000000000201", "resNFe_v1.01.xsd", Gzip64(Fixture("resNFe.xml")))});
    EXPECT_TRUE(ret.LerXMLFromFile(arquivo));
    ASSERT_EQ(ret.docZip->Count(), 1);
    EXPECT_EQ(ret.docZip->Items(0).resDFe.xNome, "Padaria São João Ltda");

    // A file that is not there gives false and one warning, without an exception.
    TRetDistDFeInt ausente("NFe");
    EXPECT_FALSE(ausente.LerXMLFromFile(pasta / "ausente.xml"));
    EXPECT_EQ(ausente.Avisos.size(), 1u);
    std::filesystem::remove_all(pasta);
}

TEST_F(RetDistDFeInt, AnInstalledListReceivesTheItems) {
    auto lista = std::make_unique<nfecomp::TdocZipCollection>();
    // The address is taken before the move, because lista is empty afterwards. The pointer stays
    // good for as long as ret.docZip holds the list.
    const nfecomp::TdocZipCollection* instalada = lista.get();
    ret.docZip.Install(std::move(lista));
    ASSERT_TRUE(Ler(Resposta({DocZip("1", "resNFe_v1.01.xsd", Gzip64(Fixture("resNFe.xml")))})));
    // The same address shows that LerXml filled the installed list and did not put a new one in
    // its place.
    EXPECT_EQ(&*ret.docZip, instalada);
    EXPECT_EQ(instalada->Count(), 1);
}

}  // namespace
}  // namespace quorlen::test
