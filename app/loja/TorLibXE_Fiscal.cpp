#include "app/loja/TorLibXE_Fiscal.h"

#include <array>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"

namespace quorlen::app {

namespace {

struct Troca {
    std::string_view de;
    std::string_view para;
};

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

constexpr std::array<Troca, 3> kGravar = {{{"`", "¨"}, {"'", "½"}, {"\"", "¾"}}};

// The read-back rows: the doubly encoded letters, then the escapes of the
// quotes; no replacement of the one makes or breaks a match of the other.
// The stray "Â" goes between the two (LerTabela): after the letters that hold
// one, before an escape is turned into the quote that would hide it.
constexpr size_t kLetrasDuplas = 2;
constexpr std::array<Troca, 7> kLer = {
    {{"ÃƒÂ¡", "á"}, {"ÃƒÂ£", "ã"}, {"¢", "'"}, {"¨", "`"}, {"½", "'"}, {"¥", "\""}, {"¾", "\""}}};

// The read-back rows as the stored bytes show them.
const std::array<std::string, kLer.size()>& BytesLer() {
    static const std::array<std::string, kLer.size()> bytes = [] {
        std::array<std::string, kLer.size()> b;
        for (size_t i = 0; i < kLer.size(); ++i) b[i] = platform::Utf8ToWindows1252(kLer[i].de);
        return b;
    }();
    return bytes;
}

std::string TrocarCaracteres(std::string_view texto, std::span<const Troca> tabela) {
    std::string saida(texto);
    for (const Troca& t : tabela) saida = platform::ReplaceAll(saida, t.de, t.para);
    return saida;
}

// Bytes of the UTF-8 character its lead byte opens; 1 for any other byte.
size_t TamanhoUtf8(unsigned char lider) { return lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1; }

// Whether the text opens with a character whose Windows-1252 byte could
// continue a UTF-8 character (0x80 to 0xBF).
bool AbreComContinuacao(std::string_view texto) {
    const std::string byte =
        platform::Utf8ToWindows1252(texto.substr(0, TamanhoUtf8(static_cast<unsigned char>(texto[0]))));
    return byte.size() == 1 && static_cast<unsigned char>(byte[0]) >= 0x80 &&
           static_cast<unsigned char>(byte[0]) <= 0xBF;
}

// A UTF-8 text read as Windows-1252 shows a stray "Â" before the character of
// each continuation byte ("Âº" for "º"); a "Â" before anything else is the
// document's own letter ("CÂMARA"), and stays.
std::string RetirarAVulsos(std::string_view texto) {
    constexpr std::string_view kA = "Â";
    std::string saida;
    saida.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        const size_t a = texto.find(kA, i);
        saida.append(texto.substr(i, a - i));
        if (a == std::string_view::npos) break;
        i = a + kA.size();
        if (i == texto.size() || !AbreComContinuacao(texto.substr(i))) saida.append(kA);
    }
    return saida;
}

// The text read back by the rows alone, as characters.
std::string LerTabela(std::string_view texto) {
    const std::span<const Troca> linhas(kLer);
    return TrocarCaracteres(RetirarAVulsos(TrocarCaracteres(texto, linhas.first(kLetrasDuplas))),
                            linhas.subspan(kLetrasDuplas));
}

// The read-back row of an escape stored as one byte; none for any other byte.
const Troca* EscapeDoByte(char byte) {
    for (size_t k = 0; k < kLer.size(); ++k)
        if (BytesLer()[k].size() == 1 && BytesLer()[k][0] == byte) return &kLer[k];
    return nullptr;
}

// Length of the document's UTF-8 character at bytes[i] (two or more bytes), 0
// when none starts there.
size_t SequenciaUtf8(std::string_view bytes, size_t i) {
    const size_t tamanho = TamanhoUtf8(static_cast<unsigned char>(bytes[i]));
    if (tamanho == 1 || i + tamanho > bytes.size()) return 0;
    return platform::IsValidUtf8(bytes.substr(i, tamanho)) ? tamanho : 0;
}

// Whether the UTF-8 character of `tamanho` bytes at bytes[i] shows the same
// bytes as a capital accented letter stored in the single-byte form followed
// by an escape ("É" + "½"): a letter of two bytes, of another alphabet than
// the documents' own, whose second byte is an escape's.
bool ParAmbiguo(std::string_view bytes, size_t i, size_t tamanho) {
    return tamanho == 2 && static_cast<unsigned char>(bytes[i]) >= 0xC4 && EscapeDoByte(bytes[i + 1]) != nullptr;
}

// The stored bytes read as the document's UTF-8 text with the escapes standing
// beside its characters. Empty when some byte is neither ASCII, nor part of a
// UTF-8 character, nor an escape: then the text was stored in the single-byte
// form (a file with a byte-order mark whose characters Windows-1252 holds, or
// a text held as characters). An ambiguous pair (ParAmbiguo) is a letter only
// where the bytes hold another UTF-8 character that no single-byte text
// shows; alone, the pairs are taken as the single-byte form.
std::optional<std::string> LerFormaUtf8(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size());
    bool ambiguo = false;
    bool inequivoco = false;
    for (size_t i = 0; i < bytes.size();) {
        // No row, escape or letter opens with an ASCII byte: the markup, most
        // of a document, goes across as it is.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            saida += bytes[i++];
            continue;
        }
        const Troca* achada = nullptr;
        size_t tamanho = 0;
        for (size_t k = 0; k < kLer.size() && achada == nullptr; ++k) {
            const std::string& de = BytesLer()[k];
            if (de.size() > 1 && bytes.substr(i, de.size()) == de) {
                achada = &kLer[k];
                tamanho = de.size();
            }
        }
        if (achada == nullptr) {
            tamanho = SequenciaUtf8(bytes, i);
            if (tamanho > 0) {
                (ParAmbiguo(bytes, i, tamanho) ? ambiguo : inequivoco) = true;
                saida.append(bytes.substr(i, tamanho));
                i += tamanho;
                continue;
            }
            achada = EscapeDoByte(bytes[i]);
            if (achada == nullptr) return std::nullopt;
            tamanho = 1;
        }
        saida.append(achada->para);
        i += tamanho;
    }
    if (ambiguo && !inequivoco) return std::nullopt;
    return saida;
}

