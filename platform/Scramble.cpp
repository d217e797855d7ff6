#include "platform/Scramble.h"

namespace quorlen::platform {

std::string ScrambleText(std::string_view text, std::string_view key) {
    std::string out(text);
    if (key.empty()) return out;
    // Each byte is mixed with a key byte and its position, so that repeated
    // characters of the password do not show as repeated bytes.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()] ^ static_cast<char>((i * 31 + 7) & 0x7F));
    return out;
}

}  // namespace quorlen::platform
