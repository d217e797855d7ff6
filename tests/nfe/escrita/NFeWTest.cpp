// The NF-e writer's frame: golden documents, the access key written back, the
// root elements, the supplement, the signature, the protocol, the list limits
// and the CSRT hash.
#include "fiscal/nfe/escrita/NFeW.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fiscal/common/ChaveAcesso.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"
#include "tests/nfe/support/NFeIdaEVolta.h"
#include "tests/nfe/support/NFeWModelos.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfe {
namespace {

using common::TpcnTagAssinatura;

// The offsets of the documents follow the program-wide time-zone setting; the
// tests pin it so that the texts do not depend on the machine.
class NFeWTest : public ::testing::Test {
protected:
    // With the offset fixed, the dates in the golden files and in the expected texts always end in
    // -03:00, except where the layout leaves the offset out.
    test::TimeZoneGuard fuso_{{platform::TTimeZoneModoDeteccao::tzManual, "-03:00"}};
};

// Tells whether libxml2 can parse the text at all; it says nothing about the schema. The tests
// that put special characters into the document use it to show that the escaping holds.
bool BemFormado(const std::string& xml) {
    // The parser gives null for a text that is not well formed. The flags keep it off the network
    // and silence its messages, so that the test's own failure is the only report.
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // xmlFreeDoc accepts null, so a failed parse needs no branch of its own.
    xmlFreeDoc(doc);
    return doc != nullptr;
}

// Joins the alerts with a line end after each one. An empty list gives an empty text, and a test
// that compares the whole result must count the final "\n" of its last alert.
std::string Alertas(const TNFeW& w) {
    std::string texto;
    for (const auto& linha : w.Gerador.ListaDeAlertas) texto += linha + "\n";
    return texto;
}

// The golden files were checked by hand against the layout's call tables; any
// change in the output shows here byte for byte. A mismatch leaves the new
// output next to the build for review. Both stay valid under the official
// schema, items included.
struct TCasoGolden {
    // Only a label for the trace of a failure.
    const char* nome;
    // Fills an empty note with the model from which the golden file was written, so a change in
    // that model changes the expected output as well.
    void (*preencher)(TNFe&);
    // Relative to the fixtures folder. Its last part also names the new output when the texts
    // differ.
    const char* fixture;
};

TEST_F(NFeWTest, TheCheckedDocumentsAreWrittenByteForByteAndValid) {
    // The two cases cover both roots: a note inside nfeProc with its protocol, and a bare NFe that
    // carries a signature.
    const TCasoGolden casos[] = {
        {"NF-e 55 com protocolo", test::PreencherNFe55ComItens, "nfe/nfeProc-55-v400-escritor.xml"},
        {"NFC-e 65 assinada", test::PreencherNFCe65ComItens, "nfe/NFe-65-v400-escritor.xml"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TNFe nfe;
        caso.preencher(nfe);
        TNFeW w(nfe);
        EXPECT_TRUE(w.GerarXml()) << Alertas(w);
        const auto conferido = test::FixturePath(caso.fixture);
        // A fixture that does not exist counts as an empty text. The comparison then fails and the
        // output is saved, which is how the first file for a new case can be obtained.
        const std::string esperado = std::filesystem::exists(conferido) ? test::ReadFile(conferido) : "";
        if (w.Gerador.ArquivoFormatoXML != esperado) {
            // Written in binary mode, so that the saved bytes are the ones compared. The failure
            // raised afterwards is not fatal, and the schema check below still runs on the new
            // output.
            const auto saida = std::filesystem::temp_directory_path() / std::filesystem::path(caso.fixture).filename();
            std::ofstream(saida, std::ios::binary) << w.Gerador.ArquivoFormatoXML;
            ADD_FAILURE() << "saída diferente do arquivo conferido; nova saída em " << saida;
        }
        EXPECT_EQ(test::ErrosDeEsquemaDoDocumento(w.Gerador.ArquivoFormatoXML), "");
    }
}

// A code of 0 makes the writer draw one, and the ID given beforehand is discarded. Key, code and
// check digit must then agree with each other in the model, in the XML and in the file name.
TEST_F(NFeWTest, TheKeyBuiltIsWrittenBackToTheModel) {
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    nfe.Ide.cNF = 0;
    nfe.infNFe.ID = "NFe0000";
    TNFeW w(nfe);
    w.GerarXml();
    // "NFe" plus the 44 digits of the key. This is an assertion because the lines below cut the ID
    // at fixed places.
    ASSERT_EQ(nfe.infNFe.ID.size(), 47u);
    EXPECT_EQ(nfe.infNFe.ID.substr(0, 3), "NFe");
    EXPECT_TRUE(common::ChaveAcessoValida(nfe.infNFe.ID.substr(3)));
    EXPECT_NE(nfe.Ide.cNF, 0);
    // The code drawn must be the one inside the key; if the model kept another, the next writing
    // would build a different key.
    EXPECT_EQ(nfe.Ide.cNF, common::CodigoNumericoDaChave(nfe.infNFe.ID));
    // The check digit is the last character of the key; subtracting '0' turns that character into
    // its number.
    EXPECT_EQ(nfe.Ide.cDV, nfe.infNFe.ID.back() - '0');
    const std::string& xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_NE(xml.find("Id=\"" + nfe.infNFe.ID + "\""), std::string::npos);
    // Padded with zeros to eight digits: a code of 1234 is written as 00001234.
    EXPECT_NE(xml.find("<cNF>" + platform::IntToStrZero(nfe.Ide.cNF, 8) + "</cNF>"), std::string::npos);
    EXPECT_EQ(w.ObterNomeArquivo(), nfe.infNFe.ID.substr(3) + "-nfe.xml");
}

TEST_F(NFeWTest, TheAvulsaCNPJTakesTheIssuersPlaceInTheKey) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    nfe.Avulsa.CNPJ = test::kCNPJTransportadora;
    TNFeW w(nfe);
    w.GerarXml();
    // Three characters of "NFe" and six digits, two for the state and four for year and month,
    // come before the fourteen digits of the CNPJ.
    EXPECT_EQ(nfe.infNFe.ID.substr(3 + 6, 14), test::kCNPJTransportadora);
}

// Without a key there is nothing to put before the suffix; the name must still be returned instead
// of failing on an empty ID.
TEST_F(NFeWTest, TheFileNameBeforeAnyGenerationIsTheBareSuffix) {
    TNFe nfe;
    TNFeW w(nfe);
    EXPECT_EQ(w.ObterNomeArquivo(), "-nfe.xml");
}

TEST_F(NFeWTest, TheVersionIsWrittenWithTwoDecimalsInEveryAttribute) {
    struct TCaso {
        double versao;
        const char* atributo;
    };
    // The values are numbers, and 3.1 has to come out as "3.10". Three places carry the version:
    // nfeProc, infNFe and protNFe, hence the count of 3, which needs a model with a protocol.
    for (const TCaso caso :
         {TCaso{3.1, "versao=\"3.10\""}, TCaso{3.0, "versao=\"3.00\""}, TCaso{4.0, "versao=\"4.00\""}}) {
        TNFe nfe;
        test::PreencherNFe55(nfe);
        nfe.infNFe.Versao = caso.versao;
        TNFeW w(nfe);
        w.GerarXml();
        EXPECT_EQ(test::CountOf(w.Gerador.ArquivoFormatoXML, caso.atributo), 3) << caso.versao;
    }
}

TEST_F(NFeWTest, ThePaymentGroupFollowsTheModelAndTheLayout) {
    struct TCaso {
        int modelo;
        double versao;
        bool temPag;
    };
    // In 3.10 only model 65 has the group, in 4.00 both models have it, and in 2.00 not even model
    // 65. All cases start from the same filled note, so model and version alone decide.
    const TCaso casos[] = {{65, 3.1, true}, {55, 3.1, false}, {55, 4.0, true}, {65, 4.0, true}, {65, 2.0, false}};
    for (const auto& caso : casos) {
        TNFe nfe;
        test::PreencherNFCe65(nfe);
        nfe.Ide.modelo = caso.modelo;
        nfe.infNFe.Versao = caso.versao;
        TNFeW w(nfe);
        w.GerarXml();
        EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("<pag>") != std::string::npos, caso.temPag)
            << caso.modelo << " " << caso.versao;
    }
}

