#pragma once
// Holds the process's file size limit (RLIMIT_FSIZE) at a number of bytes for
// its lifetime, with SIGXFSZ ignored, so that a write past the limit fails half
// way with EFBIG, as it does on a full disk. Every test runs in a process of
// its own, so nothing else writes under the limit.
//
//   test::FileSizeLimit limite(4096);
//   ... a write of 8 KiB into a file now fails after 4 KiB ...
#include <sys/resource.h>

#include <csignal>

namespace quorlen::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace quorlen::test
