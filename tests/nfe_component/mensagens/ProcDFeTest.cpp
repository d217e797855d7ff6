// The document-with-protocol wrapper.
#include "fiscal/nfe_component/mensagens/ProcDFe.h"

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "platform/Xml.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

// The 44 digits of the fixtures' key, part by part: state 35, year and month 2403, CNPJ
// 11222333000181, model 55, series 001, number 000000001, emission type 1, numeric code 00000001
// and check digit 5. Tests that need another document replace all 44 at once.
const std::string kChave = "35240311222333000181550010000000011000000015";
const std::string kAbertura = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";

std::string Caminho(const std::string& nome) { return test::FixturePath("nfe/procnfe/" + nome).string(); }

// The arguments are the version, the namespace attribute, the wrapper element and the document
// element. kAbertura is the opening tag that the first three must produce.
std::unique_ptr<TProcDFe> Novo() {
    return std::make_unique<TProcDFe>("4.00", "xmlns=\"http://www.portalfiscal.inf.br/nfe\"", "nfeProc", "NFe");
}

// The NF-e element of the fixture, from its xmlns on.
std::string ElementoNFe() {
    const std::string texto = test::ReadFile(test::FixturePath("nfe/procnfe/nfe.xml"));
    const size_t inicio = texto.find("<NFe xmlns");
    // The 6 added is the length of "</NFe>", so the closing tag stays in the result.
    return texto.substr(inicio, texto.find("</NFe>") + 6 - inicio);
}

// Cuts the protocol of `chave` out of the receipt. The key must occur in the receipt: if it does
// not, no start position is found and substr() throws.
std::string ProtocoloDoRecibo(const std::string& chave) {
    const std::string recibo = test::ReadFile(test::FixturePath("nfe/procnfe/retConsReciNFe.xml"));
    // The key sits inside the group, after the opening tag, so the search steps back 120
    // characters and takes the first <protNFe from there. A much longer step could land on the
    // protocol before it.
    const size_t inicio = recibo.find("<protNFe", recibo.find(chave) - 120);
    return recibo.substr(inicio, recibo.find("</protNFe>", inicio) + 10 - inicio);
}

