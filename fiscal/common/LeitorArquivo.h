#pragma once
// Text files as the readers load them: the bytes decoded to UTF-8 (a byte-order
// mark decides; without one, text that is valid UTF-8 stays as it is and
// anything else is read as Windows-1252), then split into lines.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorlen::common {

std::string DecodificarTextoArquivo(std::string_view bytes);

// The decoded file with each line (split at CR LF, CR or LF) followed by CR LF.
// A file that cannot be read raises platform::Exception.
std::string LerArquivoTextoLinhas(const std::filesystem::path& caminho);

}  // namespace quorlen::common
