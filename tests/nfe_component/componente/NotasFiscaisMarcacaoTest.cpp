// What a loaded document says is what its signature covers: comments and
// processing instructions added around the signed element, CDATA sections
// holding tags and a document type declaration, through the document set.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

constexpr const char* kDoctypeRecusado =
    "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa";

// The text with `marca` put before the first `antes`.
std::string Inserir(const std::string& xml, const std::string& antes, const std::string& marca) {
    const size_t p = xml.find(antes);
    EXPECT_NE(p, std::string::npos) << antes;
    return xml.substr(0, p) + marca + xml.substr(p);
}

class NotasFiscaisMarcacao : public ::testing::Test {
protected:
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }
    // The set's only document after loading the text.
    const nfe::TNFe& Carregar(const std::string& xml) {
        Notas().Clear();
        Notas().LoadFromString(xml);
        EXPECT_EQ(Notas().Count(), 1);
        return Notas().Items(0).NFe();
    }

    ComponenteNFe componente_;
};

// Each variant is signed as it stands (a processing instruction before
// signing: the canonical form keeps it) or gets its comment after signing
// (the canonical form drops comments, so the signature still holds): xmlsec1
// verifies every one, and the document loads with the signed values.
TEST_F(NotasFiscaisMarcacao, ASignedDocumentLoadsWithTheSignedValuesWhateverItsCommentsAndPIsHold) {
    const std::string original = Fixture("NFe-55-v400-valida.xml");
    const std::string assinado = componente_.nfe.SSL().Assinar(original, "NFe", "infNFe");
    const size_t inicioInf = assinado.find("<infNFe");
    const size_t fimInf = assinado.find("</infNFe>") + 9;
    const std::string outraInf = platform::ReplaceAll(
        platform::ReplaceAll(assinado.substr(inicioInf, fimInf - inicioInf), "<vNF>28.60</vNF>", "<vNF>0.01</vNF>"),
        "NFe35240111222333000181550010000001231407192834", "NFe35240199999999000191550010000009991000000010");
    const struct {
        const char* nome;
        std::string xml;
    } casos[] = {
        {"a comment holding another vNF inside ICMSTot",
         platform::ReplaceAll(assinado, "<ICMSTot>", "<ICMSTot><!--<vNF>0.01</vNF>-->")},
        {"a comment holding another issuer before emit",
         Inserir(assinado, "<emit>", "<!--<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO LTDA</xNome></emit>-->")},
        {"a comment holding a whole other infNFe before the real one",
         Inserir(assinado, "<infNFe", "<!--" + outraInf + "-->")},
        {"a processing instruction holding tags, signed",
         componente_.nfe.SSL().Assinar(
             platform::ReplaceAll(Inserir(original, "<emit>", "<?forja <emit><CNPJ>99999999000191</CNPJ></emit>?>"),
                                  "<ICMSTot>", "<ICMSTot><?forja <vNF>0.01</vNF>?>"),
             "NFe", "infNFe")},
    };
    const int itens = Carregar(original).Det.Count();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infNFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        const nfe::TNFe& nfe = Carregar(caso.xml);
        EXPECT_EQ(nfe.infNFe.ID, "NFe35240111222333000181550010000001231407192834");
        EXPECT_EQ(nfe.Total.ICMSTot.vNF.Format(2), "28.60");
        EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
        EXPECT_EQ(nfe.Emit.xNome, "COMERCIO DE TESTE LTDA");
        EXPECT_EQ(nfe.Ide.nNF, 123);
        EXPECT_EQ(nfe.Det.Count(), itens);
    }
}

// A CDATA section is the text of its field, whatever tags it holds.
TEST_F(NotasFiscaisMarcacao, ACDATASectionHoldingTagsIsItsFieldsTextAndHidesNoField) {
    const std::string natOp = "<nNF>999</nNF></ide><emit><CNPJ>99999999000191</CNPJ>";
    const std::string infCpl = "</infCpl></infAdic><infAdic><infCpl>FORJADO";
    std::string xml = platform::ReplaceAll(Fixture("NFe-55-v400-valida.xml"), "<natOp>VENDA DE MERCADORIA</natOp>",
                                           "<natOp><![CDATA[" + natOp + "]]></natOp>");
    xml = platform::ReplaceAll(xml, "<infCpl>PEDIDO 77; ENTREGA COMERCIAL</infCpl>",
                               "<infCpl><![CDATA[" + infCpl + "]]></infCpl>");
    const nfe::TNFe& nfe = Carregar(xml);
    EXPECT_EQ(nfe.Ide.natOp, natOp);
    EXPECT_EQ(nfe.Ide.nNF, 123);
    EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.InfAdic.infCpl, infCpl);
    ASSERT_EQ(nfe.InfAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.InfAdic.obsCont.Items(0).xTexto, "MARIA");
}

// A document type is refused before any document of the text joins the set,
// from a text and from a file; one inside a comment is no declaration.
TEST_F(NotasFiscaisMarcacao, ADocumentTypeIsRefusedBeforeAnyDocumentJoinsTheSet) {
    const std::string nfe = Fixture("NFe-55-v400-valida.xml");
    const std::string comDoctype = Inserir(nfe, "<NFe", "<!DOCTYPE NFe [<!ENTITY x \"FORJADO\">]>\n");
    const std::string arquivo = (componente_.pasta / "doctype.xml").string();
    std::ofstream(arquivo, std::ios::binary) << comDoctype;
    for (const auto& carregar : {std::function<void()>([&] { Notas().LoadFromString(comDoctype); }),
                                 std::function<void()>([&] { Notas().LoadFromFile(arquivo); }),
                                 std::function<void()>([&] { Notas().LoadFromString(nfe + "\n" + comDoctype); })}) {
        Notas().Clear();
        EXPECT_EQ(Mensagem(carregar), kDoctypeRecusado);
        EXPECT_EQ(Notas().Count(), 0);
    }
    EXPECT_EQ(Carregar(Inserir(nfe, "<NFe", "<!--<!DOCTYPE NFe>-->")).Ide.nNF, 123);
}

}  // namespace
}  // namespace quorlen::test
