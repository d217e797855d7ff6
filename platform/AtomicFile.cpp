/*
 * Writes the bytes under a temporary name, flushes and closes that file, and only then renames it
 * over the target. The helpers report failure by return value and errno, so the caller saves errno
 * before another system call can change it. Failures end in one exception that names the target.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int error) {
    throw Exception("Não foi possível gravar o arquivo: " + target.string() + " (" + std::strerror(error) + ")");
}

// A name of the target's folder that no other file has, created for writing.
int CreateBeside(const std::filesystem::path& target, unsigned permissions, std::filesystem::path& created) {
    static thread_local std::mt19937_64 draws{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target;
        created += ".tmp" + std::to_string(draws() % 1000000000);
        // O_EXCL refuses a name already in use, so no existing file is overwritten. Only that
        // clash draws another name; other errors return at once.
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // One write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, unsigned permissions) {
    std::filesystem::path temporary;
    const int fd = CreateBeside(target, permissions, temporary);
    if (fd < 0) Fail(target, errno);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // A close error counts only when nothing failed earlier, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return;
    if (ok) error = errno;
    ::unlink(temporary.c_str());
    Fail(target, error);
}

}  // namespace quorlen::platform
