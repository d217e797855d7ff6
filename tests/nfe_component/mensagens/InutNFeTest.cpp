// The voiding request and its reply.
#include "fiscal/nfe_component/mensagens/InutNFe.h"

#include <gtest/gtest.h>

#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/DateTime.h"
#include "platform/Xml.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/SchemaCheck.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

// Checks the request that voids a range of NF-e numbers, its reply, and the saved document that
// holds both. Preencher gives the tests the same request, varying only the state and the
// taxpayer's document, and GerarXML then derives the identifier from those fields. Where a schema
// is involved the text is first signed with the test certificate, and Proc joins request and reply
// into one procInutNFe. That document is read back through TRetInutNFe for the reply alone and
// through TinutNFe for everything. GerarXML must run before ID is used, as it is what fills it.
void Preencher(TinutNFe& pedido, int cUF, const std::string& documento) {
    pedido.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    pedido.cUF = cUF;
    pedido.ano = 2024;
    pedido.CNPJ = documento;
    pedido.modelo = 55;
    pedido.serie = 1;
    pedido.nNFIni = 10;
    pedido.nNFFin = 20;
    pedido.xJust = "Falha no sistema & numeracao pulada";
    pedido.Versao = "4.00";
}

TEST(TinutNFe, ARequestByCnpjIsTheLayoutsTextAndValidOnceSigned) {
    TinutNFe pedido;
    Preencher(pedido, 35, "11.222.333/0001-81");
    const std::string xml = pedido.GerarXML();
    // The identifier is state 35, year 24, the CNPJ without punctuation, model 55, the series in
    // three digits as 001, and the two numbers in nine digits each, 000000010 and 000000020. The
    // elements in the text keep 1, 10 and 20 without padding.
    EXPECT_EQ(pedido.ID, "ID35241122233300018155001000000010000000020");
    EXPECT_EQ(xml,
              "<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
              "<infInut Id=\"ID35241122233300018155001000000010000000020\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
              "<cUF>35</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
              "<nNFFin>20</nNFFin><xJust>Falha no sistema &amp; numeracao pulada</xJust></infInut></inutNFe>");
    // The file name is the identifier without its two letters.
    EXPECT_EQ(pedido.ObterNomeArquivo(), "35241122233300018155001000000010000000020-ped-inu.xml");

    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    // The schema check runs on the signed text, with the signature made over infInut.
    const std::string assinado = ssl.Assinar(xml, "inutNFe", "infInut");
    EXPECT_EQ(test::SchemaErrors(assinado, "inutNFe_v4.00.xsd"), "");
}

TEST(TinutNFe, MatoGrossoVoidsByCpfWithZerosInTheIdentifier) {
    TinutNFe pedido;
    Preencher(pedido, 51, "529.982.247-25");
    const std::string xml = pedido.GerarXML();
    // The identifier keeps 14 places for the document, so the 11 digits of a CPF get three zeros
    // in front: 00052998224725. The CPF element itself is written without them.
    EXPECT_EQ(pedido.ID, "ID51240005299822472555001000000010000000020");
    EXPECT_NE(xml.find("<ano>24</ano><CPF>52998224725</CPF><mod>"), std::string::npos) << xml;

    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    EXPECT_EQ(test::SchemaErrors(ssl.Assinar(xml, "inutNFe", "infInut"), "MT_inutNFe_v4.00.xsd"), "");

    // Elsewhere eleven digits are still written as the CNPJ element.
    TinutNFe outroEstado;
    // The same eleven digits with state 35 instead of 51: the element's name follows the state,
    // not the length of the document.
    Preencher(outroEstado, 35, "52998224725");
    EXPECT_NE(outroEstado.GerarXML().find("<CNPJ>52998224725</CNPJ>"), std::string::npos);
}

TEST(TinutNFe, WritingTwiceKeepsTheTwoDigitYear) {
    TinutNFe pedido;
    Preencher(pedido, 35, "11222333000181");
    const std::string primeiro = pedido.GerarXML();
    // Writing changes the object: 2024 is stored back as 24. The second call therefore starts from
    // 24 and must leave it alone, or the identifier would change between writings.
    EXPECT_EQ(pedido.ano, 24);
    EXPECT_EQ(pedido.GerarXML(), primeiro);
    EXPECT_EQ(pedido.ano, 24);
}

TEST(TinutNFe, ASignatureWithAReferenceFollowsTheGroup) {
    TinutNFe pedido;
    Preencher(pedido, 35, "11222333000181");
    // Filling the signature's fields by hand is enough to have it written; no certificate takes
    // part here.
    pedido.signature.URI = "#ID35241122233300018155001000000010000000020";
    pedido.signature.DigestValue = "Zm9v";
    pedido.signature.SignatureValue = "YmFy";
    pedido.signature.X509Certificate = "YmF6";
    const std::string xml = pedido.GerarXML();
    const size_t fimGrupo = xml.find("</infInut>");
    // The closing tag of infInut is ten characters long, so the signature must start right after
    // it, with nothing between.
    EXPECT_EQ(xml.find("<Signature", fimGrupo), fimGrupo + 10);
    EXPECT_EQ(xml.substr(xml.size() - 10), "</inutNFe>");
}

// Kept without a namespace on its root so that a declaration can be put in where one is needed.
// Its Id and protocol number differ from the request's identifier, which lets a test tell which of
// the two infInut groups was read.
const std::string kRetorno =
    "<retInutNFe versao=\"4.00\"><infInut Id=\"ID135240000000123\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    "<cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo><cUF>35</cUF><ano>24</ano>"
    "<CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>20</nNFFin>"
    "<dhRecbto>2024-03-05T14:07:21-03:00</dhRecbto><nProt>135240000000123</nProt></infInut></retInutNFe>";