// Both notes are filled alike and differ only in the model. For 65 the recipient group is dropped
// without an alert; for 55 it is kept, with a CNPJ of zeros and an empty name, and the generation
// fails.
TEST_F(NFeWTest, ARecipientWithoutIdentificationIsLeftOutOnlyInAnNFCe) {
    TNFe nfce;
    test::PreencherNFCe65(nfce);
    TNFeW wNFCe(nfce);
    EXPECT_TRUE(wNFCe.GerarXml()) << Alertas(wNFCe);
    EXPECT_EQ(wNFCe.Gerador.ArquivoFormatoXML.find("<dest>"), std::string::npos);

    // The NFC-e data again, turned into a model 55 note by the one field changed below.
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    nfe.Ide.modelo = 55;
    TNFeW wNFe(nfe);
    EXPECT_FALSE(wNFe.GerarXml());
    EXPECT_NE(wNFe.Gerador.ArquivoFormatoXML.find("<dest><CNPJ>00000000000000</CNPJ><xNome/><enderDest>"),
              std::string::npos);
    EXPECT_NE(Alertas(wNFe).find("ID:E04/xNome(Razão social ou Nome) - Nenhum valor informado."), std::string::npos);
}

TEST_F(NFeWTest, TheQRCodeGoesInItsSupplementAsCDATAAndWithoutOneNoSupplementIsWritten) {
    struct TCaso {
        std::string qrCode;
        std::string esperado;
    };
    // The address holds bare ampersands, which would break the XML outside a CDATA section. The
    // expected text keeps them unescaped.
    const std::string antigo =
        "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica?chNFe=35240312345678000195650010000012341246813578"
        "&nVersao=100&tpAmb=1&cDest=&dhEmi=323032342D30332D3035&vNF=35.90";
    const TCaso casos[] = {
        {antigo, "<qrCode><![CDATA[" + antigo + "]]></qrCode>"},
        {"", ""},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        test::PreencherNFCe65(nfe);
        nfe.infNFeSupl.qrCode = caso.qrCode;
        TNFeW w(nfe);
        w.GerarXml();
        const std::string& xml = w.Gerador.ArquivoFormatoXML;
        // The search leaves out the angle bracket, so neither an opening nor an empty element of
        // the supplement can slip through.
        if (caso.esperado.empty()) EXPECT_EQ(xml.find("infNFeSupl"), std::string::npos);
        else EXPECT_NE(xml.find(caso.esperado), std::string::npos);
        EXPECT_TRUE(BemFormado(xml));
    }
}

