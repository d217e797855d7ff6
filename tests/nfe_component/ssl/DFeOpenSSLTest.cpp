/*
 * Checks the OpenSSL back end through the TDFeSSL facade, using certificates generated for the
 * tests: loading a PFX, reading the certificate's fields, digests, HMAC, signatures and the
 * company check. Most tests select cryOpenSSL and supply a PFX and password themselves, while
 * others start from ConfigurarA1. Asking for a certificate field loads the certificate on demand,
 * so an explicit CarregarCertificado appears only where the loading itself is tested. In CalcHash
 * and ValidarHash the last argument chooses between a plain digest and a signature, and the
 * signature needs the private key.
 */
#include "fiscal/nfe_component/ssl/DFeOpenSSL.h"

#include <gtest/gtest.h>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
using test::Mensagem;
using test::PfxForm;
using test::TestCertificates;

// Each cause of failure must be recognisable by its message, and a missing key also by its
// exception type, so that callers can react to it separately.
TEST(TDFeOpenSSL, LoadsModernAndLegacyPfxAndTellsWrongPasswordUnreadableFileAndMissingKeyApart) {
    const auto& a1 = TestCertificates().a1;
    struct Caso {
        const char* nome;
        std::string pfx;
        const char* senha;
        const char* mensagem;  // "" when it loads
        // Tells which of the two catch clauses below the case has to reach.
        bool semChave;
    };
    // The passwords of the third row differ in one letter, "abc" against "abd". In the last row
    // the extra false leaves the private key out of the PFX.
    const Caso casos[] = {
        {"modern", test::MakePfx(a1, "abc", PfxForm::Modern), "abc", "", false},
        {"legacy RC2", test::MakePfx(a1, "abc", PfxForm::Legacy), "abc", "", false},
        {"wrong password", test::MakePfx(a1, "abc", PfxForm::Legacy), "abd", "Senha do certificado incorreta", false},
        {"not a PFX", "isto nao e um pfx", "abc", "Arquivo PFX inválido ou ilegível", false},
        {"no key", test::MakePfx(a1, "abc", PfxForm::Modern, false), "abc", "não contém a chave privada", true},
    };
    for (const auto& caso : casos) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetDadosPFX(caso.pfx);
        ssl.SetSenha(caso.senha);
        if (std::string(caso.mensagem).empty()) {
            EXPECT_NO_THROW(ssl.CarregarCertificado()) << caso.nome;
            EXPECT_TRUE(ssl.CertificadoLido()) << caso.nome;
            continue;
        }
        // The clause for the missing key comes first because handlers are tried in order, and one
        // for a base class would take the derived exception before it.
        try {
            ssl.CarregarCertificado();
            // Reached only when the load did not throw, which is a failure for the rows that get
            // this far.
            ADD_FAILURE() << caso.nome << " loaded";
        } catch (const common::EDAZoDFeExceptionNoPrivateKey& e) {
            EXPECT_TRUE(caso.semChave) << caso.nome << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << e.what();
        } catch (const EDAZoDFeException& e) {
            EXPECT_FALSE(caso.semChave) << caso.nome << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << e.what();
        }
        // A failed load must not leave a half-read certificate that the facade reports as loaded.
        EXPECT_FALSE(ssl.CertificadoLido()) << caso.nome;
    }
}

TEST(TDFeOpenSSL, ReadsSerialNamesDatesAndKindOfTheLoadedCertificate) {
    const auto a1 = test::MakeA1({.serialHex = "0A1B2C", .validDays = 30});
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetDadosPFX(test::MakePfx(a1, "x", PfxForm::Modern));
    ssl.SetSenha("x");

    // Nothing was loaded explicitly: this first question makes the facade open the PFX.
    EXPECT_EQ(ssl.CertNumeroSerie(), "0A1B2C");
    // The common name holds the company and its CNPJ on either side of a colon; CertRazaoSocial
    // and CertCNPJ below return the two halves.
    EXPECT_EQ(ssl.CertSubjectName(), std::string("CN=EMPRESA TESTE LTDA:") + test::kCnpjA1 +
                                         ",OU=Certificado PJ A1,L=Sao Paulo,ST=SP,O=ICP-Brasil,C=BR");
    EXPECT_EQ(ssl.CertIssuerName(), "CN=AC Teste Quorlen RFB v5,OU=Quorlen Testes,O=ICP-Brasil,C=BR");
    // Taken from the issuer's common name without its ending " RFB v5".
    EXPECT_EQ(ssl.CertCertificadora(), "AC Teste Quorlen");
    EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA TESTE LTDA");
    EXPECT_EQ(ssl.CertCNPJ(), test::kCnpjA1);
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
    // Local time of this computer, 30 days from now, within the minute.
    EXPECT_NEAR(ssl.CertDataVenc(), platform::Now() + 30, 1.0 / 1440);
    // Dates are counted in days, so 1.0 / 1440 is one minute. The test certificate's validity
    // begins one day before now.
    EXPECT_NEAR(ssl.DadosCertificado().DataInicioValidade, platform::Now() - 1, 1.0 / 1440);
    EXPECT_EQ(platform::DecodeBase64(ssl.DadosCertificado().DERBase64), a1.der);
    EXPECT_EQ(ssl.DadosCertificado().ThumbPrint.size(), 40u);
}

