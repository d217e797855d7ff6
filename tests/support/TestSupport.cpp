/*
 * Gives the test binaries paths into the project, whole-file reads, scratch folders, shell
 * commands and free ports. The paths start from folders set by build macros, with SchemaPath going
 * through ResourcePath, and no function keeps state between calls. ReadFile and UnusedLocalPort
 * report failure by throwing, whereas RunCommand reports it in the exitCode it returns.
 */
#include "tests/support/TestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quorlen::test {

std::filesystem::path FixturePath(const std::string& relative) {
    return std::filesystem::path(QUORLEN_FIXTURES) / relative;
}

std::filesystem::path ResourcePath(const std::string& relative) {
    return std::filesystem::path(QUORLEN_RESOURCES) / relative;
}

std::filesystem::path SchemaPath(const std::string& relative) { return ResourcePath("schemas") / relative; }

std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(QUORLEN_SOURCE) / relative;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

int CountOf(std::string_view text, std::string_view part) {
    int n = 0;
    // Resuming after the whole match keeps matches from overlapping: "aa" in "aaaa" counts 2, at 0
    // and 2.
    for (size_t p = text.find(part); p != std::string_view::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::random_device rd;
    for (;;) {
        auto dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()));
        // create_directory returns false when the name is already taken, so another number is
        // drawn; other errors throw.
        if (std::filesystem::create_directory(dir)) return dir;
    }
}

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* process = popen((command + " 2>&1").c_str(), "r");
    if (process == nullptr) return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, process)) > 0) result.output.append(buffer, n);
    const int status = pclose(process);
    // The -1 stands for a shell that did not exit by itself, as when a signal ended it.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

int UnusedLocalPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket for a free port");
    sockaddr_in address{};
    // The port stays 0 from the zeroed struct, which asks the system to choose; getsockname then
    // reads the choice back.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    // Closed before the check so that the throw leaks no descriptor.
    close(fd);
    if (!bound) throw std::runtime_error("no free port on 127.0.0.1");
    return ntohs(address.sin_port);
}

}  // namespace quorlen::test
