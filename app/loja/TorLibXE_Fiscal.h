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
// Any other mode (read back) gives the stored document back as UTF-8 text, a
// declaration that named another encoding naming UTF-8 in it. The stored
// text is read by its form:
// - opening with the UTF-8 mark (what DocumentoArmazenado and TextoArmazenado
//   keep as UTF-8 bytes): UTF-8 behind the mark, which is dropped; an
//   escape's byte inside a UTF-8 character is the character's, any other
//   one is its quote.
// - declaring ISO-8859-1 or Windows-1252: that encoding, each byte one
//   character, the escapes turned back into their quotes.
// - declaring UTF-8 or nothing: guessed. The escapes of mode 0, the older
//   escapes "¢" (apostrophe) and "¥" (double quote), the doubly encoded "á"
//   and "ã" and the stray "Â" (one before the character of a byte that
//   continues a UTF-8 character, as UTF-8 read as Windows-1252 shows it) are
//   turned back only where they are not bytes of the document's own UTF-8
//   text. The guess cannot tell apart the bytes of a UTF-8 file kept byte for
//   byte from a single-byte text under that declaration whose bytes are also
//   UTF-8 ("É”" and "ɔ" are the same two bytes): it takes them as UTF-8,
//   except a lone two-byte letter whose second byte is an escape's (ž, Ψ,
//   "н"), taken as a capital and a quote unless another UTF-8 letter stands in
//   the text. A UTF-8 text that held "½", "¾", "¨", "¢" or "¥" comes back
//   with quotes in their place, and one that held "Ã¡", "Ã£" or "Â" before
//   such a character with the letter they repair.
std::string TrocarAspasXML(std::string_view texto, int modo);

// The file's bytes, in up to five attempts; empty when all fail.
std::string BytesDoArquivo(const std::string& arquivo);

// The text the store keeps for a file's bytes: in Windows-1252 with its lines
// ended by CR LF, escaped with mode 0. It keeps every character of the file
// and reads back (mode 1) as the file's document.
// - A file without a byte-order mark, UTF-8 or single-byte, is taken byte
//   for byte.
// - A UTF-8 file with its byte-order mark is kept as DocumentoArmazenado
//   keeps its characters: for a UTF-8 file that is not in Windows-1252, the
//   file itself, its mark first.
// - A UTF-16 file (either byte order, with or without its mark, as
//   platform::DecodeXml reads it) is kept as the bytes of its UTF-8
//   characters behind the UTF-8 mark, its declaration (if any) naming UTF-8.
platform::AnsiString TextoArmazenado(std::string_view bytes);

// The text the store keeps for a document held as UTF-8 characters (the
// XMLOriginal an NF-e was loaded as), escaped with mode 0: its characters in
// Windows-1252 where that holds them all and they read back (mode 1) as the
// document; else the bytes of its UTF-8 form behind the UTF-8 mark, each one
// character, which read back as the document whatever it holds.
std::string DocumentoArmazenado(std::string_view documento);

// TextoArmazenado of the file's bytes (BytesDoArquivo).
platform::AnsiString LerArquivoTexto(const std::string& arquivo);

}  // namespace quorlen::app
