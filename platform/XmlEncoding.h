#pragma once
// The characters of an XML document's bytes, decoded once for everything
// that reads the document: the signature check and every reader take the
// same characters from the same bytes, so a check never holds for other
// characters than a reader shows. The bytes are decoded as a parser decodes
// them: a byte order mark decides, then the encoding the XML declaration
// names, UTF-8 when it names none. Texts inside the program are UTF-8: the
// text given back is, and a declaration that named another encoding names
// UTF-8 in it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace quorlen::platform {

// Raised for a document in an encoding the program does not read, or whose
// bytes are not of the encoding it declares; the message names the encoding.
class XmlEncodingRefused : public Exception {
public:
    using Exception::Exception;
};

// Where the XML declaration that opens the text (after blanks) names its
// encoding: the name's position and size; size 0 when it names none.
struct XmlDeclaredEncoding {
    size_t at = 0;
    size_t size = 0;
};
XmlDeclaredEncoding DeclaredEncoding(std::string_view text);

// Whether that declaration names ISO-8859-1 or Windows-1252, by any name a
// parser takes for them: a text whose every byte is one character.
bool DeclaresSingleByteEncoding(std::string_view text);

// The document's characters in UTF-8:
// - after a UTF-8 byte order mark, the bytes that follow it; after a UTF-16
//   one (little or big endian), or with none from a declaration written in
//   UTF-16, the UTF-16 text decoded;
// - otherwise as the declaration names: UTF-8 (or no name), ISO-8859-1,
//   US-ASCII or Windows-1252.
// Bytes read as UTF-8 that are no UTF-8 are read as Windows-1252, the code
// page of the older files the program has always loaded, as DecodeByteOrderMark
// reads them. Raises XmlEncodingRefused for any other encoding (UCS-4 and
// EBCDIC told by their first bytes), for UTF-16 declared over bytes that are
// not, and for a byte past ASCII in a text declared US-ASCII.
// The bytes themselves when they are the text already; else the text in room.
std::string_view DecodeXml(std::string_view bytes, std::string& room);
// The same, keeping the bytes' own memory when they are the text already.
std::string DecodeXml(std::string bytes);

// Whether DecodeXml reads the bytes as UTF-16: they open with a UTF-16 byte
// order mark (either byte order) or, without one, with a declaration written
// in UTF-16.
bool OpensAsUtf16Xml(std::string_view bytes);

// A text whose characters are UTF-8 now: the name its declaration gives its
// encoding, when it gives one, made "UTF-8".
void DeclareUtf8(std::string& text);

}  // namespace quorlen::platform