TEST_F(NFeWTest, AnUrlChaveWithSpecialCharactersIsEscaped) {
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    // Unlike the QR code, this field gets no CDATA section: "&", "<" and ">" must each come out as
    // an entity.
    nfe.infNFeSupl.urlChave = "https://nfce.sefaz.uf.br/c?a=1&b=<2>";
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<urlChave>https://nfce.sefaz.uf.br/c?a=1&amp;b=&lt;2&gt;</urlChave>"),
              std::string::npos);
    EXPECT_TRUE(BemFormado(w.Gerador.ArquivoFormatoXML));
}

TEST_F(NFeWTest, TheSignatureBlockFollowsTheOption) {
    struct TCaso {
        TpcnTagAssinatura opcao;
        bool assinada;
        bool gera;
    };
    // taSempre is tried on an unsigned note and taNunca on a signed one, the states in which
    // following the signature would give the opposite answer. The two conditional options are
    // tried in both states.
    const TCaso casos[] = {
        {TpcnTagAssinatura::taSomenteSeAssinada, true, true},
        {TpcnTagAssinatura::taSomenteSeAssinada, false, false},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, true, false},
        {TpcnTagAssinatura::taSomenteParaNaoAssinada, false, true},
        {TpcnTagAssinatura::taSempre, false, true},
        {TpcnTagAssinatura::taNunca, true, false},
    };
    for (const auto& caso : casos) {
        TNFe nfe;
        test::PreencherNFCe65(nfe);
        // The filled model comes signed, so the unsigned cases have to empty the signature.
        if (!caso.assinada) nfe.signature.Clear();
        TNFeW w(nfe);
        w.Opcoes.GerarTagAssinatura = caso.opcao;
        w.GerarXml();
        const std::string& xml = w.Gerador.ArquivoFormatoXML;
        // The space after the name matters: without it, SignatureValue and SignatureMethod would
        // match too.
        EXPECT_EQ(xml.find("<Signature ") != std::string::npos, caso.gera)
            << static_cast<int>(caso.opcao) << " " << caso.assinada;
        if (caso.gera) {
            // The writer itself points the signature at the note. In the cases where the signature
            // was cleared the reference can come from nowhere else.
            EXPECT_EQ(nfe.signature.URI, "#" + nfe.infNFe.ID);
            // The order is part of the layout: the supplement, then the signature, both inside
            // NFe.
            EXPECT_LT(xml.find("</infNFeSupl>"), xml.find("<Signature "));
            EXPECT_LT(xml.find("</Signature>"), xml.find("</NFe>"));
        }
    }
}

