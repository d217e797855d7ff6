#pragma once
// A scratch user's NSS certificate database, made with certutil and pk12util
// as a user makes theirs, in a home folder of its own: HOME points there while
// the object lives, so the system store finds it where it finds a user's. The
// home's name has an apostrophe, blanks and accents, as people's homes do.
// Each object has its own folder, so tests stay apart under ctest -j. The
// store opens one database per process and moves to another on its own once
// no certificate of the first is loaded.
//
// Usage:
//   test::NssTestDatabase banco;                          // no password
//   banco.Import(test::TestCertificates().a1, test::PfxForm::Legacy);
//   test::NssTestDatabase protegido("senha-do-banco");    // asks for it
#include <filesystem>
#include <string>

#include "tests/support/ProcessGuards.h"
#include "tests/support/TestCertificates.h"

namespace quorlen::test {

class NssTestDatabase {
public:
    // Raises std::runtime_error when certutil fails.
    explicit NssTestDatabase(std::string password = "");
    ~NssTestDatabase();
    NssTestDatabase(const NssTestDatabase&) = delete;
    NssTestDatabase& operator=(const NssTestDatabase&) = delete;

    // Imports the certificate with its key through a PFX of the given form.
    void Import(const TestCertificate& certificate, PfxForm form);
    // Adds a certificate without a key, as a CA the browser trusts.
    void AddAuthority(const TestCertificate& certificate);

    const std::filesystem::path& Home() const { return home_; }
    std::filesystem::path Folder() const { return home_ / ".pki" / "nssdb"; }
    const std::string& Password() const { return password_; }

private:
    // Beside the home, so that no file of the tools lands in it.
    std::filesystem::path WritePasswordFile(const std::string& name, const std::string& password) const;

    std::filesystem::path root_;  // the scratch folder, removed at the end
    std::filesystem::path home_;
    std::string password_;
    HomeFolderGuard guard_;
};

}  // namespace quorlen::test
