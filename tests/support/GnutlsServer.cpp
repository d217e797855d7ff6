/*
 * Runs gnutls-serv as a child process for the life of one object. The constructor writes the
 * certificate, key and body into a temporary folder, spawns the program on a port found free, and
 * polls until a TCP connection succeeds. Stop ends the child and deletes the folder, both for the
 * destructor and for a start that failed. pid_ links these steps: it is above zero only while
 * there is a child still to be waited for.
 */
#include "tests/support/GnutlsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace quorlen::test {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nothing listens on now; the system picks it, as for the in-process servers.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Binding to port 0 makes the system choose one, and getsockname then reads the choice back
    // into the same address.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    const bool picked = bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0;
    close(probe);
    if (!picked) throw std::runtime_error("no free port for gnutls-serv");
    return ntohs(address.sin_port);
}

// Only the TCP connection is tried; the probe closes without a TLS handshake.
bool Accepts(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

// The temporary stream closes at the end of its statement, so the file is complete before the
// returned path goes into an argument.
std::filesystem::path WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

GnutlsServer::GnutlsServer(const Options& options) : folder_(MakeTempDir("gnutls-serv")), port_(FreePort()) {
    const TestCertificate& certificate =
        options.certificate != nullptr ? *options.certificate : TestCertificates().server;
    std::vector<std::string> arguments = {
        "gnutls-serv",
        "--http",
        "--quiet",
        "--disable-client-cert",
        "--port=" + std::to_string(port_),
        "--priority=" + options.priority,
        "--x509certfile=" + WriteFile(folder_ / "server.pem", certificate.certificatePem).string(),
        "--x509keyfile=" + WriteFile(folder_ / "server.key", certificate.keyPem).string(),
        "--httpdata=" + WriteFile(folder_ / "body", options.body).string(),
    };
    // posix_spawnp wants mutable pointers ended by a null one. They point into the strings of
    // `arguments`, which must not change or go before the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid_, "gnutls-serv", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // A destructor does not run for an object whose constructor throws, so the folder is
        // removed here.
        pid_ = -1;
        std::filesystem::remove_all(folder_);
        throw std::runtime_error("gnutls-serv not started (scripts/bootstrap installs gnutls-bin)");
    }

    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!Accepts(port_)) {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        // waitpid has already reaped the child, so its number may pass to another process; -1
        // keeps Stop from signalling it.
        if (ended) pid_ = -1;
        if (ended || Clock::now() > deadline) {
            Stop();
            throw std::runtime_error("gnutls-serv not listening on port " + std::to_string(port_));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

GnutlsServer::~GnutlsServer() { Stop(); }

std::string GnutlsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void GnutlsServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        // Zero means the child is still running. After five seconds SIGKILL, which cannot be
        // ignored, makes the blocking waitpid below sure to return.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
    }
    std::filesystem::remove_all(folder_);
}

}  // namespace quorlen::test
