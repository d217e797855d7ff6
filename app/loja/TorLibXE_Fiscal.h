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
// - opening with the UTF-8 mark: UTF-8 behind the mark, which is dropped,
//   whatever its declaration names; an escape's byte inside a UTF-8
//   character is the character's, any other one is its quote.
// - else declaring ISO-8859-1 or Windows-1252: that encoding, each byte one
//   character, the escapes turned back into their quotes.
// - any other: guessed. The escapes of mode 0, the older escapes "¢"
//   (apostrophe) and "¥" (double quote), the doubly encoded "á" and "ã" and
//   the stray "Â" (one before the character of a byte that continues a UTF-8
//   character, as UTF-8 read as Windows-1252 shows it) are turned back only
//   where they are not bytes of the document's own UTF-8 text; a lone
//   two-byte letter whose second byte is an escape's (ž, Ψ, "н") is taken as
//   a capital and a quote unless another UTF-8 letter stands in the text.
// What TextoArmazenado and DocumentoArmazenado keep reads back as the
// document they were given (they keep it behind the mark where the guess
// would not). A text stored earlier, or by another program, is read by the
// guess, which cannot tell some apart: a single-byte text's "½", "¾", "¨",
// "¢" and "¥", declared in its encoding or not, come back as quotes; a UTF-8
// text whose only letters past ASCII are such lone letters comes back with a
// capital and a quote for each; a UTF-8 text's "Ã¡" and "Ã£" come back as "á"
// and "ã" (its "Â" before a sign stays); a single-byte text's "Â" before a
// sign ("Âº") comes back as the sign alone; and a Windows-1252 text without a
// declaration whose bytes are also UTF-8 ("Ã" or "Â" before a quote, "Ã¡")
// comes back as that UTF-8.
std::string TrocarAspasXML(std::string_view texto, int modo);

// The file's bytes, in up to five attempts; empty when all fail.
std::string BytesDoArquivo(const std::string& arquivo);

// The text the store keeps for a file's bytes, in Windows-1252, escaped with
// mode 0. It keeps every character of the file, and a file a reader reads
// reads back (mode 1) as its document: what platform::DecodeXml reads from
// the bytes, every line ended CR LF (the last one too), its declaration
// naming UTF-8. The file is kept
// - without a byte-order mark, as it is, each byte one character and its
//   lines ended CR LF, where that reads back so; with the UTF-8 mark, as its
//   characters in Windows-1252 without the mark where they read back so;
// - else, UTF-16 files included, as the document's UTF-8 behind the UTF-8
//   mark, its declaration naming UTF-8;
// - as it is when no reader reads it (an encoding the program refuses). It
//   reads back by the guess: where it holds none of the read-back's rows'
//   bytes (the escapes', the doubly encoded letters'), as its own UTF-8
//   where it is UTF-8 throughout, as its bytes' Windows-1252 where none of
//   them opens a UTF-8 letter (none past 0xBF).
platform::AnsiString TextoArmazenado(std::string_view bytes);

// TextoArmazenado by the whole rule, the file decoded and its kept form read
// back even where its bytes leave nothing to decide (UTF-8 without the mark,
// free of the read-back rows' bytes): what TextoArmazenado, which skips both
// there, must give for every file.
platform::AnsiString TextoArmazenadoPelaRegra(std::string_view bytes);

// The text the store keeps for a document held as UTF-8 characters (the
// XMLOriginal an NF-e was loaded as: its element behind a UTF-8
// declaration), escaped with mode 0, by the rule of TextoArmazenado: its
// characters in Windows-1252 where that holds them all and they read back as
// the document, its declaration naming UTF-8; else its UTF-8 behind the mark,
// declared UTF-8. Its line ends stay as they are.
std::string DocumentoArmazenado(std::string_view documento);

// DocumentoArmazenado by the whole rule, the kept form read back even where
// the characters leave nothing to decide: what DocumentoArmazenado, which
// skips the read-back there, must give for every document.
std::string DocumentoArmazenadoPelaRegra(std::string_view documento);

// TextoArmazenado of the file's bytes (BytesDoArquivo).
platform::AnsiString LerArquivoTexto(const std::string& arquivo);

}  // namespace quorlen::app