// A real certificate is longer than the block's field, so each writing raises
// one alert: writing the same document again and again keeps exactly that one.
TEST_F(NFeWTest, ASignedDocumentWrittenAgainKeepsTheSignatureAlertsOfOneWriting) {
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    // Long enough to pass the field's limit, so that each writing raises the alert this test
    // counts.
    nfe.signature.X509Certificate = std::string(1200, 'M');
    TNFeW w(nfe);
    w.GerarXml();
    // A copy taken after the first writing. The list lives in the signature's own field writer,
    // not in w.Gerador, and must be started afresh on each run; otherwise the five runs below
    // would leave six alerts.
    const std::vector<std::string> primeira = nfe.signature.Gerador.ListaDeAlertas;
    ASSERT_EQ(primeira.size(), 1u);
    EXPECT_EQ(primeira[0].rfind("TAG:<Signature xmlns=", 0), 0u);
    EXPECT_NE(primeira[0].find("<KeyInfo><X509Data> ID:XS21"), std::string::npos);
    for (int i = 0; i < 5; ++i) w.GerarXml();
    EXPECT_EQ(nfe.signature.Gerador.ListaDeAlertas, primeira);
}

TEST_F(NFeWTest, TheProtocolIsWrittenWithItsMessageEscapedAndLeftOutWithoutANumber) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    // The two messages together hold the five characters that XML reserves: both angle brackets,
    // the ampersand, the double quote and the apostrophe, which is written as &#39;.
    nfe.procNFe.xMotivo = "Autorizado <com> ressalvas & \"aspas\"";
    nfe.procNFe.cMsg = 7;
    nfe.procNFe.xMsg = "Contribuinte 'teste'";
    TNFeW w(nfe);
    w.GerarXml();
    const std::string& xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(
        xml.ends_with("<xMotivo>Autorizado &lt;com&gt; ressalvas &amp; &quot;aspas&quot;</xMotivo>"
                      "<cMsg>7</cMsg><xMsg>Contribuinte &#39;teste&#39;</xMsg></infProt></protNFe></nfeProc>"))
        << xml;
    EXPECT_TRUE(BemFormado(xml));

    // The protocol number decides whether there is a protocol at all. With it empty the same
    // writer goes back to NFe as the root, even though the other protocol fields are still filled.
    nfe.procNFe.nProt.clear();
    w.GerarXml();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.rfind("<NFe xmlns=", 0), 0u);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("protNFe"), std::string::npos);
}

// The authority's code and text go out together once either is given, a
// code of 0 being none, and never one without the other.
TEST_F(NFeWTest, TheAuthorityMessageGoesOutAsAPairWhenEitherIsGiven) {
    struct Caso {
        int cMsg;
        std::string xMsg;
        std::string fim;
    };
    // A text without a code brings a cMsg of 0 along, and a code without a text brings an empty
    // xMsg, written as an opening and a closing tag. In the first case the protocol ends right
    // after xMotivo.
    const Caso casos[] = {
        {0, "", "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"},
        {0, "Aviso", "</xMotivo><cMsg>0</cMsg><xMsg>Aviso</xMsg></infProt>"},
        {12, "", "</xMotivo><cMsg>12</cMsg><xMsg></xMsg></infProt>"},
    };
    for (const Caso& caso : casos) {
        TNFe nfe;
        test::PreencherNFe55(nfe);
        nfe.procNFe.xMotivo = "Autorizado o uso da NF-e";
        nfe.procNFe.cMsg = caso.cMsg;
        nfe.procNFe.xMsg = caso.xMsg;
        TNFeW w(nfe);
        w.GerarXml();
        // Comparing the end of the document shows both that the pair is there and that nothing
        // follows it inside infProt.
        EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.ends_with(caso.fim + "</protNFe></nfeProc>"))
            << caso.cMsg << " " << caso.xMsg << "\n"
            << w.Gerador.ArquivoFormatoXML;
    }
}

