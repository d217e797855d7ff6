#pragma once
// Replacing a file so that a failure cannot cost its old content: the bytes go
// into a new file beside the target (same folder, so the same file system),
// are flushed to the disk, and the new file is then renamed over the target in
// one step. A reader sees the old file or the new one, never half of it.
#include <filesystem>
#include <string_view>

namespace quorlen::platform {

// Writes bytes as the whole content of target, whose folder must exist. A
// new file gets permissions less the process umask. Raises Exception "Não
// foi possível gravar o arquivo: <target> (<reason>)" on any failure, which
// leaves the target as it was and no other file behind.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, unsigned permissions = 0666);

}  // namespace quorlen::platform