TEST(TProcDFe, WhatIsGivenAndWhatIsReadDecideTheResult) {
    const std::string nfe = "<NFe xmlns=\"ns\"><infNFe/></NFe>";
    const std::string prot = "<protNFe versao=\"4.00\"><infProt/></protNFe>";
    const std::string ausente = Caminho("nao_existe.xml");
    struct Caso {
        const char* nome;
        std::string XML_DFe, XML_prot, PathDFe, PathRecibo, PathSituacao;
        std::string resultado;  // or the message raised, after "!"
    };
    // `ausente` names a file that does not exist, and opening it raises "Arquivo não encontrado".
    // In the rows that also give a text it proves that no path is opened, since they end in a
    // normal or an empty result.
    const Caso casos[] = {
        {"both texts given: no file is read", "<?xml version=\"1.0\"?><x>" + nfe + "</x>", prot, ausente, "", "",
         kAbertura + nfe + prot + "</nfeProc>"},
        {"only the document given", nfe, "", ausente, "", "", ""},
        {"only the protocol given", "", prot, ausente, "", "", ""},
        {"a document without xmlns right after its name", "<NFe><infNFe/></NFe>", prot, "", "", "", ""},
        {"a document element that never closes", "<NFe xmlns=\"ns\">", prot, "", "", "", ""},
        {"both protocol files", "", "", Caminho("nfe.xml"), Caminho("retConsReciNFe.xml"),
         Caminho("retConsSitNFe-autorizada.xml"), ""},
        {"the document file missing", "", "", ausente, "", "", "!Arquivo não encontrado"},
        {"the receipt file missing", "", "", Caminho("nfe.xml"), ausente, "", "!Arquivo não encontrado"},
        {"the status file missing", "", "", Caminho("nfe.xml"), "", ausente, "!Arquivo não encontrado"},
        {"a document without key", "", "", Caminho("retConsReciNFe.xml"), "", "",
         "!Numero da chave da DFe:Nenhum valor informado"},
        {"the receipt's protocol of this key", "", "", Caminho("nfe.xml"), Caminho("retConsReciNFe.xml"), "",
         kAbertura + ElementoNFe() + ProtocoloDoRecibo(kChave) + "</nfeProc>"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto proc = Novo();
        proc->XML_DFe = caso.XML_DFe;
        proc->XML_prot = caso.XML_prot;
        proc->PathDFe = caso.PathDFe;
        proc->PathRetConsReciDFe = caso.PathRecibo;
        proc->PathRetConsSitDFe = caso.PathSituacao;
        // An error row drops its "!" and compares the rest with the message raised by GerarXML().
        // An empty `resultado` is caught before index 0 is read, and means that GerarXML() must
        // return an empty text without raising.
        if (!caso.resultado.empty() && caso.resultado[0] == '!') {
            EXPECT_EQ(test::Mensagem([&] { proc->GerarXML(); }), caso.resultado.substr(1));
            continue;
        }
        EXPECT_EQ(proc->GerarXML(), caso.resultado);
    }
}

TEST(TProcDFe, AReceiptWithoutThisKeyGivesNoProtocol) {
    std::string nfe = test::ReadFile(test::FixturePath("nfe/procnfe/nfe.xml"));
    // Steps over the 7 characters of Id="NFe and overwrites the 44 digits after them, which gives
    // the document a key that the receipt does not have.
    nfe.replace(nfe.find("Id=\"NFe") + 7, 44, "35240311222333000181550010000000991000000999");
    auto proc = Novo();
    proc->PathDFe = test::WriteTestFile("procdfe-outra-chave.xml", nfe).string();
    proc->PathRetConsReciDFe = Caminho("retConsReciNFe.xml");
    EXPECT_EQ(proc->GerarXML(), "");
    // GerarXML() leaves the protocol it found in XML_prot, so that field has to stay empty as
    // well.
    EXPECT_EQ(proc->XML_prot, "");
}

// A status reply gives a protocol only to the document of its key: one of
// another key, or whose protocol group is another's, gives none.
TEST(TProcDFe, AStatusReplyOfAnotherKeyGivesNoProtocol) {
    const std::string outra = "35240311222333000181550010000000991000000999";
    std::string nfe = test::ReadFile(test::FixturePath("nfe/procnfe/nfe.xml"));
    nfe.replace(nfe.find("Id=\"NFe") + 7, 44, outra);
    std::string situacao = test::ReadFile(test::FixturePath("nfe/procnfe/retConsSitNFe-autorizada.xml"));
    const size_t protocolo = situacao.find("<protNFe");
    // Only the text from <protNFe on gets the other key. The part of the reply before it is left
    // as it was, so the second case is refused for the key of the protocol group.
    situacao = situacao.substr(0, protocolo) + platform::ReplaceAll(situacao.substr(protocolo), kChave, outra);
    const struct {
        const char* nome;
        std::string documento;
        std::string resposta;
    } casos[] = {
        {"a document of another key", test::WriteTestFile("procdfe-sit-outra-chave.xml", nfe).string(),
         Caminho("retConsSitNFe-autorizada.xml")},
        {"a protocol of another key", Caminho("nfe.xml"),
         test::WriteTestFile("procdfe-sit-protocolo-outro.xml", situacao).string()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto proc = Novo();
        proc->PathDFe = caso.documento;
        proc->PathRetConsSitDFe = caso.resposta;
        EXPECT_EQ(proc->GerarXML(), "");
        EXPECT_EQ(proc->XML_prot, "");
    }
}

// The protocol carries status 101 with the time and number of the cancellation, and its Id is made
// from that same number, 135240000000099. cMsg comes out empty here, while a protocol built from
// the object's own fields writes 0.
TEST(TProcDFe, ACancelledNFeTakesTimeAndNumberFromItsCancellation) {
    auto proc = Novo();
    proc->PathDFe = Caminho("nfe.xml");
    proc->PathRetConsSitDFe = Caminho("retConsSitNFe-cancelada.xml");
    // This call has to come before XML_prot is compared, because it is what fills that field.
    const std::string xml = proc->GerarXML();
    EXPECT_EQ(proc->XML_prot,
              "<protNFe versao=\"4.00\"><infProt Id=\"ID135240000000099\"><tpAmb>2</tpAmb>"
              "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                  kChave +
                  "</chNFe><dhRecbto>2024-03-06T08:59:59-03:00</dhRecbto><nProt>135240000000099</nProt>"
                  "<digVal>Zm9v</digVal><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
                  "<cMsg></cMsg><xMsg></xMsg></infProt></protNFe>");
    EXPECT_EQ(xml, kAbertura + ElementoNFe() + proc->XML_prot + "</nfeProc>");
}

TEST(TProcDFe, OwnFieldsGiveTheStatesOffsetAndEscapedValuesThatParseBack) {
    // The offsets written follow the state, not the test machine.
    test::TimeZoneGuard fuso{{platform::TTimeZoneModoDeteccao::tzPCN, ""}};
    struct Caso {
        std::string verAplic, nProt, dhRecbto, id;
    };
    // Both rows use the same document, whose key starts with state 35, so the change from -03:00
    // to -04:00 can only come from verAplic. The first row also gives the number with separators:
    // 135 240.000-000001 must become 135240000000001.
    const Caso casos[] = {
        {"SVRS-NFe", "135 240.000-000001", "2024-03-05T14:07:21-03:00", "ID135240000000001"},
        {"AM_NFE", "135240000000001", "2024-03-05T14:07:21-04:00", "ID135240000000001"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.verAplic);
        auto proc = Novo();
        proc->PathDFe = Caminho("nfe.xml");
        proc->tpAmb = common::TDAZoTipoAmbiente::taHomologacao;
        proc->verAplic = caso.verAplic;
        // The clock time is written as given, 14:07:21 in both rows; only the offset after it
        // differs.
        proc->dhRecbto = platform::EncodeDateTime(2024, 3, 5, 14, 7, 21);
        proc->nProt = caso.nProt;
        proc->digVal = "Zm9v";
        proc->cStat = 100;
        proc->xMotivo = "Autorizado <uso> & \"ok\"";
        const std::string xml = proc->GerarXML();
        // The cleaned number is stored back in the field, not just written to the XML.
        EXPECT_EQ(proc->nProt, "135240000000001");
        EXPECT_EQ(proc->XML_prot,
                  "<protNFe versao=\"4.00\"><infProt Id=\"" + caso.id + "\"><tpAmb>2</tpAmb><verAplic>" +
                      caso.verAplic + "</verAplic><chNFe>" + kChave + "</chNFe><dhRecbto>" + caso.dhRecbto +
                      "</dhRecbto><nProt>135240000000001</nProt><digVal>Zm9v</digVal><cStat>100</cStat>"
                      "<xMotivo>Autorizado &lt;uso&gt; &amp; &quot;ok&quot;</xMotivo><cMsg>0</cMsg><xMsg></xMsg>"
                      "</infProt></protNFe>");
        platform::XmlDocument documento;
        // Stops the test if the text does not parse, since the lookup below needs a loaded root.
        ASSERT_NO_THROW(documento.LoadFromXml(xml));
        EXPECT_EQ(documento.Root().FindAnyNs("protNFe").FindAnyNs("infProt").FindAnyNs("xMotivo").Text(),
                  "Autorizado <uso> & \"ok\"");
    }
}

// `destino` keeps its own version, namespace and wrapper name, so the copied document and protocol
// come out under cteProc 1.00. The paths are copied too, but with both texts given none is opened,
// which is why "a", "b" and "c" need not exist.
TEST(TProcDFe, AssignCopiesThePropertiesButNotTheTags) {
    auto origem = Novo();
    origem->PathDFe = "a";
    origem->PathRetConsReciDFe = "b";
    origem->PathRetConsSitDFe = "c";
    origem->Id = "ID1";
    origem->tpAmb = common::TDAZoTipoAmbiente::taHomologacao;
    origem->chDFe = kChave;
    // This value has an exact binary form, so comparing it for equality below is not upset by
    // rounding.
    origem->dhRecbto = 45000.5;
    origem->nProt = "1";
    origem->cStat = 100;
    origem->cMsg = 3;
    origem->xMsg = "m";
    // The document joined is the element that holds its infNFe.
    origem->XML_DFe = "<NFe xmlns=\"x\"><infNFe/></NFe>";
    origem->XML_prot = "<protNFe/>";
    TProcDFe destino("1.00", "xmlns=\"outro\"", "cteProc", "NFe");
    destino.Assign(*origem);
    EXPECT_EQ(destino.PathRetConsSitDFe, "c");
    EXPECT_EQ(destino.Id, "ID1");
    EXPECT_EQ(destino.tpAmb, common::TDAZoTipoAmbiente::taHomologacao);
    EXPECT_EQ(destino.dhRecbto, 45000.5);
    EXPECT_EQ(destino.cMsg, 3);
    EXPECT_EQ(destino.GerarXML(),
              "<cteProc xmlns=\"outro\" versao=\"1.00\"><NFe xmlns=\"x\"><infNFe/></NFe><protNFe/></cteProc>");
}

}  // namespace
}  // namespace quorlen::nfecomp
