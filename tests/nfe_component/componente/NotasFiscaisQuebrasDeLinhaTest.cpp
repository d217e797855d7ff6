// A signed note reads its texts and attribute values with the line ends its
// signature covers, as a parser reads them: a line end written CR LF or as a
// lone CR is the LF that was signed, in an item's text, infCpl, the
// issuer's xFant and a whole document saved with CR LF; a CR written as a
// reference is a CR, and the items' rule that drops CR LF pairs applies to
// what the parser gives; in an attribute value a tab or a line break
// written as it is is a blank, and one written as a reference stays. Each
// signed text is signed with the test A1, and xmlsec1 verifies every
// variant before the document set reads it and checks its signature.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

using Trocas = std::vector<std::pair<std::string, std::string>>;

std::string Trocar(std::string xml, const Trocas& trocas) {
    for (const auto& [de, por] : trocas) {
        EXPECT_NE(xml.find(de), std::string::npos) << de;
        xml = platform::ReplaceAll(xml, de, por);
    }
    return xml;
}

const std::string kProduto = "<xProd>Cafe torrado e moido 500g</xProd>";
const std::string kComplemento = "<infCpl>Pedido 998 &lt;urgente&gt;</infCpl>";
const std::string kFantasia = "<xFant>Quorlen</xFant>";
const std::string kObservacao = "<obsCont xCampo=\"Lote &quot;A&quot;\">";

std::string Produto(std::string_view quebra) { return "<xProd>QUINOA 100G" + std::string(quebra) + "(2X50G)</xProd>"; }
std::string Complemento(std::string_view quebra) {
    return "<infCpl>Pedido 998" + std::string(quebra) + "&lt;urgente&gt;</infCpl>";
}
std::string Fantasia(std::string_view quebra) { return "<xFant>Quorlen" + std::string(quebra) + "Matriz</xFant>"; }
std::string Observacao(std::string_view entre) { return "<obsCont xCampo=\"Lote" + std::string(entre) + "A\">"; }

struct Caso {
    const char* nome;
    // What the signed text has in place of the fixture's, and what the
    // variant has in place of the signed text's.
    Trocas assinar;
    Trocas variar;
    std::function<std::string(const nfe::TNFe&)> lido;
    std::string esperado;
};

const auto kProdutoLido = [](const nfe::TNFe& n) { return n.Det.Items(0).Prod.xProd; };
const auto kComplementoLido = [](const nfe::TNFe& n) { return n.InfAdic.infCpl; };
const auto kFantasiaLida = [](const nfe::TNFe& n) { return n.Emit.xFant; };
const auto kObservacaoLida = [](const nfe::TNFe& n) { return n.Det.Items(0).obsCont.xCampo; };

class NotasFiscaisQuebrasDeLinha : public ::testing::Test {
protected:
    nfecomp::TNotasFiscais& Notas() { return componente_.nfe.NotasFiscais(); }
    std::string Assinado(const Trocas& trocas) {
        return componente_.nfe.SSL().Assinar(Trocar(Fixture("nfeProc-55-v400-itens.xml"), trocas), "NFe", "infNFe");
    }
    // The set's only note, read from the text and its signature checked.
    const nfe::TNFe& Lida(const std::string& xml) {
        Notas().Clear();
        Notas().LoadFromString(xml);
        EXPECT_EQ(Notas().Count(), 1);
        EXPECT_TRUE(Notas().Items(0).VerificarAssinatura()) << Notas().Items(0).ErroValidacao();
        return Notas().Items(0).NFe();
    }

    ComponenteNFe componente_;
};