// The reader refuses a protocol of another key than the note's, so the writer
// never reports that nfeProc as a success; it still writes it whole. Whatever
// moved the key away from the protocol's, the protocol given the note's key
// again is written and read back without a word.
TEST_F(NFeWTest, AProtocolOfAnotherKeyIsWrittenWithAnAlertNamingBothKeys) {
    struct TCaso {
        const char* nome;
        void (*alterar)(TNFe&);
    };
    // The filled note and its protocol agree at first. The first three cases change something the
    // note's key is built from; the last leaves the note alone and empties the key in the
    // protocol.
    const TCaso casos[] = {
        {"outro emitente", [](TNFe& nfe) { nfe.Emit.CNPJCPF = test::kCNPJTransportadora; }},
        {"outro número", [](TNFe& nfe) { nfe.Ide.nNF = 4321; }},
        {"código numérico sorteado", [](TNFe& nfe) { nfe.Ide.cNF = 0; }},
        {"protocolo sem chave", [](TNFe& nfe) { nfe.procNFe.chNFe.clear(); }},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TNFe nfe;
        test::PreencherNFe55(nfe);
        caso.alterar(nfe);
        // Kept from before the writing, so that the alert and the XML are compared with the key
        // that was given, which the writer must not replace.
        const std::string chaveDoProtocolo = nfe.procNFe.chNFe;
        TNFeW w(nfe);
        EXPECT_FALSE(w.GerarXml());
        const std::string chave = nfe.infNFe.ID.substr(3);
        // If the two keys were equal, the alert expected below would have no reason to appear.
        ASSERT_NE(chave, chaveDoProtocolo);
        // The whole list is compared, so the mismatch has to be the only alert.
        EXPECT_EQ(Alertas(w),
                  "TAG:<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"> "
                  "ID:/chNFe(Chave de acesso do protocolo) - O protocolo de autorização (protNFe) é da "
                  "chave \"" +
                      chaveDoProtocolo + "\", não da chave da nota (" + chave +
                      "): o leitor de NF-e recusa o protocolo.\n");
        const std::string& xml = w.Gerador.ArquivoFormatoXML;
        EXPECT_NE(xml.find("Id=\"NFe" + chave + "\""), std::string::npos);
        EXPECT_NE(xml.find("<chNFe>" + chaveDoProtocolo + "</chNFe><dhRecbto>"), std::string::npos);
        EXPECT_TRUE(xml.ends_with("</infProt></protNFe></nfeProc>"));
        TNFe lida;
        TNFeR leitor(lida);
        leitor.Leitor.SetArquivo(xml);
        // Shows that the alert is true: the reader does refuse the document that has just been
        // written.
        EXPECT_THROW(leitor.LerXml(), platform::Exception);

        // The key is computed from the model as the first writing left it. A code drawn there is
        // no longer 0, so the second writing keeps it and builds the same key, which the check of
        // the ID confirms.
        nfe.procNFe.chNFe = ChaveDaNFe(nfe);
        EXPECT_TRUE(w.GerarXml()) << Alertas(w);
        EXPECT_EQ(nfe.infNFe.ID, "NFe" + chave);
        TNFe relida;
        test::Ler(relida, w.Gerador.ArquivoFormatoXML);
        EXPECT_EQ(relida.procNFe.chNFe, chave);
        EXPECT_EQ(relida.procNFe.nProt, nfe.procNFe.nProt);
    }
}

TEST_F(NFeWTest, BeforeLayout310TheProtocolTimeHasNoOffset) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    // 3.00 is the case just below the change: from 3.10 on the same time would end in -03:00.
    nfe.infNFe.Versao = 3.0;
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<dhRecbto>2024-03-05T14:08:30</dhRecbto>"), std::string::npos);
}

