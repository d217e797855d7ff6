#include "tests/support/TunnelProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace quorlen::test {
namespace {

bool WriteAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The request's head, up to its blank line; "" when the client leaves before
// its end.
std::string ReadHead(int socket) {
    std::string head;
    char byte = 0;
    // One byte at a time: what follows the head belongs to the tunnel.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (recv(socket, &byte, 1, 0) != 1) return {};
        head += byte;
    }
    return head;
}

int ConnectToLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    if (socket >= 0) close(socket);
    return -1;
}

// Copies each side to the other until either closes.
void Relay(int client, int server) {
    char chunk[16384];
    for (;;) {
        pollfd watched[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(watched, 2, -1) <= 0) return;
        for (int side = 0; side < 2; ++side) {
            if (watched[side].revents == 0) continue;
            const ssize_t n = recv(watched[side].fd, chunk, sizeof chunk, 0);
            if (n <= 0 || !WriteAll(watched[1 - side].fd, std::string_view(chunk, static_cast<size_t>(n)))) return;
        }
    }
}

}  // namespace

TunnelProxy::TunnelProxy(int targetPort)
    : targetPort_(targetPort), listener_([this](int socket) { Serve(socket); }) {}

std::vector<std::string> TunnelProxy::Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void TunnelProxy::Serve(int socket) {
    const std::string head = ReadHead(socket);
    if (!head.starts_with("CONNECT ")) {
        WriteAll(socket, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        targets_.push_back(head.substr(8, head.find(' ', 8) - 8));
    }
    const int server = ConnectToLoopback(targetPort_);
    if (server < 0) {
        WriteAll(socket, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (WriteAll(socket, "HTTP/1.1 200 Connection established\r\n\r\n")) Relay(socket, server);
    close(server);
}

}  // namespace quorlen::test
