/*
 * Builds zlib, gzip and ZIP data in memory for tests. Each function reserves or measures the full
 * output size, lets the library write into a string and returns that string. A library call that
 * reports failure in a checked step raises runtime_error.
 */
#include "tests/support/CompressedPayloads.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

namespace quorlen::test {

std::string ZlibStream(std::string_view bytes, int level) {
    // An upper bound for the output; compress2 replaces it with the real length, to which the
    // string is then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    out.resize(size);
    return out;
}

std::string GzipStream(std::string_view bytes) {
    z_stream stream{};
    // 15 window bits, plus 16 for the gzip header and trailer.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // With room for the worst case, a single deflate call with Z_FINISH can take all the input and
    // end the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // The result is kept and tested only after deflateEnd, so the stream's memory is released on
    // failure too.
    const int resultado = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (resultado != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return out;
}

std::string ZipArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // Closing the archive gives up its reference to the buffer; this extra one keeps the buffer
    // alive for reading afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open_from_source failed");
    for (const auto& [name, bytes] : files) {
        // libzip does not copy these bytes and reads them only in zip_close, so files must stay
        // unchanged until then.
        zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("zip_file_add failed");
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    zip_source_open(buffer);
    // The position at the end gives the archive's size; the source must go back to the start
    // before it is read.
    zip_source_seek(buffer, 0, SEEK_END);
    std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

}  // namespace quorlen::test