// Every list over its limit: all entries are written and one alert names the
// limit, so the generation reports failure.
TEST_F(NFeWTest, ListsOverTheirLimitAreWrittenWholeWithOneAlert) {
    struct TCaso {
        const char* lista;
        // One more than the limit; the loop below runs with this number and with one less, for
        // example 1000 and 999 references.
        int itens;
        // Adds a single entry, and is called once for each entry wanted.
        std::function<void(TNFe&)> acrescentar;
        const char* grupo;
        const char* alerta;
    };
    const TCaso casos[] = {
        {"NFref", 1000, [](TNFe& n) { n.Ide.NFref.New().RefECF.nCOO = "1"; }, "<NFref>",
         "ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de ocorrências maior que o máximo permitido - "
         "Máximo 999."},
        {"autXML", 11, [](TNFe& n) { n.autXML->New().CNPJCPF = test::kCNPJRespTec; }, "<autXML>",
         "ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10."},
        {"reboque", 6, [](TNFe& n) { n.Transp.Reboque.New().placa = "ABC1234"; }, "<reboque>",
         "ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5."},
        {"dup", 121, [](TNFe& n) { n.Cobr.Dup.New().nDup = "1"; }, "<dup>",
         "ID:Y07/dup(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo 120."},
        {"pag", 101, [](TNFe& n) { n.pag.New().vPag = 1; }, "<detPag>",
         "ID:YA01/pag() - Número de ocorrências maior que o máximo permitido - Máximo 100."},
        {"obsCont", 11, [](TNFe& n) { n.InfAdic.obsCont.New().xTexto = "Texto"; }, "<obsCont ",
         "ID:Z04/obsCont(Observações de interesse do Contribuite) - Número de ocorrências maior que o máximo "
         "permitido - Máximo 10."},
        {"obsFisco", 11, [](TNFe& n) { n.InfAdic.obsFisco.New().xTexto = "Texto"; }, "<obsFisco ",
         "ID:Z07/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior que o máximo "
         "permitido - Máximo 10."},
        {"procRef", 101, [](TNFe& n) { n.InfAdic.procRef.New().nProc = "1"; }, "<procRef>",
         "ID:Z10/procRef() - Número de ocorrências maior que o máximo permitido - Máximo 100."},
        {"forDia", 32, [](TNFe& n) { n.cana.fordia.New().dia = 1; }, "<forDia ",
         "ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências maior que o máximo "
         "permitido - Máximo 31."},
        {"deduc", 11, [](TNFe& n) { n.cana.deduc.New().xDed = "Taxa"; }, "<deduc>",
         "ID:ZC10/deduc(Grupo de Deduções – Taxas e Contribuições) - Número de ocorrências maior que o máximo "
         "permitido - Máximo 10."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lista);
        for (const int itens : {caso.itens - 1, caso.itens}) {
            TNFe nfe;
            test::PreencherNFCe65(nfe);
            // The payments of the filled note would be counted along with those of the payment
            // case, so every case starts without them.
            nfe.pag.Clear();
            for (int i = 0; i < itens; ++i) caso.acrescentar(nfe);
            TNFeW w(nfe);
            w.GerarXml();
            EXPECT_EQ(test::CountOf(w.Gerador.ArquivoFormatoXML, caso.grupo), itens);
            // Exactly one alert past the limit and none at it, however many entries follow. The
            // result of GerarXml is not tested here, since fields left empty can raise alerts that
            // have nothing to do with the list.
            EXPECT_EQ(test::CountOf(Alertas(w), caso.alerta), itens == caso.itens ? 1 : 0);
        }
    }
}

TEST_F(NFeWTest, TooManyTrailersAreAlertedBeforeTheirGroups) {
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    // Six trailers pass the limit of 5, and the plate "AB" is too short, so each also raises an
    // X23 alert against which the order can be checked.
    for (int i = 0; i < 6; ++i) nfe.Transp.Reboque.New().placa = "AB";
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    const std::string alertas = Alertas(w);
    EXPECT_LT(alertas.find("Máximo 5"), alertas.find("ID:X23/placa"));
}

TEST_F(NFeWTest, AnAlertMakesGerarXmlFailButTheDocumentIsWritten) {
    TNFe nfe;
    test::PreencherNFCe65(nfe);
    // A series of four digits is too long for its field. The value is still written whole: an
    // alert reports the problem and neither cuts the value nor stops the document.
    nfe.Ide.serie = 1000;
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(w.Gerador.ListaDeAlertas[0],
              "TAG:<ide> ID:B07/serie(Série do Documento Fiscal) - Tamanho maior que o máximo permitido [1000].");
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<serie>1000</serie>"), std::string::npos);

    // The same writer is used again after the correction. If the alerts of the first run remained,
    // this generation would fail as well.
    nfe.Ide.serie = 1;
    EXPECT_TRUE(w.GerarXml()) << "cada geração começa sem alertas";
}