TEST_F(NotasFiscaisQuebrasDeLinha, ATextOrAnAttributeReadsTheLineEndsItsSignatureCovers) {
    const Caso casos[] = {
        {"CR LF in an item's text",
         {{kProduto, Produto("\n")}},
         {{Produto("\n"), Produto("\r\n")}},
         kProdutoLido,
         "QUINOA 100G\n(2X50G)"},
        {"a lone CR in an item's text",
         {{kProduto, Produto("\n")}},
         {{Produto("\n"), Produto("\r")}},
         kProdutoLido,
         "QUINOA 100G\n(2X50G)"},
        {"a CR written as a reference in an item's text",
         {{kProduto, Produto("&#13;")}},
         {},
         kProdutoLido,
         "QUINOA 100G\r(2X50G)"},
        {"a CR written as a reference before a line end in an item's text, a pair the items drop",
         {{kProduto, Produto("&#13;\n")}},
         {{Produto("&#13;\n"), Produto("&#xD;\r\n")}},
         kProdutoLido,
         "QUINOA 100G(2X50G)"},
        {"CR LF in infCpl",
         {{kComplemento, Complemento("\n")}},
         {{Complemento("\n"), Complemento("\r\n")}},
         kComplementoLido,
         "Pedido 998\n<urgente>"},
        {"a lone CR in infCpl",
         {{kComplemento, Complemento("\n")}},
         {{Complemento("\n"), Complemento("\r")}},
         kComplementoLido,
         "Pedido 998\n<urgente>"},
        {"CR LF in the issuer's xFant",
         {{kFantasia, Fantasia("\n")}},
         {{Fantasia("\n"), Fantasia("\r\n")}},
         kFantasiaLida,
         "Quorlen\nMatriz"},
        {"a lone CR in the issuer's xFant",
         {{kFantasia, Fantasia("\n")}},
         {{Fantasia("\n"), Fantasia("\r")}},
         kFantasiaLida,
         "Quorlen\nMatriz"},
        {"a tab in an attribute",
         {{kObservacao, Observacao(" ")}},
         {{Observacao(" "), Observacao("\t")}},
         kObservacaoLida,
         "Lote A"},
        {"CR LF in an attribute",
         {{kObservacao, Observacao(" ")}},
         {{Observacao(" "), Observacao("\r\n")}},
         kObservacaoLida,
         "Lote A"},
        {"a LF and a lone CR in an attribute",
         {{kObservacao, Observacao("  ")}},
         {{Observacao("  "), Observacao("\n\r")}},
         kObservacaoLida,
         "Lote  A"},
        {"a tab and line breaks written as references in an attribute",
         {{kObservacao, Observacao("&#9;&#13;&#10;")}},
         {},
         kObservacaoLida,
         "Lote\t\r\nA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::string assinado = Assinado(caso.assinar);
        const std::string variante = Trocar(assinado, caso.variar);
        const CommandResult xmlsec = XmlsecVerifica(variante, "infNFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        EXPECT_EQ(caso.lido(Lida(variante)), caso.esperado);
    }
}

// Saved with CR LF as line ends, a note whose texts were signed with LF reads
// every value as the text that was signed.
TEST_F(NotasFiscaisQuebrasDeLinha, ANoteSavedWithCrLfReadsAsTheOneSigned) {
    const std::string assinado =
        Assinado({{kProduto, Produto("\n")}, {kComplemento, Complemento("\n")}, {kFantasia, Fantasia("\n")}});
    const std::string salvo = platform::ReplaceAll(assinado, "\n", "\r\n");
    const CommandResult xmlsec = XmlsecVerifica(salvo, "infNFe");
    ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
    nfe::TNFe esperada;
    esperada.Assign(Lida(assinado));
    const nfe::TNFe& lida = Lida(salvo);
    EXPECT_EQ(kProdutoLido(lida), "QUINOA 100G\n(2X50G)");
    EXPECT_EQ(kComplementoLido(lida), "Pedido 998\n<urgente>");
    EXPECT_EQ(kFantasiaLida(lida), "Quorlen\nMatriz");
    EXPECT_TRUE(lida == esperada) << "the note reads otherwise than the signed text";
}

}  // namespace
}  // namespace quorlen::test
