// The result of a reply as the receipt readers take it.
#include "fiscal/nfe_component/webservices/RetornoSoap.h"

#include <gtest/gtest.h>

namespace quorlen::test {
namespace {

TEST(RetornoSoap, AnEscapedResultIsDecodedAndWindows1252BecomesUtf8) {
    EXPECT_EQ(nfecomp::DecodificarRetornoWS("&lt;xMotivo&gt;Rejei\xE7\xE3o&lt;/xMotivo&gt;"),
              "<xMotivo>Rejei\xC3\xA7\xC3\xA3o</xMotivo>");
}

}  // namespace
}  // namespace quorlen::test
