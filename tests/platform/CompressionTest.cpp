/*
 * Checks Decompress against gzip, zlib and ZIP payloads built in memory and compares the result
 * with the source document. Refusals are read through MensagemDe, which turns the exception into
 * its text so that tables of cases can compare messages. One repetitive document serves the round
 * trips, the damaged inputs and the size limit.
 */
#include "platform/Compression.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "tests/support/CompressedPayloads.h"

using namespace quorlen::platform;
namespace test = quorlen::test;

namespace {

// Text with accents and enough repetition to be worth compressing.
std::string Documento() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe><xNome>Padaria São João</xNome>";
    for (int i = 0; i < 200; ++i) xml += "<item>" + std::to_string(i) + "</item>";
    return xml + "</resNFe>";
}

// Gives the message of the Exception that Decompress throws, or the fixed text in parentheses when
// it returns normally. An exception of an unrelated type is not caught here and fails the test.
std::string MensagemDe(const std::string& payload, std::size_t limite = kMaxDecompressedSize) {
    try {
        Decompress(payload, limite);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(nenhuma exceção)";
}

}  // namespace

TEST(Compression, EachFormatIsRecognisedByItsFirstBytesAndGivesTheOriginal) {
    const std::string doc = Documento();
    const std::pair<const char*, std::string> casos[] = {
        {"gzip", CompressGzip(doc)},
        {"zlib default", test::ZlibStream(doc)},
        {"zlib fastest (78 01)", test::ZlibStream(doc, 1)},
        {"zlib best (78 DA)", test::ZlibStream(doc, 9)},
        {"zip", test::ZipArchive({{"doc.xml", doc}})},
        {"zip with a folder entry first", test::ZipArchive({{"pasta/", ""}, {"pasta/doc.xml", doc}})},
    };
    for (const auto& [nome, payload] : casos) EXPECT_EQ(Decompress(payload), doc) << nome;
}

TEST(Compression, GzipOfNothingAndOfBinaryBytesRoundTrips) {
    // The explicit length of 6 keeps the leading NUL; the gzip signature inside the data must come
    // back as plain content.
    const std::string binario("\0\x1f\x8b\xff\r\n", 6);
    for (const std::string& bytes : {std::string(), binario}) EXPECT_EQ(Decompress(CompressGzip(bytes)), bytes);
    EXPECT_EQ(CompressGzip("x").substr(0, 3), std::string("\x1f\x8b\x08", 3));
}

TEST(Compression, ZipGivesTheFirstFileOfSeveral) {
    EXPECT_EQ(Decompress(test::ZipArchive({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}})), "<a/>");
}

TEST(Compression, DamagedTruncatedAndForeignPayloadsAreRefusedWithAMessage) {
    const std::string doc = Documento();
    std::string gzipCorrompido = CompressGzip(doc);
    // Flipping bits in the middle leaves the header recognisable, so the refusal has to come from
    // the compressed data or its checksum, not from format detection.
    gzipCorrompido[gzipCorrompido.size() / 2] ^= 0x55;
    const std::string zip = test::ZipArchive({{"doc.xml", doc}});
    const std::pair<const char*, std::string> casos[] = {
        {"empty", ""},
        {"plain XML", doc},
        {"gzip cut in half", CompressGzip(doc).substr(0, 40)},
        {"gzip with a flipped byte", gzipCorrompido},
        {"zlib cut short", test::ZlibStream(doc).substr(0, 30)},
        {"zip cut short", zip.substr(0, zip.size() / 2)},
        {"zip without files", test::ZipArchive({{"pasta/", ""}})},
    };
    for (const auto& [nome, payload] : casos) EXPECT_NE(MensagemDe(payload), "(nenhuma exceção)") << nome;
    // Plain XML matches none of the three formats, so its exact message is known; the other cases
    // need only be refused.
    EXPECT_EQ(MensagemDe(doc), "Formato de compactação não reconhecido (esperado gzip, zlib ou ZIP)");
}

TEST(Compression, APayloadThatWouldPassTheLimitIsRefusedInEveryFormat) {
    const std::string doc = Documento();
    const std::string esperado =
        "Conteúdo descompactado excede o limite de " + std::to_string(doc.size() - 1) + " bytes";
    const std::pair<const char*, std::string> casos[] = {
        {"gzip", CompressGzip(doc)},
        {"zlib", test::ZlibStream(doc)},
        {"zip", test::ZipArchive({{"doc.xml", doc}})},
    };
    for (const auto& [nome, payload] : casos) {
        // The limit is inclusive: doc.size() bytes pass, while a limit one byte lower is refused
        // with that lower number in the message.
        EXPECT_EQ(Decompress(payload, doc.size()), doc) << nome;
        EXPECT_EQ(MensagemDe(payload, doc.size() - 1), esperado) << nome;
    }
}

TEST(Compression, TheDefaultLimitStopsASmallPayloadOfMoreThan64MiB) {
    // About 64 KiB of gzip that would give 64 MiB and one byte of zeros.
    const std::string bomba = CompressGzip(std::string(kMaxDecompressedSize + 1, '\0'));
    // Confirms the premise: the payload itself is under 100 KiB, so the refusal can come only from
    // the size of the output.
    ASSERT_LT(bomba.size(), 100u * 1024u);
    // The limit is the default argument of MensagemDe; 67108864 is 64 * 1024 * 1024.
    EXPECT_EQ(MensagemDe(bomba), "Conteúdo descompactado excede o limite de 67108864 bytes");
}
