/*
 * Joins each client the listener hands over to the target port, and closes the server side once
 * Relay returns.
 */
#include "tests/support/TcpRelay.h"

#include <unistd.h>

namespace quorlen::test {

TcpRelay::TcpRelay(int targetPort)
    : targetPort_(targetPort), listener_([this](int client) {
          const int server = ConnectToLoopback(targetPort_);
          if (server < 0) return;
          Relay(client, server);
          close(server);
      }) {}

}  // namespace quorlen::test
