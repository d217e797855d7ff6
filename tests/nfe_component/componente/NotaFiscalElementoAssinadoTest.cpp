// The document set checks the signature of the NFe it reads: the element cut
// out for the check is the first real NFe (never a copy in a comment), and
// the rest of the text may hold no other infNFe nor another element with the
// signed Id. xmlsec1 says which variants it would pass.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "platform/Text.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"

namespace quorlen::test {
namespace {

TEST(NotaFiscalElementoAssinado, TheCheckCoversTheNFeTheReaderReadsAndNoOtherInTheText) {
    ComponenteNFe componente;
    nfecomp::NotaFiscal& nota = componente.Carregar(Fixture("nfeProc-55-v400.xml"));
    nota.Assinar();
    const std::string assinado = nota.XMLAssinado();
    ASSERT_TRUE(nota.VerificarAssinatura()) << nota.ErroValidacao();

    // The signed text is an nfeProc: the variants change what stands around
    // its NFe.
    const size_t nfe = assinado.find("<NFe");
    const size_t fimNFe = assinado.find("</NFe>") + 6;
    const std::string elemento = assinado.substr(nfe, fimNFe - nfe);
    const auto trocarNFe = [&](const std::string& por) {
        return assinado.substr(0, nfe) + por + assinado.substr(fimNFe);
    };
    const std::string id = nota.NFe().infNFe.ID;
    const std::string forjada = platform::ReplaceAll(elemento, "<natOp>VENDA DE MERCADORIA", "<natOp>DOACAO");
    const size_t de = forjada.find("<infNFe");
    const std::string infNFeForjada = platform::ReplaceAll(forjada.substr(de, forjada.find("</infNFe>") + 9 - de), id,
                                                           "NFe35240199888777000181550010000009991000009991");
    struct Caso {
        const char* nome;
        std::string xml;
        bool xmlsecAceita;
        std::string motivo;
    };
    const Caso casos[] = {
        {"the signed NFe in a comment before a forged one", trocarNFe("<!--" + elemento + "-->" + forjada), false,
         "DigestValue não confere: o conteúdo assinado foi alterado"},
        {"a forged infNFe before the signed NFe", trocarNFe(infNFeForjada + elemento), true,
         "O XML traz mais de um elemento <infNFe>: não há como saber qual deles a assinatura cobre"},
        {"the signed Id on an element beside the NFe", trocarNFe(elemento + "<obs Id=\"" + id + "\"/>"), true,
         "O Id \"" + id + "\" aparece em mais de um elemento: não há como saber qual deles a assinatura cobre"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(XmlsecVerifica(caso.xml, "infNFe").exitCode == 0, caso.xmlsecAceita);
        nota.SetXMLAssinado(caso.xml);
        EXPECT_FALSE(nota.VerificarAssinatura());
        EXPECT_EQ(nota.ErroValidacao(), "Falha na validação da assinatura da nota: 123\r\n" + caso.motivo);
    }
}

}  // namespace
}  // namespace quorlen::test
