// The ICP-Brasil authorities built into the program, and the script that
// makes their bundle from ITI's publication.
#include "fiscal/nfe_component/ssl/AutoridadesConfiaveis.h"

#include <gtest/gtest.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/Base64.h"
#include "platform/Exception.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/Digest.h"
#include "tests/support/TestSupport.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;
using platform::crypto::CertificateBundle;

// SHA-256 over the certificate's DER bytes, in uppercase hex because the index writes its
// fingerprints that way and they are compared as plain text.
std::string Fingerprint(X509* certificate) {
    return platform::HexUpper(platform::crypto::Digest(platform::crypto::DigestAlgorithm::Sha256,
                                                       platform::crypto::CertificateDer(certificate)));
}

// Standard error is merged into the output so that the refusal messages can be searched. It also
// means a successful run must print nothing but the bundle, because the output is compared with it
// byte for byte.
test::CommandResult Gerar(const fs::path& pasta) {
    return test::RunCommand("'" + test::SourcePath("scripts/make-icp-brasil-bundle").string() + "' '" + pasta.string() +
                            "' 2>&1");
}

// The fingerprints (first field) of index.csv's rows after its header.
std::set<std::string> DigitaisDoIndice(const fs::path& arquivo) {
    std::set<std::string> digitais;
    const std::string texto = test::ReadFile(arquivo);
    const auto linhas = platform::SplitLines(texto);
    // Starts at 1 to pass over the header row. Blank lines are skipped, since they would put an
    // empty fingerprint in the set.
    for (size_t i = 1; i < linhas.size(); ++i)
        if (!linhas[i].empty()) digitais.insert(std::string(linhas[i].substr(0, linhas[i].find(';'))));
    return digitais;
}

TEST(AutoridadesConfiaveis, TheBuiltInBundleHoldsEveryPublishedAuthorityAndTheCurrentRootsByFingerprint) {
    // Roots v5, v6, v7, v10, v11 and v12 as ITI's index lists them.
    const std::set<std::string> raizes = {
        "CAA53FC6091C6951887C976E378F6EF89AA6377C55D97B6475422B71ED7E9B17",
        "3BDB9B509352F1D3D71C2BF64D9A38A4E6CEBDA27809D77F7AC476CBDE6E314A",
        "5657E70580EB678983F3ED7DFCE091D84CAE6549389A47FCCDA8D0E4DC2CF576",
        "6E0BFF069A26994C15DE2C4888CC54AF84882E5495B7FBF66BE9CCFFEC7489F6",
        "1406710058180FA4081AAB3F246F1702429C552A11FA3143B84C88CB3AB8E5E7",
        "D8478E37CE19C690CF657381E68FE600E4E1A042536830F06847E03E554C4B01",
    };
    // Self-issued by name: root v7 signs with an algorithm OpenSSL does not
    // know, so its signature cannot be checked here.
    std::set<std::string> noPrograma, autoEmitidos;
    for (const auto& certificado : AutoridadesICPBrasil()->Certificates()) {
        const std::string digital = Fingerprint(certificado.get());
        noPrograma.insert(digital);
        // X509_NAME_cmp returns 0 when the names are equal, so this collects the certificates
        // whose subject is also their issuer.
        if (X509_NAME_cmp(X509_get_subject_name(certificado.get()), X509_get_issuer_name(certificado.get())) == 0)
            autoEmitidos.insert(digital);
    }
    // Checks only that these roots are present; other self-issued certificates may be in the
    // bundle too.
    for (const std::string& raiz : raizes) EXPECT_TRUE(autoEmitidos.contains(raiz)) << raiz;

    const std::set<std::string> publicados = DigitaisDoIndice(test::ResourcePath("icp-brasil/index.csv"));
    EXPECT_EQ(publicados.size(), 331u);
    EXPECT_EQ(noPrograma, publicados);
    // A set hides repeats, so the equality above would still hold with a certificate bundled
    // twice. Counting the list itself rules that out. Both counts have to be changed when a new
    // publication is taken in.
    EXPECT_EQ(AutoridadesICPBrasil()->Certificates().size(), 331u);
}

TEST(AutoridadesConfiaveis, TheGeneratorGivesTheSameBytesTwiceAndTheProgramCarriesThem) {
    const test::CommandResult primeira = Gerar(test::ResourcePath("icp-brasil"));
    const test::CommandResult segunda = Gerar(test::ResourcePath("icp-brasil"));
    // Stops here if the script failed, as comparing its error text with the bundle would say
    // nothing useful.
    ASSERT_EQ(primeira.exitCode, 0) << primeira.output;
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole bundles.
    EXPECT_TRUE(primeira.output == segunda.output) << "two runs over one publication differ";
    EXPECT_TRUE(primeira.output == test::ReadFile(test::ResourcePath("ICPBrasil.pem")))
        << "the committed bundle is stale: scripts/make-icp-brasil-bundle > resources/ICPBrasil.pem";
    // The file in the source tree and the copy inside the program are checked separately, so a
    // program still carrying an older resource fails here.
    EXPECT_TRUE(platform::ReadResource("ICPBRASIL") == primeira.output);
}

