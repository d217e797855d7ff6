// A signed note reads the same whatever markup its signature does not see:
// blanks inside its tags and around an attribute's "=", a character
// reference in its protocol's key, an element of the protocol's name nested
// in a wrapper before the real one. xmlsec1 verifies every signed variant, so
// each case shows what it claims: the signature holds, and the note loads
// with the signed values, passes its checks and joins its protocol whole.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

constexpr const char* kId = "NFe35240111222333000181550010000001231407192834";
constexpr const char* kChave = "35240111222333000181550010000001231407192834";

// The signed text with each `de` replaced by `por`, changes the canonical
// form does not see.
std::string Trocar(const std::string& xml, std::initializer_list<std::pair<const char*, const char*>> trocas) {
    std::string resultado = xml;
    for (const auto& [de, por] : trocas) {
        EXPECT_NE(resultado.find(de), std::string::npos) << de;
        resultado = platform::ReplaceAll(resultado, de, por);
    }
    return resultado;
}

// A protocol of the note's key, the key written as given.
std::string Protocolo(const std::string& chave, const std::string& nProt, int cStat) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + chave +
           "</chNFe><dhRecbto>2024-01-15T10:31:00-03:00</dhRecbto><nProt>" + nProt +
           "</nProt><digVal>Zm9v</digVal><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>Motivo</xMotivo></infProt></protNFe>";
}

class NotasFiscaisEstrutura : public ::testing::Test {
protected:
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }
    std::string Assinar(const std::string& xml) { return componente_.nfe.SSL().Assinar(xml, "NFe", "infNFe"); }
    // The signed variant, whose signature xmlsec1 verifies, alone in the set.
    nfecomp::NotaFiscal& CarregarVariante(const std::string& xml) {
        const CommandResult xmlsec = XmlsecVerifica(xml, "infNFe");
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        Notas().Clear();
        EXPECT_TRUE(Notas().LoadFromString(xml));
        EXPECT_EQ(Notas().Count(), 1);
        return Notas().Items(0);
    }
    // The note's text joined with the protocol: the nfeProc's signature holds
    // and it loads with the protocol and the signed values.
    void ConfereJuncao(std::string xml, const std::string& protocolo, const std::string& nProt) {
        nfe::TProcNFe juncao;
        juncao.Versao = "4.00";
        juncao.XML_NFe = std::move(xml);
        juncao.XML_prot = protocolo;
        ASSERT_TRUE(juncao.GerarXML());
        const CommandResult juntado = XmlsecVerifica(juncao.Gerador.ArquivoFormatoXML, "infNFe");
        EXPECT_EQ(juntado.exitCode, 0) << juntado.output;
        Notas().Clear();
        ASSERT_TRUE(Notas().LoadFromString(juncao.Gerador.ArquivoFormatoXML));
        EXPECT_EQ(Notas().Items(0).NFe().procNFe.nProt, nProt);
        EXPECT_EQ(Notas().Items(0).NFe().Total.ICMSTot.vNF.Format(2), "28.60");
    }

    ComponenteNFe componente_;
};

TEST_F(NotasFiscaisEstrutura, ASignedNoteLoadsAndPassesItsChecksWhateverBlanksItsTagsHold) {
    const std::string assinado = Assinar(Fixture("NFe-55-v400-valida.xml"));
    const struct {
        const char* nome;
        std::string xml;
    } casos[] = {
        {"blanks in the root's end tag", Trocar(assinado, {{"</NFe>", "</NFe >"}})},
        {"blanks around the root's namespace declaration",
         Trocar(assinado, {{"<NFe xmlns=\"", "<NFe\r\n  xmlns = \""}})},
        {"blanks around the signed element's Id",
         Trocar(assinado, {{"Id=\"NFe", "Id = \"NFe"}, {"versao=\"4.00\"", "versao =\t'4.00'"}})},
        {"blanks in the signed element's end tag", Trocar(assinado, {{"</infNFe>", "</infNFe\n>"}})},
        {"blanks in a leaf's tags and the signature's",
         Trocar(assinado, {{"<vNF>28.60</vNF>", "<vNF >28.60</vNF >"}, {"</Signature>", "</Signature >"}})},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfecomp::NotaFiscal& nota = CarregarVariante(caso.xml);
        EXPECT_EQ(nota.NFe().infNFe.ID, kId);
        EXPECT_EQ(nota.NFe().Ide.nNF, 123);
        EXPECT_EQ(nota.NFe().Total.ICMSTot.vNF.Format(2), "28.60");
        EXPECT_FALSE(nota.NFe().signature.DigestValue.empty());
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();
        EXPECT_EQ(Mensagem([&] { nota.Validar(); }), "(nada lançado)");
        // Signed as it came: the set sends and joins the text it loaded.
        EXPECT_EQ(nota.XMLAssinado(), nota.XMLOriginal());

        // Joined with its protocol, the note is its NFe element whole.
        ConfereJuncao(nota.XMLOriginal(), Protocolo(kChave, "135240000000100", 100), "135240000000100");
    }
}

// The protocol joined to a note is its nfeProc's own, read where a parser
// finds it, and a key written with a character reference is the same key:
// the note loads with the real protocol, and the join reads back the same.
TEST_F(NotasFiscaisEstrutura, TheProtocolIsTheNfeProcsOwnAndItsKeyMeansWhatXmlSays) {
    const std::string assinado = Assinar(Fixture("NFe-55-v400-valida.xml"));
    const std::string nfe = assinado.substr(assinado.find("<NFe"));
    const std::string chaveComReferencia = std::string("&#51;5") + (kChave + 2);
    const auto proc = [&](const std::string& antes, const std::string& protocolo) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
               nfe + antes + protocolo + "</nfeProc>";
    };
    const std::string real = Protocolo(chaveComReferencia, "135240000000302", 302);
    const std::string forjado = Protocolo(kChave, "135240000000100", 100);
    const struct {
        const char* nome;
        std::string xml;
    } casos[] = {
        {"a wrapper holding a protocol before the real one", proc("<y>" + forjado + "</y>", real)},
        {"a protocol in a comment before the real one", proc("<!--" + forjado + "-->", real)},
        {"blanks in the protocol's tags", proc("", platform::ReplaceAll(real, "</protNFe>", "</protNFe\n>"))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        nfecomp::NotaFiscal& nota = CarregarVariante(caso.xml);
        EXPECT_EQ(nota.NFe().procNFe.chNFe, kChave);
        EXPECT_EQ(nota.NFe().procNFe.cStat, 302);
        EXPECT_EQ(nota.NFe().procNFe.nProt, "135240000000302");
        EXPECT_FALSE(nota.Confirmada());
        EXPECT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();

        // Joined again from the note's text and the real protocol, the
        // nfeProc reads back the same note with the same protocol.
        ConfereJuncao(nota.XMLOriginal(), real, "135240000000302");
    }
}

}  // namespace
}  // namespace quorlen::test
