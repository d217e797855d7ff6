#include "platform/WindowsCodePages.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <type_traits>

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace quorlen::platform {

namespace {

// Code pages whose iconv name is not "CP" and the number: a range maps to the
// prefix followed by the number less the offset, a single page to the prefix
// alone (offset 0 marks it).
struct Range {
    unsigned first;
    unsigned last;
    const char* prefix;
    unsigned offset;
};

constexpr Range kRanges[] = {
    {0, 0, "CP1252", 0},
    {20127, 20127, "ASCII", 0},
    {28591, 28605, "ISO-8859-", 28590},
    {65001, 65001, "UTF-8", 0},
};

constexpr const char* kWindows1252 = "CP1252";
constexpr const char* kUtf8 = "UTF-8";

std::string NameOf(unsigned codePage) {
    for (const Range& f : kRanges)
        if (codePage >= f.first && codePage <= f.last)
            return f.offset == 0 ? f.prefix : f.prefix + std::to_string(codePage - f.offset);
    return "CP" + std::to_string(codePage);
}

struct IconvClose {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvClose>;

Converter OpenToUtf8(const std::string& name) {
    iconv_t cd = iconv_open(kUtf8, name.c_str());
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

std::string Convert(iconv_t cd, std::string_view bytes) {
    std::string out;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t result = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, static_cast<size_t>(o - buffer));
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: the byte starts no character of the page.
        AppendUtf8(out, 0xFFFD);
        ++in;
        --inLeft;
    }
    return out;
}

}  // namespace

std::optional<std::string> IconvNameOfCodePage(unsigned codePage) {
    std::string name = NameOf(codePage);
    if (!OpenToUtf8(name)) return std::nullopt;
    return name;
}

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
    const std::string name = NameOf(codePage);
    if (name == kUtf8) return std::string(bytes);
    if (name == kWindows1252) return Windows1252ToUtf8(bytes);
    const Converter cd = OpenToUtf8(name);
    if (!cd) throw Exception("Página de código não suportada: " + std::to_string(codePage));
    return Convert(cd.get(), bytes);
}

}  // namespace quorlen::platform