// The stored bytes with each escape of one byte turned back into its quote.
std::string SemEscapes(std::string_view bytes) {
    std::string saida(bytes);
    for (char& byte : saida)
        if (const Troca* escape = EscapeDoByte(byte)) byte = escape->para[0];
    return saida;
}

// The bytes behind a UTF-8 mark: UTF-8 text that the store mode escaped, so
// an escape's byte inside a UTF-8 character is the character's, and any other
// is an escape. A byte of neither reads as Windows-1252, as a parser reads
// one after the mark.
std::string LerUtf8Marcado(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            saida += bytes[i++];
        } else if (const size_t tamanho = SequenciaUtf8(bytes, i)) {
            saida.append(bytes.substr(i, tamanho));
            i += tamanho;
        } else if (const Troca* escape = EscapeDoByte(bytes[i])) {
            saida.append(escape->para);
            ++i;
        } else {
            saida += platform::Windows1252ToUtf8(bytes.substr(i++, 1));
        }
    }
    return saida;
}

// Whether the stored text's declaration, its quotes turned back, names a
// single-byte encoding.
bool DeclaraUmByte(std::string_view bytes) {
    const size_t fim = bytes.find("?>");
    return fim != std::string_view::npos && platform::DeclaresSingleByteEncoding(SemEscapes(bytes.substr(0, fim + 2)));
}

std::string LerDeVolta(std::string_view texto) {
    if (!platform::FitsWindows1252(texto)) return LerTabela(texto);
    const std::string bytes = platform::Utf8ToWindows1252(texto);
    if (bytes.starts_with(kMarcaUtf8)) return LerUtf8Marcado(std::string_view(bytes).substr(kMarcaUtf8.size()));
    // Each byte is one character of the encoding it declares: none of them
    // begins a UTF-8 letter, whatever follows it.
    if (DeclaraUmByte(bytes)) return platform::DecodeXml(SemEscapes(bytes));
    if (auto documento = LerFormaUtf8(bytes)) return *documento;
    return LerTabela(texto);
}

// A document's UTF-8 bytes behind the UTF-8 mark, each byte one character of
// the store, escaped.
std::string ComMarcaUtf8(std::string_view documento) {
    std::string bytes(kMarcaUtf8);
    bytes.append(documento);
    return TrocarAspasXML(platform::Windows1252ToUtf8(bytes), kGravarXML);
}

// The one rule of what the store keeps: the form a file has always been kept
// in (given as characters, not yet escaped) wherever it reads back as the
// document; else the document's UTF-8 behind the mark, which reads back as
// the document whatever it holds. The document is what a reader decodes
// from the file, declared UTF-8.
std::string FormaQueVoltaComoDocumento(std::string_view forma, std::string documento) {
    platform::DeclareUtf8(documento);
    if (platform::FitsWindows1252(forma)) {
        std::string guardado = TrocarAspasXML(forma, kGravarXML);
        if (TrocarAspasXML(guardado, kLerXML) == documento) return guardado;
    }
    return ComMarcaUtf8(documento);
}

// The file as it is in the store's characters, each byte one of Windows-1252,
// every line ended CR LF, not yet escaped.
std::string ArquivoComoEsta(std::string_view bytes) {
    return platform::WithCrLfLines(platform::Windows1252ToUtf8(bytes));
}

