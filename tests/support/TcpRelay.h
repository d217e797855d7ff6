#pragma once
// A TCP relay inside the test process, on 127.0.0.1 and a port the system
// picks, that joins every connection to one port of 127.0.0.1 until it is
// cut: a client's network that goes away, what was on its way lost.
//
// Usage:
//   test::TcpRelay relay(serverPort);
//   client.Connect("127.0.0.1", relay.Port());
//   relay.Cut();  // the client's next read finds the connection gone
#include "tests/support/LoopbackListener.h"

namespace quorlen::test {

class TcpRelay {
public:
    explicit TcpRelay(int targetPort);
    ~TcpRelay() { listener_.Stop(); }
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    int Port() const { return listener_.Port(); }
    // Every connection ends at once, both ways; no new one is taken.
    void Cut() { listener_.Stop(); }

private:
    int targetPort_;
    // Last, so that it is made when the rest is ready.
    LoopbackListener listener_;
};

}  // namespace quorlen::test
