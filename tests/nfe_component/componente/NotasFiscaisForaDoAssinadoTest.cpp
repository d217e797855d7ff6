// Nothing outside the signed element is ever a field: groups written in the
// NFe or the nfeProc beside infNFe, numbers written as CDATA sections or
// character references, a batch of notes and a protocol of another note.
// xmlsec1 verifies every signed variant, so each case shows what it claims:
// a valid signature stands beside the forged values.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

constexpr const char* kId = "NFe35240111222333000181550010000001231407192834";

// The text with `marca` put before the first `antes`.
std::string Inserir(const std::string& xml, const std::string& antes, const std::string& marca) {
    const size_t p = xml.find(antes);
    EXPECT_NE(p, std::string::npos) << antes;
    return xml.substr(0, p) + marca + xml.substr(p);
}

class NotasFiscaisForaDoAssinado : public ::testing::Test {
protected:
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }
    const nfe::TNFe& Carregar(const std::string& xml) {
        Notas().Clear();
        Notas().LoadFromString(xml);
        EXPECT_EQ(Notas().Count(), 1);
        return Notas().Items(0).NFe();
    }
    std::string Assinar(const std::string& xml) { return componente_.nfe.SSL().Assinar(xml, "NFe", "infNFe"); }
    // The fixture signed as the set signs it, under the test A1's CNPJ.
    std::string AssinadaPeloConjunto(const std::string& fixture) {
        nfecomp::NotaFiscal& nota = componente_.Carregar(Fixture(fixture));
        nota.Assinar();
        return nota.XMLAssinado();
    }

    ComponenteNFe componente_;
};

TEST_F(NotasFiscaisForaDoAssinado, GroupsBesideInfNFeAreNeverReadWhileTheSignatureHolds) {
    const std::string assinado = Assinar(Fixture("NFe-55-v400-valida.xml"));
    const std::string forjados =
        "<ide><cUF>41</cUF><nNF>999</nNF><natOp>FORJADA</natOp></ide>"
        "<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO</xNome></emit>"
        "<dest><CNPJ>99999999000191</CNPJ><xNome>OUTRO</xNome></dest>"
        "<total><ICMSTot><vNF>0.01</vNF></ICMSTot></total>"
        "<infAdic><infCpl>FORJADO</infCpl></infAdic>";
    const std::string proc = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + forjados +
                             assinado.substr(assinado.find("<NFe")) + "</nfeProc>";
    const struct {
        const char* nome;
        std::string xml;
    } casos[] = {
        {"in the NFe before infNFe", Inserir(assinado, "<infNFe", forjados)},
        {"in the NFe after the signature", Inserir(assinado, "</NFe>", forjados)},
        {"in the nfeProc before the NFe", proc},
        {"in a group of the NFe's own", Inserir(assinado, "<infNFe", "<x>" + forjados + "</x>")},
    };
    const nfe::TNFe& original = Carregar(assinado);
    const std::string dest = original.Dest.xNome;
    const std::string infCpl = original.InfAdic.infCpl;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infNFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        std::string erro;
        EXPECT_TRUE(componente_.nfe.SSL().VerificarAssinatura(caso.xml, erro, "infNFe")) << erro;
        const nfe::TNFe& nfe = Carregar(caso.xml);
        EXPECT_EQ(nfe.infNFe.ID, kId);
        EXPECT_EQ(nfe.Ide.cUF, 35);
        EXPECT_EQ(nfe.Ide.nNF, 123);
        EXPECT_EQ(nfe.Ide.natOp, "VENDA DE MERCADORIA");
        EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
        EXPECT_EQ(nfe.Emit.xNome, "COMERCIO DE TESTE LTDA");
        EXPECT_EQ(nfe.Dest.xNome, dest);
        EXPECT_EQ(nfe.Total.ICMSTot.vNF.Format(2), "28.60");
        EXPECT_EQ(nfe.InfAdic.infCpl, infCpl);
        EXPECT_TRUE(Notas().Items(0).VerificarAssinatura()) << Notas().Items(0).ErroValidacao();
    }
}

