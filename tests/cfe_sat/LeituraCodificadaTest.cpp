// The SAT documents read the characters their signature covers, decoded from
// their bytes as a parser decodes them: the issuer's name signed with a line
// break reads LF whether the break is written CR LF or as a lone CR, and a CR
// written as a reference stays a CR; a coupon or a cancellation in
// ISO-8859-1, Windows-1252 or UTF-16 (with its byte order mark or without)
// reads as the one signed in UTF-8, with no byte of the other encoding kept;
// an encoding the program does not read is refused by name, never read as an
// empty coupon. xmlsec1 verifies every variant first.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/cfe_sat/support/VariantesAssinadas.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/Reencoded.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

class LeituraCodificada : public ::testing::Test {
protected:
    void SetUp() override { ConfigurarA1(ssl_); }

    // The fixture with `de` made `por`, signed with the test A1.
    std::string Assinado(const std::string& fixture, const std::string& raiz, const std::string& de = {},
                         const std::string& por = {}) {
        std::string xml = ReadFile(FixturePath("cfe/" + fixture));
        if (!de.empty()) {
            EXPECT_NE(xml.find(de), std::string::npos) << de;
            xml = platform::ReplaceAll(xml, de, por);
        }
        return ssl_.Assinar(xml, raiz, "infCFe");
    }

    nfecomp::TDFeSSL ssl_;
};

TEST_F(LeituraCodificada, TheIssuersNameReadsTheLineEndItsSignatureCovers) {
    const std::string nome = "<xNome>Mercearia Bom Preço Ltda</xNome>";
    const std::string assinado =
        Assinado("cfe-dispositivo-assinado.xml", "CFe", nome, "<xNome>Mercearia Bom Preço\nLtda</xNome>");
    sat::TCFe original;
    original.SetXMLString(assinado);
    ASSERT_EQ(original.Emit.xNome, "Mercearia Bom Preço\nLtda");
    LidasComoAAssinada<sat::TCFe>(
        {
            {"CR LF", platform::ReplaceAll(assinado, "Preço\nLtda", "Preço\r\nLtda")},
            {"a lone CR", platform::ReplaceAll(assinado, "Preço\nLtda", "Preço\rLtda")},
        },
        original, ConferirCFe);

    const std::string comCR =
        Assinado("cfe-dispositivo-assinado.xml", "CFe", nome, "<xNome>Mercearia Bom Preço&#13;Ltda</xNome>");
    ASSERT_EQ(XmlsecVerifica(comCR, "infCFe").exitCode, 0);
    sat::TCFe lida;
    lida.SetXMLString(comCR);
    EXPECT_EQ(lida.Emit.xNome, "Mercearia Bom Preço\rLtda");
}

TEST_F(LeituraCodificada, ACouponInAnotherEncodingReadsAsTheOneSigned) {
    const std::string assinado = Assinado("cfe-dispositivo-assinado.xml", "CFe");
    sat::TCFe original;
    original.SetXMLString(assinado);
    ASSERT_EQ(original.Emit.xFant, "Bom Preço");
    ASSERT_EQ(original.Det.Count(), 2);
    LidasComoAAssinada(EmOutrasCodificacoes(assinado), original, ConferirCFe);
}

TEST_F(LeituraCodificada, ACancellationInAnotherEncodingReadsAsTheOneSigned) {
    const std::string assinado = Assinado("CFeCanc-dispositivo.xml", "CFeCanc", "<xFant>Padaria Estrela</xFant>",
                                          "<xFant>Padaria Estrela Ação</xFant>");
    sat::TCFeCanc original;
    original.SetXMLString(assinado);
    ASSERT_EQ(original.Emit.xFant, "Padaria Estrela Ação");
    LidasComoAAssinada(EmOutrasCodificacoes(assinado), original, ConferirCancelamento);
}

// xmlsec1 reads ISO-8859-15, which the program does not: the document is
// refused with the encoding's name and nothing of it is read.
TEST_F(LeituraCodificada, ADocumentInAnEncodingTheProgramDoesNotReadIsRefusedByName) {
    // The signed fixture in ISO-8859-15, which xmlsec1 verifies, refused by
    // the document with nothing of it kept as its text.
    const auto recusado = [&](const std::string& fixture, const std::string& raiz, auto& documento) {
        const std::optional<std::string> bytes = InLatin1(DeclaringEncoding(Assinado(fixture, raiz), "ISO-8859-15"));
        ASSERT_TRUE(bytes);
        ASSERT_EQ(XmlsecVerifica(*bytes, "infCFe").exitCode, 0);
        EXPECT_EQ(Mensagem([&] { documento.SetXMLString(*bytes); }),
                  "XML em codificação não suportada: \"ISO-8859-15\"");
        EXPECT_TRUE(documento.XMLOriginal().empty());
    };
    sat::TCFe cfe;
    ASSERT_NO_FATAL_FAILURE(recusado("cfe-dispositivo-assinado.xml", "CFe", cfe));
    EXPECT_EQ(cfe.Det.Count(), 0);
    sat::TCFeCanc canc;
    ASSERT_NO_FATAL_FAILURE(recusado("CFeCanc-dispositivo.xml", "CFeCanc", canc));
    EXPECT_TRUE(canc.infCFe.ID.empty());
}

}  // namespace
}  // namespace quorlen::test
