#pragma once
// Helpers shared by the test binaries.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlen::test {

// Folder of the hand-made fixtures (tests/fixtures).
std::filesystem::path FixturePath(const std::string& relative);
// The project's resources folder (resources/).
std::filesystem::path ResourcePath(const std::string& relative);
// The project's copy of the official schema packages (resources/schemas).
std::filesystem::path SchemaPath(const std::string& relative);
// A file or folder of the project itself (scripts, resources).
std::filesystem::path SourcePath(const std::string& relative);
std::string ReadFile(const std::filesystem::path& path);
// How many times part stands in text, the occurrences apart.
int CountOf(std::string_view text, std::string_view part);
// A fresh empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempDir(const std::string& prefix);

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};
// A TCP port of 127.0.0.1 on which nothing listens: one the system has just
// handed out and taken back, as a stopped server leaves its port.
int UnusedLocalPort();

// Runs a shell command of the test (openssl, xmlsec1, softhsm2-util...).
CommandResult RunCommand(const std::string& command);

}  // namespace quorlen::test
