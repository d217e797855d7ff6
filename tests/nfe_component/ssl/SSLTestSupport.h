#pragma once
// Helpers of the facade's tests: a facade set up with the test A1, and the
// independent signature and check of a text by xmlsec1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fiscal/common/xml/XmlTextoAssinatura.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

// The message of what acao raises; "(nada lançado)" when it raises nothing.
inline std::string Mensagem(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nada lançado)";
}

inline constexpr const char* kSenhaA1 = "senha-do-a1";

// The test A1 as a PFX of the given form, with OpenSSL, libcurl and libxml2
// back ends, trusting the test CA.
inline void ConfigurarA1(nfecomp::TDFeSSL& ssl, PfxForm forma = PfxForm::Modern,
                         nfecomp::TSSLCryptLib cripto = nfecomp::TSSLCryptLib::cryOpenSSL) {
    ssl.SetSSLCryptLib(cripto);
    ssl.SetSSLHttpLib(nfecomp::TSSLHttpLib::httpOpenSSL);
    ssl.SetSSLXmlSignLib(nfecomp::TSSLXmlSignLib::xsLibXml2);
    ssl.SetDadosPFX(MakePfx(TestCertificates().a1, kSenhaA1, forma));
    ssl.SetSenha(kSenhaA1);
    ssl.SetArquivoCA(TestCertificates().caFile.string());
    // Loaded machines make slow handshakes; the time-out tests set their own.
    ssl.SetTimeOut(30000);
}

// A root and an intermediate of the tests' own, valid from sixty days back,
// made once per test binary, and PEM files of them to trust.
struct CadeiaDeTeste {
    TestCertificate raiz = MakeCa({.commonName = "AC Raiz Cadeia Teste", .serialHex = "C1", .validFromDays = -60});
    TestCertificate intermediaria = MakeCa({.commonName = "AC Intermediaria Cadeia Teste",
                                            .serialHex = "C2",
                                            .validFromDays = -60,
                                            .issuer = &raiz,
                                            .key = "intermediate"});
    std::string arquivoRaiz = WriteTestFile("cadeia-raiz.pem", raiz.certificatePem).string();
    std::string arquivoIntermediaria = WriteTestFile("cadeia-intermediaria.pem", intermediaria.certificatePem).string();
    std::string arquivoRaizEIntermediaria =
        WriteTestFile("cadeia-completa.pem", raiz.certificatePem + intermediaria.certificatePem).string();
};

inline const CadeiaDeTeste& Cadeia() {
    static const CadeiaDeTeste cadeia;
    return cadeia;
}

// xmlsec1's verdict on a signed text whose signed element is idElement,
// trusting only the test CA: exit code 0 when the signature holds.
inline CommandResult XmlsecVerifica(const std::string& xml, const std::string& idElement) {
    const auto arquivo = TestCertificates().folder / ("verificar-" + idElement + ".xml");
    std::ofstream(arquivo, std::ios::binary) << xml;
    CommandResult resultado = RunCommand("xmlsec1 --verify --id-attr:Id " + idElement + " --trusted-pem '" +
                                         TestCertificates().caFile.string() + "' '" + arquivo.string() + "'");
    std::filesystem::remove(arquivo);
    return resultado;
}

// The text signed by xmlsec1 with the test A1, as another signer signs it:
// its Signature, if any, taken out and an empty one put in as the last child
// of the last `raiz`, with its reference naming `id`, which xmlsec1 resolves
// among the attributes named Id of the idElement elements as it registers
// them. "" when xmlsec1 fails (a failure of the test, with its output).
inline std::string XmlsecAssina(const std::string& xml, const std::string& raiz, const std::string& idElement,
                                const std::string& id, common::TSSLDgst digest = common::TSSLDgst::dgstSHA1) {
    std::string modelo = xml;
    if (const size_t inicio = modelo.find("<Signature"); inicio != std::string::npos)
        modelo.erase(inicio, modelo.find("</Signature>", inicio) + std::string("</Signature>").size() - inicio);
    modelo.insert(modelo.rfind("</" + raiz + ">"), common::ModeloElementoAssinatura(id, true, "", digest, ""));
    const TestCertificate& a1 = TestCertificates().a1;
    const std::filesystem::path pasta = TestCertificates().folder;
    const std::filesystem::path entrada = pasta / ("xmlsec-modelo-" + idElement + ".xml");
    const std::filesystem::path saida = pasta / ("xmlsec-assinado-" + idElement + ".xml");
    const std::filesystem::path chave = pasta / "xmlsec-chave.pem";
    const std::filesystem::path certificado = pasta / "xmlsec-certificado.pem";
    std::ofstream(entrada, std::ios::binary) << modelo;
    std::ofstream(chave) << a1.keyPem;
    std::ofstream(certificado) << a1.certificatePem;
    const CommandResult assinado =
        RunCommand("xmlsec1 --sign --id-attr:Id " + idElement + " --privkey-pem '" + chave.string() + "," +
                   certificado.string() + "' --output '" + saida.string() + "' '" + entrada.string() + "'");
    EXPECT_EQ(assinado.exitCode, 0) << assinado.output;
    std::string resultado = assinado.exitCode == 0 ? ReadFile(saida) : std::string();
    for (const std::filesystem::path& arquivo : {entrada, saida, chave, certificado}) std::filesystem::remove(arquivo);
    return resultado;
}

}  // namespace quorlen::test
