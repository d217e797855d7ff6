// The store's round trip: a file's bytes kept as the attaches keep them, then
// read back. Each input goes in six forms: as it is, behind a UTF-8 mark,
// declaring ISO-8859-1 and Windows-1252, and in UTF-16 of either byte order.
// Every form the reader reads reads back as the file's document: the text the
// reader decodes, every line ended CR LF as the store ends it; one it refuses
// is kept as it is. The document the reader decodes, held as characters as
// the NF-e page holds it, reads back as itself too.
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
    const std::string armazenado = app::TextoArmazenado(bytes).ToUtf8();
    const std::string lido = app::TrocarAspasXML(armazenado, app::kLerXML);
    Conferir(platform::IsValidUtf8(lido), "what the store keeps reads back as valid UTF-8");
    std::string documento;
    try {
        documento = platform::DecodeXml(bytes);
    } catch (const platform::Exception&) {
        const std::string comoEsta =
            app::TrocarAspasXML(platform::WithCrLfLines(platform::Windows1252ToUtf8(bytes)), app::kGravarXML);
        Conferir(armazenado == comoEsta, "a file no reader reads is kept as it is");
        return;
    }
    Conferir(lido == platform::WithCrLfLines(documento), "the stored file reads back as its document");
    std::string declarado = documento;
    platform::DeclareUtf8(declarado);
    Conferir(app::TrocarAspasXML(app::DocumentoArmazenado(documento), app::kLerXML) == declarado,
             "a document held as characters reads back as itself");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bytes(quorlen::fuzz::Texto(dados, tamanho));
    IdaEVolta(bytes);
    IdaEVolta("\xEF\xBB\xBF" + bytes);
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "ISO-8859-1"));
    IdaEVolta(quorlen::test::DeclaringEncoding(bytes, "windows-1252"));
    IdaEVolta(quorlen::test::InUtf16(bytes, false));
    IdaEVolta(quorlen::test::InUtf16(bytes, true));
    return 0;
}
