#pragma once
// The folder of the running program, where its configuration and data files sit
// beside the executable. Tests point it at a folder of their own.
#include <filesystem>

namespace quorlen::platform {

std::filesystem::path ProgramFolder();
// An empty path restores the executable's own folder.
void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace quorlen::platform
