#pragma once
// Payloads compressed the way other parties make them, with zlib and libzip
// directly, so that the program's decompression is checked against the
// libraries rather than against itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorlen::test {

// A zlib stream (RFC 1950) made by zlib's compress2 at the given level.
std::string ZlibStream(std::string_view bytes, int level = 6);
// A gzip member (RFC 1952) made by zlib's deflate with the gzip wrapper.
std::string GzipStream(std::string_view bytes);
// A ZIP archive in memory holding the files in order (name, bytes), deflated.
std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace quorlen::test