// The canonical form turns a CDATA section and a character reference into
// the characters they stand for, so the signature still holds: the number
// read is the one signed, or the document is refused.
TEST_F(NotasFiscaisForaDoAssinado, ANumberMeansWhatItsCanonicalFormSays) {
    const std::string assinado = Assinar(Fixture("NFe-55-v400-valida.xml"));
    const struct {
        const char* nome;
        const char* de;
        const char* por;
    } casos[] = {
        {"vNF as a CDATA section", "<vNF>28.60</vNF>", "<vNF><![CDATA[28.60]]></vNF>"},
        {"vNF in two CDATA sections", "<vNF>28.60</vNF>", "<vNF><![CDATA[2]]><![CDATA[8.60]]></vNF>"},
        {"vNF with a decimal reference", "<vNF>28.60</vNF>", "<vNF>2&#56;.60</vNF>"},
        {"vNF with a hexadecimal reference", "<vNF>28.60</vNF>", "<vNF>&#x32;8.6&#x30;</vNF>"},
        {"nNF with a reference", "<nNF>123</nNF>", "<nNF>1&#50;3</nNF>"},
        {"the issuer's CNPJ with a reference", "<CNPJ>11222333000181</CNPJ>", "<CNPJ>&#49;1222333000181</CNPJ>"},
        {"the model code in a CDATA section", "<mod>55</mod>", "<mod><![CDATA[55]]></mod>"},
        {"the emission date with a reference", "<dhEmi>2024-01-", "<dhEmi>&#50;024-01-"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string xml = platform::ReplaceAll(assinado, caso.de, caso.por);
        ASSERT_NE(xml, assinado);
        const CommandResult xmlsec = XmlsecVerifica(xml, "infNFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        const nfe::TNFe& nfe = Carregar(xml);
        EXPECT_EQ(nfe.Total.ICMSTot.vNF.Format(2), "28.60");
        EXPECT_EQ(nfe.Ide.nNF, 123);
        EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
        EXPECT_EQ(nfe.Ide.modelo, 55);
        EXPECT_EQ(platform::FormatDateTime("yyyy-mm-dd", nfe.Ide.dEmi), "2024-01-15");
    }
    // A reference no parser accepts would join its digits to the number.
    const std::string quebrada = platform::ReplaceAll(assinado, "<vNF>28.60</vNF>", "<vNF>2&#0;8.60</vNF>");
    Notas().Clear();
    EXPECT_EQ(Mensagem([&] { Notas().LoadFromString(quebrada); }),
              "Valor inválido no XML: \"2&#0;8.60\" traz uma referência ou seção CDATA que o XML não admite");
}

// Each note of a batch is its NFe element alone, cut by the batch's
// structure, so its signature verifies as it would on its own, whatever
// blanks its tags hold and whatever a comment between the notes holds; the
// batch as a whole is no document.
TEST_F(NotasFiscaisForaDoAssinado, EachNoteOfABatchVerifiesOnItsOwn) {
    const std::string primeira = platform::ReplaceAll(
        platform::ReplaceAll(AssinadaPeloConjunto("NFe-55-v400-valida.xml"), "</NFe>", "</NFe\r\n>"), "Id=\"",
        "Id\t=\"");
    const std::string segunda = platform::ReplaceAll(AssinadaPeloConjunto("nfeProc-55-v400.xml"), "</NFe>", "</NFe >");
    const std::string notas[] = {ElementoNFe(primeira, "</NFe\r\n>"), ElementoNFe(segunda, "</NFe >")};
    const std::string lote = LoteEnviNFe(notas[0] + "\n<!--<NFe><infNFe Id=\"NFe1\"/></NFe>-->" + notas[1]);
    Notas().Clear();
    ASSERT_TRUE(Notas().LoadFromString(lote));
    ASSERT_EQ(Notas().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        nfecomp::NotaFiscal& nota = Notas().Items(i);
        EXPECT_EQ(nota.XMLOriginal().find("enviNFe"), std::string::npos);
        EXPECT_NE(nota.XMLOriginal().find(notas[i]), std::string::npos);
        const CommandResult xmlsec = XmlsecVerifica(nota.XMLOriginal(), "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
    }
    EXPECT_EQ(Notas().Items(0).NFe().Ide.nNF, 123);
    EXPECT_EQ(Notas().Items(1).NFe().Ide.nNF, 123);
    EXPECT_NE(Notas().Items(0).NFe().infNFe.ID, Notas().Items(1).NFe().infNFe.ID);
    std::string erros;
    EXPECT_TRUE(Notas().VerificarAssinatura(erros)) << erros;
    std::string erro;
    EXPECT_FALSE(componente_.nfe.SSL().VerificarAssinatura(lote, erro, "infNFe"));
    EXPECT_EQ(erro,
              "O XML é um lote de 2 documentos, cada um com seu elemento <infNFe>: a assinatura de cada documento é "
              "verificada em separado");
}

TEST_F(NotasFiscaisForaDoAssinado, AProtocolOfAnotherKeyIsNotTakenForTheNotes) {
    const std::string proc = Fixture("nfeProc-55-v400.xml");
    const std::string chave = "35240111222333000181550010000001231123456780";
    ASSERT_NE(proc.find("<chNFe>" + chave + "</chNFe>"), std::string::npos);
    EXPECT_EQ(Carregar(proc).procNFe.chNFe, chave);
    const std::string outra = platform::ReplaceAll(proc, "<chNFe>" + chave + "</chNFe>",
                                                   "<chNFe>35240199999999000191550010000009991000000010</chNFe>");
    Notas().Clear();
    EXPECT_EQ(Mensagem([&] { Notas().LoadFromString(outra); }),
              "O protocolo de autorização (protNFe) é da chave \"35240199999999000191550010000009991000000010\", "
              "não da chave da nota (" +
                  chave + "): o protocolo não foi lido");
    // A protocol written in the NFe, beside its signature, is none.
    const std::string fora = Inserir(
        proc, "</NFe>", proc.substr(proc.find("<protNFe"), proc.find("</protNFe>") + 10 - proc.find("<protNFe")));
    const std::string semProtocolo =
        fora.substr(0, fora.rfind("<protNFe")) + fora.substr(fora.rfind("</protNFe>") + 10);
    EXPECT_EQ(Carregar(semProtocolo).procNFe.nProt, "");
}

// A signature block outside the signature's namespace is no signature to
// xmlsec1, which finds the real one after it; the readers would show the
// first. The check refuses the document rather than vouch for either.
TEST_F(NotasFiscaisForaDoAssinado, ALookAlikeSignatureBesideTheSignedElementIsRefused) {
    const std::string assinado = Assinar(Fixture("NFe-55-v400-valida.xml"));
    const std::string xml =
        Inserir(assinado, "<infNFe",
                "<Signature><SignedInfo/><SignatureValue>Rk9SSkFETw==</SignatureValue><KeyInfo><X509Data>"
                "<X509Certificate>Rk9SSkFETw==</X509Certificate></X509Data></KeyInfo></Signature>");
    const CommandResult xmlsec = XmlsecVerifica(xml, "infNFe");
    ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    std::string erro;
    EXPECT_FALSE(componente_.nfe.SSL().VerificarAssinatura(xml, erro, "infNFe"));
    EXPECT_EQ(erro,
              "O XML traz mais de um elemento <Signature> junto ao elemento assinado: não há como saber qual deles é a "
              "assinatura");
}

}  // namespace
}  // namespace quorlen::test
