#pragma once
// Compressed payloads: gzip for what the program sends, and a bounded
// decompression for what it receives (gzip, zlib or a ZIP archive, told apart
// by their first bytes). The bound keeps a small hostile payload from
// inflating into gigabytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Exception.h"

namespace quorlen::platform {

// Far above any fiscal document or batch, far below what would hurt the process.
inline constexpr std::size_t kMaxDecompressedSize = 64u * 1024u * 1024u;

// Raised when a payload would decompress to more than the limit asked for, so
// that a caller keeping a budget of its own can tell it from a damaged payload.
class DecompressionLimitExceeded : public Exception {
public:
    using Exception::Exception;
};

// One gzip member (RFC 1952) holding the bytes.
std::string CompressGzip(std::string_view bytes);

// The bytes of a gzip member (1F 8B 08), a zlib stream (78 then a valid
// header byte, as 78 9C) or the first file of a ZIP archive (50 4B 03 04).
// Raises Exception for any other start, a damaged or truncated payload, or
// one that would give more than limit bytes (DecompressionLimitExceeded).
std::string Decompress(std::string_view bytes, std::size_t limit = kMaxDecompressedSize);

}  // namespace quorlen::platform
