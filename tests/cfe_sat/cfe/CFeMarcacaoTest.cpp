// The SAT documents' readers and what a text holds beside its elements:
// CDATA sections and comments holding tags, and a document type, which each
// reader refuses by raising, its document left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/rede/Rede.h"
#include "platform/Text.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// The readers have to raise exactly this sentence, so rewording it in the program means changing
// it here too.
constexpr const char* kDoctypeRecusado =
    "XML recusado: o documento traz uma declaração DOCTYPE, que nenhum documento fiscal usa";

std::string Fixture(const std::string& nome) { return ReadFile(FixturePath("cfe/" + nome)); }

// The check comes first because a piece that is missing would leave the text unchanged, and the
// test would then pass without trying anything.
std::string Trocar(const std::string& texto, const std::string& de, const std::string& para) {
    EXPECT_NE(texto.find(de), std::string::npos) << de;
    return platform::ReplaceAll(texto, de, para);
}

TEST(CFeMarcacao, CDATASectionsAreTheirFieldsTextAndCommentsHideNoItem) {
    // A reader that looked for the closing tag in the raw text would stop at the start of this
    // value and then find a second infCpl.
    const std::string infCpl = "</infCpl></infAdic><infAdic><infCpl>FORJADO";
    const std::string xProd = "<vProd>0.01</vProd></prod></det><det nItem=\"9\">";
    std::string xml =
        Trocar(Fixture("cfe-normal-completo.xml"), "<infCpl>Obrigado pela preferencia  volte sempre</infCpl>",
               "<infCpl><![CDATA[" + infCpl + "]]></infCpl>");
    xml = Trocar(xml, "<xProd>Cafe torrado 500g</xProd>", "<xProd><![CDATA[" + xProd + "]]></xProd>");
    // The comment holds a false first item and an opening total tag. Items are read only before
    // the total, so a reader that looked into comments would go wrong on either.
    xml = Trocar(xml, "<det nItem=\"1\">",
                 "<!--<det nItem=\"1\"><prod><xProd>FORJADO</xProd><vProd>0.01</vProd></prod></det><total>-->"
                 "<det nItem=\"1\">");
    xml = Trocar(xml, "<emit>", "<!--<emit><CNPJ>99999999000191</CNPJ></emit>--><emit>");
    sat::TCFe cfe;
    cfe.SetXMLString(xml);
    EXPECT_EQ(cfe.InfAdic.infCpl, infCpl);
    EXPECT_EQ(cfe.Emit.CNPJ, "27345678000162");
    // Six items remain: neither the one in the comment nor number 9 inside the CDATA section
    // counts, and the first keeps its 25.00 rather than the forged 0.01.
    ASSERT_EQ(cfe.Det.Count(), 6);
    EXPECT_EQ(cfe.Det.Items(0).nItem, 1);
    EXPECT_EQ(cfe.Det.Items(0).Prod.xProd, xProd);
    EXPECT_EQ(cfe.Det.Items(0).Prod.vProd.Format(2), "25.00");
    EXPECT_EQ(cfe.Det.Items(1).Prod.xProd, "Azeite extra virgem");
}

TEST(CFeMarcacao, EveryReaderRefusesADocumentTypeAndKeepsWhatItHad) {
    const std::string doctype = "<!DOCTYPE raiz [<!ENTITY x \"FORJADO\">]>";
    const std::string cfeXml = Fixture("cfe-normal-completo.xml");
    const std::string arquivo = (std::filesystem::temp_directory_path() / "quorlen-cfe-doctype.xml").string();
    std::ofstream(arquivo, std::ios::binary) << doctype + cfeXml;

    sat::TCFe cfe;
    cfe.SetXMLString(cfeXml);
    sat::TCFeCanc canc;
    canc.SetXMLString(Fixture("CFeCanc-completo.xml"));
    sat::TRede rede;
    rede.SetXMLString(Fixture("rede-wifi-ipfix.xml"));
    const std::string redeAntes = rede.AsXMLString();
    const std::string cancAntes = canc.XMLOriginal();

    // The lambdas work on the documents loaded above, so each refusal meets a filled document, and
    // the CF-e meets two in a row.
    const struct {
        const char* leitor;
        std::function<void()> ler;
    } casos[] = {
        {"CF-e", [&] { cfe.SetXMLString(doctype + cfeXml); }},
        {"CF-e de arquivo", [&] { cfe.LoadFromFile(arquivo); }},
        {"cancelamento", [&] { canc.SetXMLString(doctype + Fixture("CFeCanc-completo.xml")); }},
        {"rede", [&] { rede.SetXMLString(doctype + Fixture("rede-wifi-ipfix.xml")); }},
    };
    for (const auto& caso : casos) EXPECT_EQ(Mensagem(caso.ler), kDoctypeRecusado) << caso.leitor;
    std::filesystem::remove(arquivo);

    // The old text survives, so the refusal comes before the clearing that a full coupon otherwise
    // causes.
    EXPECT_EQ(cfe.XMLOriginal(), cfeXml);
    EXPECT_EQ(cfe.Emit.xNome, "Mercearia Bom Preco Ltda");
    EXPECT_EQ(canc.XMLOriginal(), cancAntes);
    EXPECT_EQ(rede.AsXMLString(), redeAntes);
}

}  // namespace
}  // namespace quorlen::test
