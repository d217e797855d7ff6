#pragma once
// ScratchText: a writable text of a known size kept on the stack when it is
// short (numbers, tag names), on the heap past that, so that the hot paths
// that build one need no allocation for the texts they usually see. It
// points into itself: neither copied nor moved.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlen::platform {

class ScratchText {
public:
    // size characters, unset.
    explicit ScratchText(size_t size) : size_(size) {
        if (size > sizeof local_) {
            heap_.resize(size);
            data_ = heap_.data();
        }
    }
    // A copy of s.
    explicit ScratchText(std::string_view s) : ScratchText(s.size()) { s.copy(data_, s.size()); }
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    size_t size() const { return size_; }
    char* data() { return data_; }
    char& operator[](size_t i) { return data_[i]; }
    std::string_view View() const { return {data_, size_}; }
    // Keeps the first size characters.
    void Shrink(size_t size) { size_ = size; }

private:
    char local_[64];
    std::string heap_;
    char* data_ = local_;
    size_t size_;
};

}  // namespace quorlen::platform