TEST(TDFeOpenSSL, DigestsInEveryOutputFormAndRefusesTheOnesOpenSslNoLongerHas) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    // The digests of "abc", in upper case as the facade gives them.
    const std::pair<TSSLDgst, const char*> casos[] = {
        {TSSLDgst::dgstMD4, "A448017AAF21D8525FC10AE87AA6729D"},
        {TSSLDgst::dgstMD5, "900150983CD24FB0D6963F7D28E17F72"},
        {TSSLDgst::dgstRMD160, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
        {TSSLDgst::dgstSHA1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {TSSLDgst::dgstSHA256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    };
    for (const auto& [digest, hexa] : casos)
        EXPECT_EQ(ssl.CalcHash("abc", digest, TSSLHashOutput::outHexa, false), hexa);
    // The same SHA-1 as in the table, written in Base64: its first bytes A9 99 3E become "qZk+",
    // and the 20 bytes take 28 characters with the padding.
    EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA1, TSSLHashOutput::outBase64, false),
              "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    // A list of lines is hashed as one text with a line break after each line, the last one
    // included.
    EXPECT_EQ(ssl.CalcHash(std::vector<std::string>{"a", "b"}, TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, false),
              ssl.CalcHash("a\r\nb\r\n", TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, false));
    // Digests the back end lacks are refused by name instead of being replaced by another one.
    EXPECT_EQ(Mensagem([&] { ssl.CalcHash("abc", TSSLDgst::dgstMD2, TSSLHashOutput::outHexa, false); }),
              "\"dgstMD2\" não suportado em: TDFeOpenSSL");
    EXPECT_EQ(Mensagem([&] { ssl.CalcHash("abc", TSSLDgst::dgstSHA, TSSLHashOutput::outHexa, false); }),
              "\"dgstSHA\" não suportado em: TDFeOpenSSL");
    EXPECT_EQ(Mensagem([&] { ssl.CalcHash("", TSSLDgst::dgstSHA1, TSSLHashOutput::outHexa, false); }), "Stream vazio");
    EXPECT_EQ(Mensagem([&] {
                  // The cast selects the stream overload and hands it a null pointer, which has to
                  // give a different message from empty content.
                  ssl.CalcHash(static_cast<std::istream*>(nullptr), TSSLDgst::dgstSHA1, TSSLHashOutput::outHexa, false);
              }),
              "Stream inválido");
    // An empty expected hash is an error of the call, not merely a hash that does not match, so it
    // throws instead of returning false.
    EXPECT_EQ(Mensagem([&] { ssl.ValidarHash("abc", TSSLDgst::dgstSHA1, "", false); }), "Hash vazio");
}

TEST(TDFeOpenSSL, SignedHashesVerifyWithTheCertificateAndFailWhenAByteChanges) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    const std::string assinatura = ssl.CalcHash("conteudo", TSSLDgst::dgstSHA256, TSSLHashOutput::outBinary, true);
    // An RSA signature is as long as the key's modulus: 256 bytes for a key of 2048 bits.
    EXPECT_EQ(assinatura.size(), 256u);
    EXPECT_TRUE(ssl.ValidarHash("conteudo", TSSLDgst::dgstSHA256, assinatura, true));
    // Only the case of the first letter differs from the signed text.
    EXPECT_FALSE(ssl.ValidarHash("Conteudo", TSSLDgst::dgstSHA256, assinatura, true));
    const std::string digest = ssl.CalcHash("conteudo", TSSLDgst::dgstSHA1, TSSLHashOutput::outBinary, false);
    // With false as the last argument the value is compared with a plain digest, and no key takes
    // part.
    EXPECT_TRUE(ssl.ValidarHash("conteudo", TSSLDgst::dgstSHA1, digest, false));
    EXPECT_FALSE(ssl.ValidarHash("conteudo!", TSSLDgst::dgstSHA1, digest, false));
}