TEST(AutoridadesConfiaveis, TheGeneratorRefusesAPublicationWhoseIndexAndCertificatesDisagree) {
    // Two published certificates and their index rows, spoilt one way each.
    const std::string pem = test::ReadFile(test::ResourcePath("icp-brasil/icp-brasil-cas.pem"));
    const std::string indice = test::ReadFile(test::ResourcePath("icp-brasil/index.csv"));
    const auto linhas = platform::SplitLines(indice);
    const std::string cabecalho(linhas[0]);
    const std::string fim = "-----END CERTIFICATE-----\n";
    const size_t primeiroFim = pem.find(fim) + fim.size();
    const std::string primeiro = pem.substr(0, primeiroFim);
    // The length runs from the end of the first certificate to the end of the second. If the first
    // ended at 2000 and the next 26-character end marker began at 3900, it would be 3900 + 26 -
    // 2000 = 1926.
    const std::string segundo = pem.substr(primeiroFim, pem.find(fim, primeiroFim) + fim.size() - primeiroFim);
    // The cases need these two rows to cover the two certificates, but not in any particular
    // order.
    const std::string linha1(linhas[1]), linha2(linhas[2]);
    struct Caso {
        const char* nome;
        std::string certificados;
        std::string indice;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a certificate missing from the index", primeiro + segundo, cabecalho + "\n" + linha1 + "\n",
         "is not in the index"},
        {"an index row without its certificate", primeiro, cabecalho + "\n" + linha1 + "\n" + linha2 + "\n",
         "which is missing"},
        {"a certificate published twice", primeiro + segundo + primeiro,
         cabecalho + "\n" + linha1 + "\n" + linha2 + "\n", "appears twice"},
        {"no certificate at all", "", cabecalho + "\n", "no certificate"},
    };
    const fs::path pasta = test::MakeTempDir("quorlen-icp");
    for (const auto& caso : casos) {
        // Truncating lets every case reuse the folder. Each stream is a temporary that closes at
        // the end of its statement, so the contents are on disk before the script runs.
        std::ofstream(pasta / "icp-brasil-cas.pem", std::ios::binary | std::ios::trunc) << caso.certificados;
        std::ofstream(pasta / "index.csv", std::ios::binary | std::ios::trunc) << caso.indice;
        const test::CommandResult resultado = Gerar(pasta);
        EXPECT_NE(resultado.exitCode, 0) << caso.nome;
        // A non-zero exit code could come from any failure, so the message must also show that the
        // script refused for this case's reason.
        EXPECT_NE(resultado.output.find(caso.mensagem), std::string::npos) << caso.nome << ": " << resultado.output;
    }
    // The two rows agree with the two certificates: the spoiling made each refusal.
    std::ofstream(pasta / "icp-brasil-cas.pem", std::ios::binary | std::ios::trunc) << primeiro + segundo;
    std::ofstream(pasta / "index.csv", std::ios::binary | std::ios::trunc)
        << cabecalho + "\n" + linha1 + "\n" + linha2 + "\n";
    EXPECT_EQ(Gerar(pasta).exitCode, 0);
    fs::remove_all(pasta);
}

TEST(AutoridadesConfiaveis, TheCaFileJoinsTheBuiltInAuthoritiesAndAnUnreadableOneIsRefused) {
    EXPECT_EQ(AutoridadesConfiaveis("").size(), 1u);
    const auto comArquivo = AutoridadesConfiaveis(test::ResourcePath("ICPBrasil.pem").string());
    ASSERT_EQ(comArquivo.size(), 2u);
    // The built-in authorities come first and are the same shared object, not a second parse of
    // the bundle.
    EXPECT_EQ(comArquivo[0], AutoridadesICPBrasil());
    EXPECT_THROW(AutoridadesConfiaveis("/nao/existe.pem"), platform::Exception);
    // Text with no certificate in it raises instead of giving an empty bundle. The next check has
    // proper markers, but its content decodes to three zero bytes, which is no certificate.
    EXPECT_THROW(CertificateBundle::FromPem("# só um comentário\n", "teste"), platform::Exception);
    EXPECT_THROW(CertificateBundle::FromPem("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n", "teste"),
                 platform::Exception);
}

}  // namespace
}  // namespace quorlen::nfecomp