// The item's number and a supplied day go into their start tags as their
// numbers, whatever their size: no alert of size for either.
TEST_F(NFeWTest, TheItemsNumberAndTheSuppliedDayAreWrittenAsTheirNumbersWithoutAnAlert) {
    // Each adjustment uses a number with more digits than such a field normally has. The complete
    // note with items is the base, so any alert at all makes the test fail.
    const struct {
        const char* caso;
        std::function<void(TNFe&)> ajuste;
        const char* escrito;
    } casos[] = {
        {"an item numbered 1000", [](TNFe& n) { n.Det.Items(0).Prod.nItem = 1000; }, "<det nItem=\"1000\">"},
        {"a supply on day 100", [](TNFe& n) { n.cana.fordia.New().dia = 100; }, "<forDia dia=\"100\">"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TNFe nfe;
        test::PreencherNFe55ComItens(nfe);
        caso.ajuste(nfe);
        TNFeW w(nfe);
        EXPECT_TRUE(w.GerarXml()) << Alertas(w);
        EXPECT_NE(w.Gerador.ArquivoFormatoXML.find(caso.escrito), std::string::npos);
    }
}

// nfeProc opens with attributes and never leaves the field writer's group
// path; a second run by the same writer must not report under a longer path.
TEST_F(NFeWTest, ASecondGenerationAlertsUnderTheSamePath) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    nfe.Ide.serie = 1000;
    // The series is part of the key: the protocol follows it, so that the
    // series is the one alert.
    nfe.procNFe.chNFe = ChaveDaNFe(nfe);
    TNFeW w(nfe);
    // The indentation is switched on to see that the writer hands the option back as it was given,
    // which the last line checks, and that both runs are laid out alike.
    w.Gerador.Opcoes.IdentarXML = true;
    EXPECT_FALSE(w.GerarXml());
    // Both results are copied, since the second run rewrites the members they come from.
    const std::vector<std::string> primeira = w.Gerador.ListaDeAlertas;
    const std::string xml = w.Gerador.ArquivoFormatoXML;
    ASSERT_EQ(primeira.size(), 1u);
    // The path holds nfeProc once and then ide. Were the group left open after the first run, the
    // second alert would begin with nfeProc twice.
    EXPECT_EQ(
        primeira[0].rfind("TAG:<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><ide> ID:B07", 0),
        0u);
    EXPECT_FALSE(w.GerarXml());
    EXPECT_EQ(w.Gerador.ListaDeAlertas, primeira);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML, xml);
    EXPECT_TRUE(w.Gerador.Opcoes.IdentarXML);
}

// The expected hash comes from the openssl command line over the same bytes.
TEST_F(NFeWTest, TheCSRTHashIsTheBase64Sha1OfTheCodeAndKeyAndNeedsAnId) {
    TNFe nfe;
    test::PreencherNFe55(nfe);
    TNFeW w(nfe);
    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    w.GerarXml();
    // Taken after the writing, because the hash covers the key the writer has built, without the
    // "NFe" prefix.
    const std::string chave = nfe.infNFe.ID.substr(3);
    const auto pasta = test::MakeTempDir("csrt");
    const auto entrada = pasta / "entrada.txt";
    // The code comes first and the key right after it, with no separator or line end; a single
    // extra byte would give another hash.
    std::ofstream(entrada, std::ios::binary) << w.CSRT << chave;
    // The digest is asked for in binary form, because the field holds the base64 of the 20 raw
    // bytes and not of their hexadecimal text.
    const std::string comando = "openssl sha1 -binary '" + entrada.string() + "' | openssl base64";
    FILE* processo = popen(comando.c_str(), "r");
    ASSERT_NE(processo, nullptr);
    std::array<char, 128> buffer{};
    std::string esperado;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), processo) != nullptr) esperado += buffer.data();
    pclose(processo);
    std::filesystem::remove_all(pasta);
    while (!esperado.empty() && (esperado.back() == '\n' || esperado.back() == '\r')) esperado.pop_back();
    // Twenty bytes make seven groups of four base64 characters, 28 in all. An empty result, as
    // when the command cannot be run, stops here and is not compared as if it were a hash.
    ASSERT_EQ(esperado.size(), 28u);
    // The identifier is padded to two digits, so 1 is written as 01.
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<idCSRT>01</idCSRT><hashCSRT>" + esperado + "</hashCSRT>"),
              std::string::npos);

    // An identifier of 0 means there is none. The code stays set, which shows that the hash
    // depends on the identifier and is not written alone.
    w.IdCSRT = 0;
    w.GerarXml();
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("idCSRT"), std::string::npos);
    EXPECT_EQ(w.Gerador.ArquivoFormatoXML.find("hashCSRT"), std::string::npos);
}

}  // namespace
}  // namespace quorlen::nfe
