// The store's round trip: a file's bytes kept as the attaches keep them, then
// read back. Each input goes in four forms: as it is, behind a UTF-8 mark,
// and declaring ISO-8859-1 and Windows-1252. What the store keeps behind the
// mark (a marked file, a UTF-16 one) and a file declaring a single-byte
// encoding without a character the store's escapes take read back as the
// file's document wherever the reader reads the file: the text the reader
// decodes, every line ended CR LF as the store ends it.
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

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// A single-byte document holding one of these reads back with a quote in its
// place, as the store's escapes have always done.
bool TemCaractereDeEscape(std::string_view documento) {
    for (const std::string_view escape : {"¢", "¥", "¨", "½", "¾"})
        if (documento.find(escape) != std::string_view::npos) return true;
    return false;
}

bool ReleituraGarantida(std::string_view bytes, std::string_view documento) {
    if (bytes.starts_with(kMarcaUtf8) || platform::OpensAsUtf16Xml(bytes)) return true;
    return platform::DeclaresSingleByteEncoding(bytes) && !TemCaractereDeEscape(documento);
}

void IdaEVolta(const std::string& bytes) {
    const std::string lido = app::TrocarAspasXML(app::TextoArmazenado(bytes).ToUtf8(), app::kLerXML);
    Conferir(platform::IsValidUtf8(lido), "what the store keeps reads back as valid UTF-8");
    std::string documento;
    try {
        documento = platform::DecodeXml(bytes);
    } catch (const platform::Exception&) {
        return;
    }
    if (ReleituraGarantida(bytes, documento))
        Conferir(lido == platform::WithCrLfLines(documento), "the stored file reads back as its document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bytes(quorlen::fuzz::Texto(dados, tamanho));
    IdaEVolta(bytes);
    IdaEVolta(std::string(kMarcaUtf8) + bytes);
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "ISO-8859-1"));
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "windows-1252"));
    return 0;
}
