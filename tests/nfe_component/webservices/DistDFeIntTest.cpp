/*
 * Checks the XML that a distribution request writes from its fields, comparing whole texts, the
 * selector alone, or the result of a schema check. The tests fill a request, call GerarXML and
 * then read the text and the alerts from its Gerador, so a field must be set before that call. One
 * request object can be generated repeatedly, and each call begins with an empty text and alert
 * list.
 */
#include "fiscal/nfe_component/webservices/DistDFeInt.h"

#include <gtest/gtest.h>

#include "fiscal/common/ChaveAcesso.h"
#include "platform/DateTime.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/SchemaCheck.h"

using namespace quorlen;
using nfecomp::TDistDFeInt;

namespace {

// The whole attribute, not only the address, since it is written into the opening tag as it
// stands.
const std::string kNamespace = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";
// A complete key of 44 digits whose last one, 0, is the check digit; the alert tests cut it off or
// change it.
const std::string kChave = "35240111222333000181550010000001231123456780";

// The request as the NF-e distribution service fills it.
TDistDFeInt Requisicao(const std::string& grupoMsg = "nfeDadosMsg") {
    TDistDFeInt req("1.01", kNamespace, grupoMsg, "consChNFe", "chNFe", true);
    req.tpAmb = common::TpcnTipoAmbiente::taHomologacao;
    req.cUFAutor = 35;
    req.CNPJCPF = "98765432000198";
    return req;
}

// Returns what stands between the CNPJ and the end of the request; 7 is the length of "</CNPJ>".
// The request must therefore carry a CNPJ, not a CPF.
std::string Seletor(const std::string& xml) {
    const size_t inicio = xml.find("</CNPJ>") + 7;
    return xml.substr(inicio, xml.find("</distDFeInt>") - inicio);
}

}  // namespace

TEST(DistDFeInt, WritesTheRequestInsideItsMessageGroupAndValidAgainstItsSchema) {
    TDistDFeInt req = Requisicao();
    // One more than the largest signed 32-bit number, so the sequence number has to survive a
    // range wider than an int.
    req.ultNSU = "2147483648";
    ASSERT_TRUE(req.GerarXML());
    EXPECT_EQ(req.Gerador.ArquivoFormatoXML,
              "<nfeDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
              "<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>98765432000198</CNPJ>"
              "<distNSU><ultNSU>000002147483648</ultNSU></distNSU></distDFeInt></nfeDadosMsg>");

    for (auto [nsu, chave] : {std::pair{"", ""}, {"77", ""}, {"", kChave.c_str()}}) {
        // Written without the message group, because the schema describes distDFeInt itself. The
        // three pairs reach each selector once: last number, single number and key.
        TDistDFeInt semGrupo = Requisicao("");
        semGrupo.NSU = nsu;
        semGrupo.Chave = chave;
        ASSERT_TRUE(semGrupo.GerarXML());
        EXPECT_EQ(test::SchemaErrors(semGrupo.Gerador.ArquivoFormatoXML, "distDFeInt_v1.01.xsd"), "")
            << semGrupo.Gerador.ArquivoFormatoXML;
    }
}

TEST(DistDFeInt, WritesOneSelectorWithSequenceNumbersOfFifteenDigits) {
    ASSERT_TRUE(common::ChaveAcessoValida(kChave));
    struct Caso {
        const char* nsu;
        std::string chave;
        const char* ultNSU;
        std::string seletor;
    };
    // NSU wins over the key, and the key over ultNSU. Blanks around a number and extra leading
    // zeros are dropped before padding to fifteen digits. A value with sixteen significant digits,
    // a letter or a minus sign becomes all zeros, and GerarXML still returns true.
    const Caso casos[] = {
        {"123", kChave, "9", "<consNSU><NSU>000000000000123</NSU></consNSU>"},
        {"", kChave, "9", "<consChNFe><chNFe>" + kChave + "</chNFe></consChNFe>"},
        {"", "", "", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"", "", "2147483647", "<distNSU><ultNSU>000002147483647</ultNSU></distNSU>"},
        {"", "", "2147483648", "<distNSU><ultNSU>000002147483648</ultNSU></distNSU>"},
        {"", "", "999999999999999", "<distNSU><ultNSU>999999999999999</ultNSU></distNSU>"},
        {"", "", "000000000000000000042", "<distNSU><ultNSU>000000000000042</ultNSU></distNSU>"},
        {"", "", " 42 ", "<distNSU><ultNSU>000000000000042</ultNSU></distNSU>"},
        {"", "", "1000000000000000", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"", "", "12a", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"", "", "-5", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"3000000000", "", "", "<consNSU><NSU>000003000000000</NSU></consNSU>"},
    };
    for (const Caso& c : casos) {
        TDistDFeInt req = Requisicao();
        req.NSU = c.nsu;
        req.Chave = c.chave;
        req.ultNSU = c.ultNSU;
        EXPECT_TRUE(req.GerarXML());
        EXPECT_EQ(Seletor(req.Gerador.ArquivoFormatoXML), c.seletor) << c.nsu << "|" << c.ultNSU;
    }
}

TEST(DistDFeInt, APersonsDocumentAndNoStateCodeWhenTheKindDoesNotWriteIt) {
    // The final false leaves cUFAutor out. The punctuation is removed from the document, and its
    // 11 digits select the CPF element; tpAmb is not set here and is written as 1.
    TDistDFeInt req("1.01", kNamespace, "", "consChNFe", "chNFe", false);
    req.CNPJCPF = "123.456.789-09";
    ASSERT_TRUE(req.GerarXML());
    EXPECT_EQ(req.Gerador.ArquivoFormatoXML,
              "<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>1</tpAmb>"
              "<CPF>12345678909</CPF><distNSU><ultNSU>000000000000000</ultNSU></distNSU></distDFeInt>");
}

TEST(DistDFeInt, AShortOrWrongKeyIsReportedAsAlertsAndTheRequestStartsAfresh) {
    TDistDFeInt req = Requisicao();
    // With 43 digits the key raises two alerts, the second of them for an invalid key.
    req.Chave = kChave.substr(0, 43);
    EXPECT_FALSE(req.GerarXML());
    ASSERT_EQ(req.Gerador.ListaDeAlertas.size(), 2u);
    EXPECT_NE(req.Gerador.ListaDeAlertas[1].find("ID:A12/chNFe(Chave do DFe) - Chave do DFe inválida."),
              std::string::npos)
        << req.Gerador.ListaDeAlertas[1];

    std::string digitoErrado = kChave;
    // The length is right again and only the check digit is wrong, so one alert is expected. Had
    // the earlier two been kept, there would be three.
    digitoErrado.back() = '1';
    req.Chave = digitoErrado;
    EXPECT_FALSE(req.GerarXML());
    ASSERT_EQ(req.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(req.Gerador.ArquivoFormatoXML.find("<nfeDadosMsg>"), 0u);
    EXPECT_EQ(req.Gerador.ArquivoFormatoXML.find("<nfeDadosMsg>", 1), std::string::npos);

    req.Chave = kChave;
    EXPECT_TRUE(req.GerarXML());
}

TEST(DistDFeInt, TheFileNameIsTheClocksTime) {
    test::FixedClock relogio(platform::EncodeDateTime(2024, 3, 5, 7, 8, 9, 0));
    EXPECT_EQ(Requisicao().ObterNomeArquivo(), "20240305070809-con-dist-dfe.xml");
}
