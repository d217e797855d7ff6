#pragma once
// The utility layer's reversible text scrambling: passwords that must stay in
// memory are kept in this form so that they never sit there in the clear.
// It hides a secret from a casual look at memory; it is no cipher.
#include <string>
#include <string_view>

namespace quorlen::platform {

// Scrambles text with key; scrambling the result again with the same key
// gives the text back. An empty key leaves the text as it is.
std::string ScrambleText(std::string_view text, std::string_view key);

}  // namespace quorlen::platform
