// The SAT documents' readers read only what the signature covers: groups
// written in the CFe or the CFeCanc beside infCFe, a signature block inside a
// sibling group, and values written as CDATA sections or character
// references. xmlsec1 verifies every variant, so each case shows what it
// claims: a valid signature stands beside the forged values, and the
// document reads as the one that was signed.
#include "fiscal/cfe_sat/LeituraAssinada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/Text.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// The text with `marca` put before the first `antes`.
std::string Inserir(const std::string& xml, const std::string& antes, const std::string& marca) {
    const size_t p = xml.find(antes);
    EXPECT_NE(p, std::string::npos) << antes;
    return p == std::string::npos ? xml : xml.substr(0, p) + marca + xml.substr(p);
}

std::string Trocar(const std::string& xml, const std::string& de, const std::string& por) {
    EXPECT_NE(xml.find(de), std::string::npos) << de;
    return platform::ReplaceAll(xml, de, por);
}

struct TVariante {
    const char* nome;
    std::string xml;
};

// Where forged groups go in a signed document whose root is `raiz`: before
// infCFe, after the signature, and inside a group of the root's own.
std::vector<TVariante> Forjadas(const std::string& assinado, const std::string& raiz, const std::string& forjados) {
    return {
        {"before infCFe", Inserir(assinado, "<infCFe", forjados)},
        {"after the signature", Inserir(assinado, "</" + raiz + ">", forjados)},
        {"in a group of the root's own", Inserir(assinado, "<infCFe", "<x>" + forjados + "</x>")},
    };
}

// A signature block no check looks at: outside the dsig namespace, in a
// group of the root's own.
const std::string kAssinaturaForjada =
    "<x><Signature><SignedInfo><Reference URI=\"#CFe1\"><DigestValue>Rk9SSkFETw==</DigestValue></Reference>"
    "</SignedInfo><SignatureValue>Rk9SSkFETw==</SignatureValue><KeyInfo><X509Data>"
    "<X509Certificate>Rk9SSkFETw==</X509Certificate></X509Data></KeyInfo></Signature></x>";

// Each variant passes xmlsec1 first, else it would prove nothing, and then
// reads as the signed document did.
template <typename Documento, typename Conferir>
void LidasComoAAssinada(const std::vector<TVariante>& casos, const Documento& assinada, Conferir conferir) {
    for (const TVariante& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infCFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        Documento lida;
        lida.SetXMLString(caso.xml);
        conferir(assinada, lida);
    }
}

class LeituraAssinada : public ::testing::Test {
protected:
    void SetUp() override { ConfigurarA1(ssl_); }

    // The fixture signed with the test A1, its made-up signature replaced.
    std::string Assinado(const std::string& fixture, const std::string& raiz) {
        return ssl_.Assinar(ReadFile(FixturePath("cfe/" + fixture)), raiz, "infCFe");
    }

    nfecomp::TDFeSSL ssl_;
};

