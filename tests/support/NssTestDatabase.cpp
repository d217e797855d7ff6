/*
 * Drives the NSS command-line tools through the shell to build a database under a temporary home.
 * The constructor points HOME there and creates the database, and Import and AddAuthority then add
 * to it. Certificates and passwords reach the tools as short-lived files in the scratch root,
 * which each step removes once its command has succeeded.
 */
#include "tests/support/NssTestDatabase.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

void Run(const std::string& command) {
    const CommandResult result = RunCommand(command);
    if (result.exitCode != 0) throw std::runtime_error("nss database: " + command + ": " + result.output);
}

// One shell word, whatever the text holds.
std::string Quoted(const std::string& text) {
    // An apostrophe closes the quoted text, adds an escaped one and opens it again: d'água becomes
    // 'd'\''água'. The home's own name needs this in each command.
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

NssTestDatabase::NssTestDatabase(std::string password)
    : root_(MakeTempDir("quorlen-home")),
      // A home named as people name theirs: an apostrophe, blanks, accents.
      home_(root_ / "casa d'água nova"),
      password_(std::move(password)),
      guard_(home_) {
    std::filesystem::create_directories(Folder());
    // The passwords go through files, as the tools read them without a terminal.
    const auto passwordFile = WritePasswordFile("senha-banco", password_);
    Run("certutil -N -d " + Quoted("sql:" + Folder().string()) + " " +
        (password_.empty() ? std::string("--empty-password") : "-f " + Quoted(passwordFile.string())));
    std::filesystem::remove(passwordFile);
}

NssTestDatabase::~NssTestDatabase() {
    // The error code keeps a failed removal from throwing out of the destructor. HOME is put back
    // after this, when guard_ is destroyed.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path NssTestDatabase::WritePasswordFile(const std::string& name, const std::string& password) const {
    const auto file = root_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a tool reads it.
    std::ofstream(file) << password << "\n";
    return file;
}

void NssTestDatabase::Import(const TestCertificate& certificate, PfxForm form) {
    const std::string pfxPassword = "senha-do-pfx";
    const auto pfx = root_ / "certificado.pfx";
    std::ofstream(pfx, std::ios::binary) << MakePfx(certificate, pfxPassword, form);
    const auto pfxPasswordFile = WritePasswordFile("senha-pfx", pfxPassword);
    // Written even for an empty password; the file then holds just a line break.
    const auto passwordFile = WritePasswordFile("senha-banco", password_);
    Run("pk12util -i " + Quoted(pfx.string()) + " -d " + Quoted("sql:" + Folder().string()) + " -w " +
        Quoted(pfxPasswordFile.string()) + " -k " + Quoted(passwordFile.string()));
    std::filesystem::remove(pfx);
    std::filesystem::remove(pfxPasswordFile);
    std::filesystem::remove(passwordFile);
}

void NssTestDatabase::AddAuthority(const TestCertificate& certificate) {
    const auto pem = root_ / "autoridade.pem";
    std::ofstream(pem) << certificate.certificatePem;
    // "C" in the first trust field marks a CA trusted to issue TLS server certificates; the e-mail
    // and code-signing fields stay empty.
    Run("certutil -A -d " + Quoted("sql:" + Folder().string()) + " -n autoridade -t C,, -i " + Quoted(pem.string()));
    std::filesystem::remove(pem);
}

}  // namespace quorlen::test
