#pragma once
// Variants of a signed coupon or cancellation, each changed only where its
// signature does not look, read as the signed document was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/Reencoded.h"

namespace quorlen::test {

struct TVariante {
    const char* nome;
    std::string xml;
};

// The signed text in every encoding the program reads besides UTF-8, each
// declaring its own: ISO-8859-1, Windows-1252, and UTF-16 of either byte
// order with its byte order mark and without, as a parser tells it by the
// declaration's first characters.
inline std::vector<TVariante> EmOutrasCodificacoes(const std::string& assinado) {
    const std::optional<std::string> latin1 = InLatin1(DeclaringEncoding(assinado, "ISO-8859-1"));
    EXPECT_TRUE(latin1);
    const std::string utf16 = DeclaringEncoding(assinado, "UTF-16");
    return {
        {"in ISO-8859-1", latin1.value_or("")},
        {"in Windows-1252", platform::Utf8ToWindows1252(DeclaringEncoding(assinado, "windows-1252"))},
        {"in UTF-16 little endian", InUtf16(utf16, false)},
        {"in UTF-16 big endian", InUtf16(utf16, true)},
        {"in UTF-16 little endian without a byte order mark", InUtf16(utf16, false).substr(2)},
        {"in UTF-16 big endian without a byte order mark", InUtf16(utf16, true).substr(2)},
    };
}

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
