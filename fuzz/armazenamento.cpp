// The store's round trip: a file's bytes kept as the attaches keep them, then
// read back. Each input goes in four forms: as it is, behind a UTF-8 mark,
// and declaring ISO-8859-1 and Windows-1252. Every form the reader reads
// reads back as the file's document: the text the reader decodes, every line
// ended CR LF as the store ends it.
#include <string>
#include <string_view>

#include "app/loja/TorLibXE_Fiscal.h"
#include "fuzz/Alvo.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"
#include "tests/support/Reencoded.h"

namespace {

using quorlen::fuzz::Conferir;
namespace app = quorlen::app;
namespace platform = quorlen::platform;

void IdaEVolta(const std::string& bytes) {
    const std::string lido = app::TrocarAspasXML(app::TextoArmazenado(bytes).ToUtf8(), app::kLerXML);
    Conferir(platform::IsValidUtf8(lido), "what the store keeps reads back as valid UTF-8");
    std::string documento;
    try {
        documento = platform::DecodeXml(bytes);
    } catch (const platform::Exception&) {
        return;
    }
    Conferir(lido == platform::WithCrLfLines(documento), "the stored file reads back as its document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bytes(quorlen::fuzz::Texto(dados, tamanho));
    IdaEVolta(bytes);
    IdaEVolta("\xEF\xBB\xBF" + bytes);
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "ISO-8859-1"));
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "windows-1252"));
    return 0;
}
