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

}  // namespace

NssTestDatabase::NssTestDatabase(std::string password)
    : home_(MakeTempDir("quorlen-home")), password_(std::move(password)), guard_(home_) {
    std::filesystem::create_directories(Folder());
    // The passwords go through files, as the tools read them without a terminal.
    const auto passwordFile = home_ / "senha-banco";
    std::ofstream(passwordFile) << password_ << "\n";
    Run("certutil -N -d 'sql:" + Folder().string() + "' " +
        (password_.empty() ? std::string("--empty-password") : "-f '" + passwordFile.string() + "'"));
    std::filesystem::remove(passwordFile);
}

NssTestDatabase::~NssTestDatabase() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

void NssTestDatabase::Import(const TestCertificate& certificate, PfxForm form) {
    const std::string pfxPassword = "senha-do-pfx";
    const auto pfx = home_ / "certificado.pfx";
    const auto pfxPasswordFile = home_ / "senha-pfx";
    const auto passwordFile = home_ / "senha-banco";
    std::ofstream(pfx, std::ios::binary) << MakePfx(certificate, pfxPassword, form);
    std::ofstream(pfxPasswordFile) << pfxPassword << "\n";
    std::ofstream(passwordFile) << password_ << "\n";
    Run("pk12util -i '" + pfx.string() + "' -d 'sql:" + Folder().string() + "' -w '" + pfxPasswordFile.string() +
        "' -k '" + passwordFile.string() + "'");
    std::filesystem::remove(pfx);
    std::filesystem::remove(pfxPasswordFile);
    std::filesystem::remove(passwordFile);
}

void NssTestDatabase::AddAuthority(const TestCertificate& certificate) {
    const auto pem = home_ / "autoridade.pem";
    std::ofstream(pem) << certificate.certificatePem;
    Run("certutil -A -d 'sql:" + Folder().string() + "' -n autoridade -t C,, -i '" + pem.string() + "'");
    std::filesystem::remove(pem);
}

}  // namespace quorlen::test