// Whether the bytes leave the stored form nothing to decide: UTF-8 (ASCII
// included) without the mark, with no NUL (so no wide opening) and none of
// the read-back rows' bytes (the escapes', the doubly encoded letters'). Kept
// as they are, they read back as themselves whatever their declaration
// names: the guess finds the document's own UTF-8 and the quotes' escapes
// alone, a single-byte declaration reads each byte as a reader did, and a
// file no reader reads is kept as it is all the same. Decoding them and
// reading back their kept form would only confirm it.
bool NadaADecidir(std::string_view bytes) {
    if (bytes.starts_with(kMarcaUtf8) || bytes.find('\0') != std::string_view::npos) return false;
    for (const std::string& linha : BytesLer())
        if (bytes.find(linha) != std::string_view::npos) return false;
    return platform::IsValidUtf8(bytes);
}

// Whether a document held as characters, kept as it is (guardado, escaped),
// reads back as itself, found without reading it back: it holds none of the
// read-back rows' characters (the escapes, the doubly encoded letters) nor a
// "Â" that could be stray; it declares no single-byte encoding; the store's
// Windows-1252 holds it; and there no byte of guardado that opens a UTF-8
// letter is followed by one that continues it, an escape's included. The
// guess then finds no UTF-8 letter in the kept bytes, and turns back the
// quotes' escapes and nothing else.
bool VoltaComoEsta(std::string_view documento, std::string_view guardado) {
    // A "Â" stands in each doubly encoded letter too.
    if (documento.find("Â") != std::string_view::npos) return false;
    for (const Troca& escape : std::span(kLer).subspan(kLetrasDuplas))
        if (documento.find(escape.de) != std::string_view::npos) return false;
    if (platform::DeclaresSingleByteEncoding(documento)) return false;
    if (!platform::FitsWindows1252(guardado)) return false;
    const std::string bytes = platform::Utf8ToWindows1252(guardado);
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lider = static_cast<unsigned char>(bytes[i]);
        const auto seguinte = static_cast<unsigned char>(bytes[i + 1]);
        if (lider >= 0xC0 && seguinte >= 0x80 && seguinte <= 0xBF) return false;
    }
    return true;
}

// The characters the store keeps for a file's bytes, every line ended CR LF:
// a text with a UTF-8 mark in Windows-1252 or behind the mark; a UTF-16 text's
// UTF-8 behind the mark; any other, its bytes where they read back as the
// document, and as they are where no reader reads them.
std::string TextoDoArquivo(std::string_view bytes) {
    if (bytes.starts_with(kMarcaUtf8)) {
        const std::string texto = platform::WithCrLfLines(*platform::DecodeByteOrderMark(bytes));
        return FormaQueVoltaComoDocumento(texto, texto);
    }
    std::string caracteres;
    if (platform::OpensAsUtf16Xml(bytes))
        return ComMarcaUtf8(platform::WithCrLfLines(platform::DecodeXml(bytes, caracteres)));
    const std::string arquivo = ArquivoComoEsta(bytes);
    std::string documento;
    try {
        documento = platform::WithCrLfLines(platform::DecodeXml(bytes, caracteres));
    } catch (const platform::Exception&) {
        return TrocarAspasXML(arquivo, kGravarXML);
    }
    return FormaQueVoltaComoDocumento(arquivo, std::move(documento));
}

std::optional<std::string> LerBytes(const std::string& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) return std::nullopt;
    std::ostringstream dados;
    dados << entrada.rdbuf();
    if (entrada.bad()) return std::nullopt;
    return dados.str();
}

}  // namespace

std::string TrocarAspasXML(std::string_view texto, int modo) {
    if (modo == kGravarXML) return TrocarCaracteres(texto, kGravar);
    std::string documento = LerDeVolta(texto);
    platform::DeclareUtf8(documento);
    return documento;
}

std::string BytesDoArquivo(const std::string& arquivo) {
    for (int tentativa = 0; tentativa < 5; ++tentativa)
        if (std::optional<std::string> bytes = LerBytes(arquivo)) return std::move(*bytes);
    return {};
}

platform::AnsiString TextoArmazenado(std::string_view bytes) {
    if (NadaADecidir(bytes)) return platform::AnsiString::FromUtf8(TrocarAspasXML(ArquivoComoEsta(bytes), kGravarXML));
    return TextoArmazenadoPelaRegra(bytes);
}

platform::AnsiString TextoArmazenadoPelaRegra(std::string_view bytes) {
    return platform::AnsiString::FromUtf8(TextoDoArquivo(bytes));
}

std::string DocumentoArmazenado(std::string_view documento) {
    std::string guardado = TrocarAspasXML(documento, kGravarXML);
    if (VoltaComoEsta(documento, guardado)) return guardado;
    return DocumentoArmazenadoPelaRegra(documento);
}

std::string DocumentoArmazenadoPelaRegra(std::string_view documento) {
    return FormaQueVoltaComoDocumento(documento, std::string(documento));
}

platform::AnsiString LerArquivoTexto(const std::string& arquivo) { return TextoArmazenado(BytesDoArquivo(arquivo)); }

}  // namespace quorlen::app
