// The text decoders: whatever the bytes, every decoded text is valid UTF-8,
// Windows-1252 bytes survive their round trip, and the XML text decoder keeps
// valid text valid. The text search answers as the string's own.
#include <algorithm>
#include <string>
#include <string_view>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fuzz/Alvo.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

using quorlen::fuzz::Conferir;
namespace platform = quorlen::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view bytes = quorlen::fuzz::Texto(dados, tamanho);

    const std::string arquivo = quorlen::common::DecodificarTextoArquivo(bytes);
    Conferir(platform::IsValidUtf8(arquivo), "a decoded file is valid UTF-8");
    Conferir(platform::IsValidUtf8(platform::WithCrLfLines(arquivo)), "its lines are valid UTF-8");
    if (const auto marcado = platform::DecodeByteOrderMark(bytes))
        Conferir(platform::IsValidUtf8(*marcado), "text after a byte-order mark is valid UTF-8");
    for (const bool bigEndian : {false, true})
        Conferir(platform::IsValidUtf8(platform::Utf16ToUtf8(bytes, bigEndian)), "decoded UTF-16 is valid UTF-8");

    const std::string windows1252 = platform::Windows1252ToUtf8(bytes);
    Conferir(platform::IsValidUtf8(windows1252), "decoded Windows-1252 is valid UTF-8");
    Conferir(platform::Utf8ToWindows1252(windows1252) == bytes, "Windows-1252 bytes survive a round trip");
    Conferir(platform::IsValidUtf8(platform::CodePointsToUtf8(platform::Utf8ToCodePoints(bytes))),
             "code points read from any bytes give valid UTF-8");

    // The first byte tells how long the searched piece is; it follows, and
    // the rest is searched from every place.
    if (!bytes.empty()) {
        const size_t tamanhoPeca = std::min<size_t>(static_cast<unsigned char>(bytes[0]) % 24, bytes.size() - 1);
        const std::string_view peca = bytes.substr(1, tamanhoPeca);
        const std::string_view texto = bytes.substr(1 + tamanhoPeca);
        for (size_t de = 0; de <= texto.size() + 1; de += 1 + texto.size() / 16)
            Conferir(platform::FindText(texto, peca, de) == texto.find(peca, de),
                     "the text search finds what the string's own finds");
    }

    if (platform::IsValidUtf8(bytes))
        Conferir(platform::IsValidUtf8(quorlen::common::DecodificarTextoXml(bytes)),
                 "element text of valid UTF-8 decodes to valid UTF-8");
    return 0;
}
