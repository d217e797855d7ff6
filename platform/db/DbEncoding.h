#pragma once
// The program keeps text in UTF-8; a connection may speak another client
// encoding on the wire (the store's WIN1252, the central server's LATIN1), so
// text is converted at the connection's border, as the original database
// driver did. Characters the wire encoding lacks become "?".
#include <string>
#include <string_view>

namespace quorlen::platform {

// encoding is the server's name of the client encoding ("WIN1252", "LATIN1",
// "UTF8"); encodings without a conversion here pass bytes through.
std::string DbTextToUtf8(std::string_view bytes, std::string_view encoding);
std::string Utf8ToDbText(std::string_view text, std::string_view encoding);

}  // namespace quorlen::platform
