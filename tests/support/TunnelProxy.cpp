#include "tests/support/TunnelProxy.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string_view>

namespace quorlen::test {
namespace {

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

}  // namespace

TunnelProxy::TunnelProxy(int targetPort) : targetPort_(targetPort), listener_([this](int socket) { Serve(socket); }) {}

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
