#pragma once
// A single-byte text in the system code page (Windows-1252): the form in which
// the workbench reads files for storage and in which the store database keeps
// them. The bytes are held as they are; only the conversions below turn them
// into the program's UTF-8 text and back.
#include <string>
#include <string_view>
#include <utility>

namespace quorlen::platform {

class AnsiString {
public:
    AnsiString() = default;
    static AnsiString FromBytes(std::string bytes);
    // Characters outside Windows-1252 become "?", as the system's conversion does.
    static AnsiString FromUtf8(std::string_view text);

    const std::string& Bytes() const { return bytes_; }
    std::string ToUtf8() const;
    bool IsEmpty() const { return bytes_.empty(); }

    bool operator==(const AnsiString&) const = default;

private:
    explicit AnsiString(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

}  // namespace quorlen::platform
