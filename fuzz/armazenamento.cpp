// The store's round trip: a file's bytes kept as the attaches keep them, then
// read back. Each input goes in many forms: as it is, with its line ends CR
// alone and mixed, behind a UTF-8 mark, written in ISO-8859-1 and in
// Windows-1252 declaring them (as it is, the declaration renamed, where the
// encoding lacks one of its characters), and in UTF-16 of either byte order,
// with its mark and, declaring UTF-16, without.
// Every form the reader reads reads back as the file's document as the store
// declares it: the text the reader decodes, every line ended CR LF, its
// declaration naming UTF-8. A form no reader reads reads back as its bytes
// as the store reads a text naming no encoding it reads, their UTF-8 where
// they are UTF-8, else Windows-1252, wherever they hold nothing the read-back
// takes for a cue of older texts. The document the reader decodes, loaded as
// the NF-e page loads it, reads back as itself; and what the store keeps of
// bytes that leave nothing to decide is what its whole rule keeps.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fuzz/Alvo.h"
#include "platform/CodePage.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"
#include "tests/support/Reencoded.h"

namespace {

using quorlen::fuzz::Conferir;
namespace app = quorlen::app;
namespace platform = quorlen::platform;
namespace test = quorlen::test;

// The bytes with each line break (CR LF, CR or LF) written as the next of
// `fins`, in turn.
std::string ComFinsDeLinha(std::string_view bytes, std::initializer_list<std::string_view> fins) {
    std::string saida;
    size_t proximo = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            saida += bytes[i];
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        saida.append(fins.begin()[proximo++ % fins.size()]);
    }
    return saida;
}

std::string EmLatin1(const std::string& bytes) {
    const std::string declarado = test::DeclaringEncoding(bytes, "ISO-8859-1");
    return test::InLatin1(declarado).value_or(declarado);
}

std::string Em1252(const std::string& bytes) {
    const std::string declarado = test::DeclaringEncoding(bytes, "windows-1252");
    return platform::FitsWindows1252(declarado) ? platform::Utf8ToWindows1252(declarado) : declarado;
}

std::string EmUtf16SemMarca(const std::string& bytes, bool bigEndian) {
    return test::InUtf16(test::DeclaringEncoding(bytes, "UTF-16"), bigEndian).substr(2);
}

// Bytes the read-back's guess takes as they are: none of its rows' bytes
// (the escapes', the doubly encoded letters'), and UTF-8 throughout or no
// byte that opens a UTF-8 letter, which an escaped quote could continue.
bool SemPistas(std::string_view bytes) {
    for (const std::string_view linha :
         {"\xA2", "\xA5", "\xA8", "\xBD", "\xBE", "\xC3\x83\xC2\xA1", "\xC3\x83\xC2\xA3"})
        if (bytes.find(linha) != std::string_view::npos) return false;
    return platform::IsValidUtf8(bytes) ||
           std::none_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0xC0; });
}

void ConferirRecusado(const std::string& bytes, const std::string& lido) {
    if (!SemPistas(bytes)) return;
    std::string esperado =
        platform::WithCrLfLines(platform::IsValidUtf8(bytes) ? bytes : platform::Windows1252ToUtf8(bytes));
    platform::DeclareUtf8(esperado);
    Conferir(lido == esperado, "a file no reader reads reads back as its bytes");
}

void IdaEVolta(const std::string& bytes) {
    const platform::AnsiString guardado = app::TextoArmazenado(bytes);
    Conferir(guardado == app::TextoArmazenadoPelaRegra(bytes), "the store keeps what its whole rule keeps");
    const std::string lido = app::TrocarAspasXML(guardado.ToUtf8(), app::kLerXML);
    Conferir(platform::IsValidUtf8(lido), "what the store keeps reads back as valid UTF-8");
    std::string documento;
    try {
        documento = platform::DecodeXml(bytes);
    } catch (const platform::Exception&) {
        ConferirRecusado(bytes, lido);
        return;
    }
    std::string declarado = platform::WithCrLfLines(documento);
    platform::DeclareUtf8(declarado);
    Conferir(lido == declarado, "the stored file reads back as its document");
    // The NF-e page keeps the document it loaded, its line breaks CR LF as
    // every attach writes a text.
    const std::string carregado = quorlen::common::DeclararUTF8(documento);
    const std::string guardadoDocumento = app::DocumentoArmazenado(carregado);
    Conferir(guardadoDocumento == app::DocumentoArmazenadoPelaRegra(carregado),
             "the store keeps what its whole rule keeps of a document");
    Conferir(app::TrocarAspasXML(platform::CrLfLineBreaks(guardadoDocumento), app::kLerXML) ==
                 platform::CrLfLineBreaks(carregado),
             "a document loaded as the NF-e page loads it reads back as itself");
    Conferir(app::DocumentoArmazenado(documento) == app::DocumentoArmazenadoPelaRegra(documento),
             "the store keeps what its whole rule keeps of a document as decoded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string bytes(quorlen::fuzz::Texto(dados, tamanho));
    IdaEVolta(bytes);
    IdaEVolta(ComFinsDeLinha(bytes, {"\r"}));
    IdaEVolta(ComFinsDeLinha(bytes, {"\r\n", "\r", "\n"}));
    IdaEVolta("\xEF\xBB\xBF" + bytes);
    IdaEVolta(EmLatin1(bytes));
    IdaEVolta(Em1252(bytes));
    for (const bool bigEndian : {false, true}) {
        IdaEVolta(test::InUtf16(bytes, bigEndian));
        IdaEVolta(EmUtf16SemMarca(bytes, bigEndian));
    }
    return 0;
}
