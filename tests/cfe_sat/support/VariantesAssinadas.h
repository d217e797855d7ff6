#pragma once
// Variants of a signed coupon or cancellation, each changed only where its
// signature does not look, read as the signed document was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::test {

struct TVariante {
    const char* nome;
    std::string xml;
};

// Each variant passes xmlsec1 first, else it would prove nothing, and then
// reads as the signed document did, keeping UTF-8 text as XMLOriginal
// whatever the encoding it came in.
template <typename Documento, typename Conferir>
void LidasComoAAssinada(const std::vector<TVariante>& casos, const Documento& assinada, Conferir conferir) {
    for (const TVariante& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const CommandResult xmlsec = XmlsecVerifica(caso.xml, "infCFe");
        ASSERT_EQ(xmlsec.exitCode, 0) << xmlsec.output;
        Documento lida;
        lida.SetXMLString(caso.xml);
        conferir(assinada, lida);
        EXPECT_TRUE(platform::IsValidUtf8(lida.XMLOriginal()));
    }
}

}  // namespace quorlen::test
