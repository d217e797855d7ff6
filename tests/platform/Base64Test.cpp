/*
 * Checks the Base64 codec in both directions, with each padding length and raw bytes such as NUL,
 * plus the upper-case hex writer.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

#include "platform/Exception.h"

using namespace quorlen::platform;

TEST(Base64, EncodesAndDecodesEveryPaddingLength) {
    const std::pair<std::string, std::string> casos[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto& [bytes, texto] : casos) {
        EXPECT_EQ(EncodeBase64(bytes), texto);
        EXPECT_EQ(DecodeBase64(texto), bytes);
    }
}

TEST(Base64, DecodingSkipsLineBreaksAndRefusesForeignCharacters) {
    EXPECT_EQ(DecodeBase64(" Zm9v\r\nYmFy\n"), "foobar");
    // Refused in turn: a foreign character, an incomplete group of four, data after the padding,
    // and a single character with three padding signs.
    for (const char* ruim : {"Zm9v!", "Zm9", "Zg==Zg==", "Z==="}) EXPECT_THROW(DecodeBase64(ruim), Exception) << ruim;
}

TEST(Base64, HexUpperWritesTwoDigitsPerByte) { EXPECT_EQ(HexUpper(std::string("\x00\x9a\xff", 3)), "009AFF"); }
