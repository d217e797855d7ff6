/*
 * Packs bytes into a gzip member with zlib, and unpacks gzip, zlib or ZIP input after picking the
 * reader from the first bytes. Both zlib directions run through one loop, Pump, while ZIP entries
 * are read through libzip. Output is measured against the caller's limit after each chunk, so at
 * most one chunk beyond it is gathered before the exception. Library handles sit in unique_ptr
 * guards, which release them when a loop throws.
 */
#include "platform/Compression.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/Exception.h"

namespace quorlen::platform {
namespace {

// Size of an input slice and of the stack output buffers; it has to fit zlib's 32-bit counters.
constexpr std::size_t kChunk = 64 * 1024;

enum class Format { Unknown, Gzip, Zlib, Zip };

// Each test checks the length first, so empty input ends as Unknown. The order of the tests is
// free: 1F and 50 have low nibbles 15 and 0, never the 8 a zlib header needs. For 78 9C, 0x789C is
// 30876, which is 31 * 996.
Format Detect(std::string_view b) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() >= 3 && at(0) == 0x1F && at(1) == 0x8B && at(2) == 0x08) return Format::Gzip;
    if (b.size() >= 4 && b.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return Format::Zip;
    // A zlib header: deflate with a window of at most 32 KiB, and a check
    // that makes the two bytes a multiple of 31 (78 01, 78 5E, 78 9C, 78 DA...).
    if (b.size() >= 2 && (at(0) & 0x0F) == 8 && (at(0) >> 4) <= 7 && ((at(0) << 8) | at(1)) % 31 == 0)
        return Format::Zlib;
    return Format::Unknown;
}

[[noreturn]] void TooLarge(std::size_t limit) {
    throw DecompressionLimitExceeded("Conteúdo descompactado excede o limite de " + std::to_string(limit) + " bytes");
}

[[noreturn]] void Damaged(const std::string& detail) { throw Exception("Conteúdo compactado inválido: " + detail); }

// Drives a zlib stream over the input, a slice at a time (zlib counts in 32
// bits), gathering its output until the stream ends; step runs inflate or
// deflate once, told whether the whole input has been given, and answers its code.
template <typename Step>
std::string Pump(z_stream& zs, std::string_view bytes, std::size_t limit, Step step) {
    std::string out;
    std::array<char, kChunk> buffer;
    std::size_t consumed = 0;
    for (int rc = Z_OK; rc != Z_STREAM_END;) {
        // Refills only once zlib has used up the previous slice; consumed counts bytes handed
        // over, not bytes processed.
        if (zs.avail_in == 0 && consumed < bytes.size()) {
            const std::size_t n = std::min(bytes.size() - consumed, kChunk);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            zs.avail_in = static_cast<uInt>(n);
            consumed += n;
        }
        zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
        zs.avail_out = static_cast<uInt>(buffer.size());
        // The flag turns true with the last slice and stays true, as deflate must keep getting
        // Z_FINISH until it reports the stream's end. Empty input has it true from the first
        // round.
        rc = step(consumed == bytes.size());
        out.append(buffer.data(), buffer.size() - zs.avail_out);
        if (out.size() > limit) TooLarge(limit);
        // Z_BUF_ERROR only means no progress was possible, which the next slice can cure; with
        // nothing left to give, the stream is truncated.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && consumed == bytes.size()) Damaged("fim inesperado dos dados");
        // Z_NEED_DICT lands here too, so a zlib stream that wants a preset dictionary is refused.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            Damaged(zs.msg ? zs.msg : "erro " + std::to_string(rc));
    }
    return out;
}

// windowBits 15 reads a zlib stream, 15 + 16 a gzip member.
std::string Inflate(std::string_view bytes, int windowBits, std::size_t limit) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) Damaged("falha ao iniciar o zlib");
    // Created only after the initialisation succeeded, and declared after zs so that inflateEnd
    // runs while zs still exists.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
    return Pump(zs, bytes, limit, [&zs](bool) { return inflate(&zs, Z_NO_FLUSH); });
}

struct ZipCloser {
    // Closes without writing anything back, which suits an archive opened read-only from memory.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::string ZipError(zip_error_t* error) {
    // Copied before the fini call, because the text belongs to the error object.
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// The first entry that is a file (a name not ending in "/").
std::string Unzip(std::string_view bytes, std::size_t limit) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads it in place and does not free it, so
    // bytes must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) Damaged(ZipError(&error));
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        Damaged(ZipError(&error));
    }
    zip_error_fini(&error);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name || std::string_view(name).ends_with('/')) continue;
        // Declared after archive, so the entry is closed before the archive it belongs to.
        std::unique_ptr<zip_file_t, ZipFileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!file) Damaged(zip_strerror(archive.get()));
        std::string out;
        std::array<char, kChunk> buffer;
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            // Tested before the cast below, which would turn a negative count into a huge length.
            if (n < 0) Damaged(zip_file_strerror(file.get()));
            out.append(buffer.data(), static_cast<std::size_t>(n));
            if (out.size() > limit) TooLarge(limit);
            if (n == 0) return out;
        }
    }
    Damaged("arquivo ZIP sem nenhum arquivo");
}

}  // namespace

std::string CompressGzip(std::string_view bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception("Falha ao iniciar a compactação gzip");
    const std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, deflateEnd);
    // With npos as the limit the size check cannot fire, so compression is unbounded.
    return Pump(zs, bytes, std::string::npos,
                [&zs](bool todaEntrada) { return deflate(&zs, todaEntrada ? Z_FINISH : Z_NO_FLUSH); });
}

std::string Decompress(std::string_view bytes, std::size_t limit) {
    switch (Detect(bytes)) {
        case Format::Gzip:
            return Inflate(bytes, 15 + 16, limit);
        case Format::Zlib:
            return Inflate(bytes, 15, limit);
        case Format::Zip:
            return Unzip(bytes, limit);
        case Format::Unknown:
            break;
    }
    throw Exception("Formato de compactação não reconhecido (esperado gzip, zlib ou ZIP)");
}

}  // namespace quorlen::platform
