#pragma once
// A real PKCS#11 token for the A3 tests: a SoftHSM2 token in a temporary
// folder (SOFTHSM2_CONF points the process there before any PKCS#11 module
// starts), reached like any token through the system's p11-kit proxy. It is
// made once per test binary and holds an A1-like certificate with its key,
// whose serial has its high bit set (tools that print the DER integer show a
// leading "00"), and the test CA's certificate without a key.
//
// Usage:
//   const test::TestToken& token = test::SharedTestToken();
//   ssl.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
//   ssl.SetNumeroSerie(token.certificate.serialHex);
//   ssl.SetSenha(token.pin);
#include <string>

#include "tests/support/TestCertificates.h"

namespace quorlen::test {

struct TestToken {
    std::string label = "Quorlen A3";
    std::string pin = "24681357";
    TestCertificate certificate;  // with its key on the token
};

// Raises std::runtime_error when softhsm2-util or the proxy fails.
const TestToken& SharedTestToken();

}  // namespace quorlen::test