// RFC 4231, test cases 1, 2 and 6 (a 131-byte key, longer than either block).
TEST(TDFeSSL, CalcHmacMatchesTheRfc4231VectorsWithTheBlockOfEachDigest) {
    // HMAC works on blocks of 64 bytes for SHA-256 and 128 for SHA-512. Shorter keys are filled
    // with zeros and longer ones are hashed first, so a wrong block size gives a wrong result for
    // the keys of 20 and 4 bytes as well.
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    struct Caso {
        std::string chave;
        std::string dados;
        const char* sha256;
        const char* sha512;
    };
    const Caso casos[] = {
        {std::string(20, '\x0b'), "Hi There", "B0344C61D8DB38535CA8AFCEAF0BF12B881DC200C9833DA726E9376C2E32CFF7",
         "87AA7CDEA5EF619D4FF0B4241A1D6CB02379F4E2CE4EC2787AD0B30545E17CDEDAA833B7D6B8A702038B274EAEA3F4E4BE9D914EEB61F"
         "1702E696C203A126854"},
        {"Jefe", "what do ya want for nothing?", "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843",
         "164B7A7BFCF819E2E395FBE73B56E0A387BD64222E831FD610270CD7EA2505549758BF75C05A994A6D034F65F8F0E6FDCAEAB1A34D4A6"
         "B4B636E070A38BCE737"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60E431591EE0B67F0D8A26AACBF5B77F8E0BC6213728C5140546040F0EE37F54",
         "80B24263C7C1A3EBB71493C1DD7BE8B49B46D1F41B4AEEC1121B013783F8F3526B56D037E05F2598BD0FD2215D6A1E5295E64F73F63F0"
         "AEC8B915A985D786598"},
    };
    for (const auto& caso : casos) {
        // CalcHMAC returns raw bytes, so they are turned into upper-case hexadecimal to match the
        // table.
        EXPECT_EQ(platform::HexUpper(ssl.CalcHMAC(caso.dados, caso.chave, TSSLDgst::dgstSHA256)), caso.sha256);
        EXPECT_EQ(platform::HexUpper(ssl.CalcHMAC(caso.dados, caso.chave, TSSLDgst::dgstSHA512)), caso.sha512);
    }
}

TEST(TDFeOpenSSL, PublicCertificateLoadsFromBase64WithoutKey) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    // Empty text is answered with false, not with an exception.
    EXPECT_FALSE(ssl.CarregarCertificadoPublico(""));
    EXPECT_TRUE(ssl.CarregarCertificadoPublico(platform::EncodeBase64(TestCertificates().a1.der)));
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CertCNPJ(), test::kCnpjA1);
    // The same certificate counts as tpcA1 when it comes from a PFX; loaded alone, without its
    // key, its kind stays unknown.
    EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcDesconhecido);
    // The certificate is loaded, so what stops the signature is the absent private key, and the
    // message has to say so.
    EXPECT_NE(
        Mensagem([&] { ssl.CalcHash("x", TSSLDgst::dgstSHA1, TSSLHashOutput::outHexa, true); }).find("Chave privada"),
        std::string::npos);
}

// The root is the first eight digits of a CNPJ. 11.222.333/0002-62 passes because its root
// 11222333 is the certificate's, although the branch differs, while 12345678000195 has another
// root.
TEST(TDFeSSL, ValidarCnpjCertificadoComparesTheCompanyRootOnly) {
    TDFeSSL ssl;
    test::ConfigurarA1(ssl);
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("12345678909"));  // a CPF: no check
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(""));
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11.222.333/0002-62"));  // another branch
    EXPECT_EQ(Mensagem([&] { ssl.ValidarCNPJCertificado("12345678000195"); }),
              "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    // The root matches, but the number itself is invalid: the check digits for 112223330001 are
    // 81, not 99. That is reported as an error of the document before any comparison matters.
    EXPECT_EQ(Mensagem([&] { ssl.ValidarCNPJCertificado("11222333000199"); }).rfind("Erro CNPJ Documento: ", 0), 0u);
}

}  // namespace
}  // namespace quorlen::nfecomp
