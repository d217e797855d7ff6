/*
 * Answers with the override when one is set, otherwise asks the system again on each call.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

namespace quorlen::platform {

namespace {

std::filesystem::path overrideFolder;

}  // namespace

std::filesystem::path ProgramFolder() {
    if (!overrideFolder.empty()) return overrideFolder;
    // The error_code overloads report failure without throwing, so a failed link read falls back
    // to the working directory, then to ".".
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return executable.parent_path();
    const auto current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

void SetProgramFolder(const std::filesystem::path& folder) { overrideFolder = folder; }

}  // namespace quorlen::platform
