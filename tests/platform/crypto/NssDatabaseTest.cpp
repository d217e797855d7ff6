/*
 * Exercises the listing of certificates and the loading of a key against NSS databases in folders
 * of its own: a home that has none, then two databases taken in turn by one process. What a
 * listing returns is handed back to LoadNssCredential, and the credential that comes out is what
 * keeps its database from giving way to another, so the order of listing, loading and releasing is
 * itself under test.
 */
#include "platform/crypto/NssDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Exception.h"
#include "tests/support/NssTestDatabase.h"
#include "tests/support/TestSupport.h"

namespace quorlen::platform::crypto {
namespace {

namespace fs = std::filesystem;

TEST(NssDatabase, AHomeWithoutADatabaseListsNothingAndGetsNone) {
    const fs::path casa = test::MakeTempDir("quorlen-home");
    const test::HomeFolderGuard home(casa);
    EXPECT_EQ(UserNssDatabaseFolder(), casa / ".pki" / "nssdb");
    EXPECT_TRUE(ListNssCertificates(UserNssDatabaseFolder()).empty());
    // Looking for certificates must leave the home as it was, so the listing may not create the
    // folder it failed to find.
    EXPECT_FALSE(fs::exists(casa / ".pki"));
    fs::remove_all(casa);
}

// The software token starts once per process: a second database opens only
// when no key of the first is held, and the first opens again after it.
TEST(NssDatabase, AnotherDatabaseOpensOnlyOnceNoKeyOfTheOpenOneIsHeld) {
    const test::TestCertificate& a1 = test::TestCertificates().a1;
    const test::TestCertificate outro =
        test::MakeA1({.commonName = "OUTRA LOJA LTDA:11444777000161", .serialHex = "6B03"});
    test::NssTestDatabase primeiro;
    primeiro.Import(a1, test::PfxForm::Modern);
    const fs::path pastaPrimeiro = primeiro.Folder();
    test::NssTestDatabase segundo;
    segundo.Import(outro, test::PfxForm::Modern);

    const std::vector<TokenCertificate> listados = ListNssCertificates(pastaPrimeiro);
    ASSERT_EQ(listados.size(), 1u);
    EXPECT_EQ(listados[0].der, a1.der);
    EXPECT_TRUE(listados[0].hasKey);
    EXPECT_FALSE(listados[0].loginRequired);
    auto chave = LoadNssCredential(pastaPrimeiro, listados[0], "");
    EXPECT_NE(chave->Key(), nullptr);
    EXPECT_FALSE(chave->KeyOnToken());

    try {
        ListNssCertificates(segundo.Folder());
        ADD_FAILURE() << "a second database opened while a key of the first was held";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("está em uso por um certificado carregado"), std::string::npos)
            << e.what();
    }
    // The listing kept in listados is still alive here; only the loaded credential had to go for
    // the other database to open.
    chave.reset();
    const std::vector<TokenCertificate> doSegundo = ListNssCertificates(segundo.Folder());
    ASSERT_EQ(doSegundo.size(), 1u);
    EXPECT_EQ(doSegundo[0].der, outro.der);
    EXPECT_EQ(ListNssCertificates(pastaPrimeiro).size(), 1u);
}

}  // namespace
}  // namespace quorlen::platform::crypto