TEST_F(LeituraAssinada, TheSignatureIsTheChildOfTheRootThatHoldsTheFirstInfCFe) {
    const struct {
        const char* xml;
        const char* raiz;
        const char* infCFe;
        const char* assinatura;
    } casos[] = {
        {"<CFe><infCFe>1<Signature>in infCFe</Signature></infCFe><Signature>s</Signature></CFe>", "CFe",
         "<infCFe>1<Signature>in infCFe</Signature></infCFe>", "<Signature>s</Signature>"},
        {"<CFe><x><Signature>in a sibling</Signature></x><!--<infCFe>0</infCFe>--><infCFe>1</infCFe>"
         "<Signature>s</Signature><Signature>second</Signature></CFe>",
         "CFe", "<infCFe>1</infCFe>", "<Signature>s</Signature>"},
        {"<LoteCFe><CFe><infCFe>1</infCFe><Signature>s</Signature></CFe></LoteCFe>", "CFe", "<infCFe>1</infCFe>",
         "<Signature>s</Signature>"},
        {"<CFe><infCFe>1</infCFe><Signature>s</Signature></CFe>", "CFeCanc", "<infCFe>1</infCFe>", ""},
        {"<CFe><x><infCFe>1</infCFe></x><Signature>s</Signature></CFe>", "CFe", "<infCFe>1</infCFe>", ""},
        {"<CFe><ide/><Signature>s</Signature></CFe>", "CFe", "", ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        const sat::TPartesAssinadas partes =
            sat::PartesAssinadas(common::TTextoLeitor(std::string(caso.xml)), caso.raiz);
        EXPECT_EQ(partes.infCFe.Texto(), caso.infCFe);
        EXPECT_EQ(partes.assinatura.Texto(), caso.assinatura);
    }
}

TEST_F(LeituraAssinada, ACouponReadsOnlyWhatItsSignatureCovers) {
    const std::string assinado = Assinado("cfe-dispositivo-assinado.xml", "CFe");
    std::vector<TVariante> casos = Forjadas(
        assinado, "CFe",
        "<ide><cUF>41</cUF><nserieSAT>111111111</nserieSAT><nCFe>999999</nCFe><CNPJ>99999999000191</CNPJ></ide>"
        "<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO</xNome><cRegTrib>1</cRegTrib></emit>"
        "<dest><CPF>11111111111</CPF></dest>"
        "<det nItem=\"1\"><prod><xProd>FORJADO</xProd><vProd>0.01</vProd></prod></det>"
        "<total><vCFe>0.01</vCFe></total>"
        "<pgto><MP><cMP>01</cMP><vMP>0.01</vMP></MP></pgto>"
        "<infAdic><infCpl>FORJADO</infCpl></infAdic><obsFisco xCampo=\"x\"><xTexto>FORJADO</xTexto></obsFisco>");
    casos.push_back({"a signature block in a group before infCFe", Inserir(assinado, "<infCFe", kAssinaturaForjada)});
    casos.push_back(
        {"the total as a CDATA section", Trocar(assinado, "<vCFe>147.48</vCFe>", "<vCFe><![CDATA[147.48]]></vCFe>")});
    casos.push_back({"codes and the software house's CNPJ with references and CDATA sections",
                     Trocar(Trocar(Trocar(assinado, "<CNPJ>18407251000150</CNPJ>", "<CNPJ>&#49;8407251000150</CNPJ>"),
                                   "<cRegTrib>3</cRegTrib>", "<cRegTrib><![CDATA[3]]></cRegTrib>"),
                            "<indRegra>T</indRegra>", "<indRegra>&#84;</indRegra>")});

    sat::TCFe original;
    original.SetXMLString(assinado);
    ASSERT_EQ(original.Total.vCFe.Format(2), "147.48");
    ASSERT_EQ(original.ide.CNPJ, "18407251000150");
    ASSERT_EQ(original.Det.Count(), 2);
    ASSERT_NE(original.signature.SignatureValue, "Rk9SSkFETw==");
    LidasComoAAssinada(casos, original, [](const sat::TCFe& a, const sat::TCFe& b) {
        ConferirCFe(a, b);
        EXPECT_EQ(a.signature.URI, b.signature.URI);
    });
}

// A cancellation's own fields, its signature's among them.
void ConferirCancelamento(const sat::TCFeCanc& a, const sat::TCFeCanc& b) {
    EXPECT_EQ(a.infCFe, b.infCFe);
    EXPECT_EQ(a.ide, b.ide);
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.signature.URI, b.signature.URI);
    ConferirAssinatura(a.signature, b.signature);
}

TEST_F(LeituraAssinada, ACancellationReadsOnlyWhatItsSignatureCovers) {
    const std::string assinado = Assinado("CFeCanc-dispositivo.xml", "CFeCanc");
    std::vector<TVariante> casos =
        Forjadas(assinado, "CFeCanc",
                 "<dEmi>20991231</dEmi><hEmi>235959</hEmi>"
                 "<ide><cUF>41</cUF><nCFe>999999</nCFe><CNPJ>99999999000191</CNPJ></ide>"
                 "<emit><CNPJ>99999999000191</CNPJ><xNome>FORJADO</xNome></emit>"
                 "<dest><CPF>11111111111</CPF></dest>"
                 "<total><vCFe>0.01</vCFe></total>"
                 "<infAdic><obsFisco xCampo=\"x\"><xTexto>FORJADO</xTexto></obsFisco></infAdic>");
    casos.push_back({"a signature block in a group before infCFe", Inserir(assinado, "<infCFe", kAssinaturaForjada)});
    casos.push_back(
        {"the total as a CDATA section", Trocar(assinado, "<vCFe>37.90</vCFe>", "<vCFe><![CDATA[37.90]]></vCFe>")});
    casos.push_back({"the software house's CNPJ with a reference",
                     Trocar(assinado, "<CNPJ>29047185000171</CNPJ>", "<CNPJ>2904718500017&#x31;</CNPJ>")});

    sat::TCFeCanc original;
    original.SetXMLString(assinado);
    ASSERT_EQ(original.Total.vCFe.Format(2), "37.90");
    ASSERT_EQ(original.ide.CNPJ, "29047185000171");
    ASSERT_EQ(original.Emit.xNome, "Padaria Estrela do Sul Ltda");
    ASSERT_NE(original.signature.SignatureValue, "Rk9SSkFETw==");
    LidasComoAAssinada(casos, original, ConferirCancelamento);
}

}  // namespace
}  // namespace quorlen::test
