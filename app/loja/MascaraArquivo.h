#pragma once
// File-name masks as the store's programs write them: "*" any run of
// characters, "?" one character, letters compared without regard to case, and
// a mask ending in ".*" also matching names without an extension ("*.*"
// matches every name).
#include <string_view>

namespace quorlen::app {

bool NomeConfereMascara(std::string_view nome, std::string_view mascara);

}  // namespace quorlen::app
