#pragma once
// The escaping of XML text kept in the store database's text columns, and the
// reading of a file for storage.
#include <string>
#include <string_view>

#include "platform/AnsiString.h"

namespace quorlen::app {

inline constexpr int kGravarXML = 0;
inline constexpr int kLerXML = 1;

// Mode 0 (store): "`" -> "¨", "'" -> "½", '"' -> "¾", so that no quote is left
// to break the SQL text that carries the XML.
// Any other mode (read back) gives the stored document back: the escapes of
// mode 0, the older escapes "¢" (apostrophe) and "¥" (double quote), the doubly
// encoded "á" and "ã" and the stray "Â" (one before the character of a byte
// that continues a UTF-8 character, as UTF-8 read as Windows-1252 shows it) are
// turned back only where they are not bytes of the document's own UTF-8 text.
// The document given back is UTF-8 text, so a declaration that named another
// encoding names UTF-8 in it.
std::string TrocarAspasXML(std::string_view texto, int modo);

// The file's bytes, in up to five attempts; empty when all fail.
std::string BytesDoArquivo(const std::string& arquivo);

// The text the store keeps for a file's bytes: in Windows-1252 with its lines
// ended by CR LF, escaped with mode 0. It keeps every character of the file
// and reads back (mode 1) as the file's document.
// - A file without a byte-order mark, UTF-8 or single-byte, is taken byte
//   for byte.
// - A UTF-8 file with its byte-order mark is converted when Windows-1252
//   holds all its characters; otherwise it is taken as the same file
//   without its mark is, its bytes after the mark.
// - A UTF-16 file (either byte order, with or without its mark, as
//   platform::DecodeXml reads it) is kept as the bytes of its UTF-8
//   characters, its declaration (if any) naming UTF-8: nothing of it is
//   lost, and it reads back as a UTF-8 file does.
platform::AnsiString TextoArmazenado(std::string_view bytes);

// The text the store keeps for a document held as UTF-8 characters (the
// XMLOriginal an NF-e was loaded as), escaped with mode 0: its characters
// where Windows-1252 holds them all, else the bytes of its UTF-8 form, each
// one character, as a UTF-8 file without a mark is kept. Either reads back
// (mode 1) as the document.
std::string DocumentoArmazenado(std::string_view documento);

// TextoArmazenado of the file's bytes (BytesDoArquivo).
platform::AnsiString LerArquivoTexto(const std::string& arquivo);

}  // namespace quorlen::app
