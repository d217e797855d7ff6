#pragma once
// An HTTP proxy inside the test process, on 127.0.0.1 and a port the system
// picks, that answers every CONNECT by tunnelling to one port of 127.0.0.1,
// whatever host the client asked for. A client told to use it reaches a
// server of the test under a real host name (an authority's, say), with no
// name lookup and nothing changed on the machine; the server's certificate
// names that host. Every CONNECT target is recorded.
//
// Usage:
//   test::LoopbackHttpsServer server({}, {.certificate = &certificateOfTheHost});
//   test::TunnelProxy proxy(server.Port());
//   ssl.SetProxyHost("127.0.0.1");
//   ssl.SetProxyPort(std::to_string(proxy.Port()));
//   ssl.HTTPGet("https://nfe.fazenda.sp.gov.br/ws");  // reaches server
//   proxy.Targets();                                  // {"nfe.fazenda.sp.gov.br:443"}
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackListener.h"

namespace quorlen::test {

class TunnelProxy {
public:
    explicit TunnelProxy(int targetPort);
    ~TunnelProxy() { listener_.Stop(); }
    TunnelProxy(const TunnelProxy&) = delete;
    TunnelProxy& operator=(const TunnelProxy&) = delete;

    int Port() const { return listener_.Port(); }
    // The "host:port" of each CONNECT, in the order they came.
    std::vector<std::string> Targets() const;

private:
    void Serve(int socket);

    int targetPort_;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    // Last, so that it is made when the rest is ready.
    LoopbackListener listener_;
};

}  // namespace quorlen::test