std::string Proc(const std::string& pedido) {
    // The eleven characters skipped are the opening of the reply's root tag, which is written
    // again here with its namespace. The request is pasted as it is, so it must be a bare element.
    return "<ProcInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + pedido +
           "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"" + kRetorno.substr(11) + "</ProcInutNFe>";
}

TEST(TRetInutNFe, ReadsTheSameFieldsFromABareReplyAndFromAProcInutNFe) {
    const std::string nua = "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"" + kRetorno.substr(11);
    ASSERT_EQ(test::SchemaErrors(nua, "retInutNFe_v4.00.xsd"), "");
    TinutNFe pedido;
    Preencher(pedido, 35, "11222333000181");
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    const std::string proc = Proc(ssl.Assinar(pedido.GerarXML(), "inutNFe", "infInut"));
    ASSERT_EQ(test::SchemaErrors(proc, "procInutNFe_v4.00.xsd"), "");

    // Both texts go through the same checks. In the second the request's infInut comes first, so
    // the reader has to reach the one inside retInutNFe.
    for (const std::string& texto : {nua, proc}) {
        TRetInutNFe ret;
        ret.XmlRetorno = texto;
        ASSERT_TRUE(ret.LerXml());
        EXPECT_EQ(ret.versao, "4.00");
        EXPECT_EQ(ret.Id, "ID135240000000123");
        EXPECT_EQ(ret.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
        EXPECT_EQ(ret.cStat, 102);
        EXPECT_EQ(ret.xMotivo, "Inutilização de número homologado");
        EXPECT_EQ(ret.ano, 24);
        EXPECT_EQ(ret.CNPJ, "11222333000181");
        EXPECT_EQ(ret.Modelo, 55);
        EXPECT_EQ(ret.nNFFin, 20);
        EXPECT_EQ(ret.nProt, "135240000000123");
        EXPECT_EQ(platform::FormatDateTime("hh:nn:ss", ret.dhRecbto), "14:07:21");
    }
}

// A request for São Paulo, signed with the test A1, in its procInutNFe.
std::string ProcAssinado(TinutNFe& original) {
    // The caller's object is filled and written here, so on return it also holds the identifier
    // that the tests compare with.
    Preencher(original, 35, "11222333000181");
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    return Proc(ssl.Assinar(original.GerarXML(), "inutNFe", "infInut"));
}

TEST(TinutNFe, ReadsASavedProcInutNFeBackWithItsReplyAndSignature) {
    TinutNFe original;
    const std::string proc = ProcAssinado(original);
    const auto arquivo = test::WriteTestFile("procInutNFe-lido.xml", proc);

    TinutNFe lido;
    // Read from disk into a fresh object, so what it holds comes from the file and not from the
    // request that produced it.
    ASSERT_TRUE(lido.LerXML(arquivo.string()));
    EXPECT_EQ(lido.Versao, "4.00");
    EXPECT_EQ(lido.ID, original.ID);
    EXPECT_EQ(lido.cUF, 35);
    EXPECT_EQ(lido.ano, 24);
    EXPECT_EQ(lido.serie, 1);
    EXPECT_EQ(lido.nNFIni, 10);
    EXPECT_EQ(lido.xJust, "Falha no sistema & numeracao pulada");
    // The reference is the identifier with a number sign in front, which ties the signature to
    // this infInut.
    EXPECT_EQ(lido.signature.URI, "#" + original.ID);
    EXPECT_FALSE(lido.signature.SignatureValue.empty());
    EXPECT_EQ(lido.RetInutNFe.cStat, 102);
    EXPECT_EQ(lido.RetInutNFe.nProt, "135240000000123");
    EXPECT_EQ(lido.RetInutNFe.xJust, lido.xJust) << "the reply has none, so the request's is kept";

    // The same object is used again after a good reading, and a broken text still gives false.
    EXPECT_FALSE(lido.LerXMLFromString("<inutNFe"));
    // A file that does not exist is reported by the result, not by an exception.
    EXPECT_FALSE(lido.LerXML((test::TestCertificates().folder / "nao-existe.xml").string()));
}

// The signature read is the one of the signature's namespace, as a verifier
// takes it: a look-alike of another namespace placed first is not.
TEST(TinutNFe, TheSignatureReadIsTheOneOfTheSignaturesNamespace) {
    TinutNFe original;
    const std::string semForja = ProcAssinado(original);
    // The untouched document is read first, and its signature values are what the altered one is
    // compared with.
    TinutNFe assinado;
    ASSERT_TRUE(assinado.LerXMLFromString(semForja));
    const std::string forjada =
        "<Signature xmlns=\"urn:outra\"><SignedInfo><Reference URI=\"#forjado\"><DigestValue>AAAA</DigestValue>"
        "</Reference></SignedInfo><SignatureValue>forjado</SignatureValue></Signature>";
    std::string proc = semForja;
    // The genuine signature is found by its namespace declaration and the other is put directly
    // before it, so a reader that took the first element named Signature would return forjado.
    proc.insert(proc.find("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\""), forjada);

    TinutNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(proc));
    EXPECT_EQ(lido.signature.URI, "#" + original.ID);
    EXPECT_EQ(lido.signature.DigestValue, assinado.signature.DigestValue);
    EXPECT_EQ(lido.signature.SignatureValue, assinado.signature.SignatureValue);
    EXPECT_EQ(lido.signature.X509Certificate, assinado.signature.X509Certificate);
}

}  // namespace
}  // namespace quorlen::nfecomp
