/*
 * Checks the pieces that mail headers are made of: which text counts as an address, how free text
 * is encoded and folded, and how the date is written. Encoded text is judged by decoding it again
 * and by limits on each line, so the tests do not depend on where the encoder splits it.
 */
#include "platform/mail/MailHeaders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/Text.h"
#include "tests/support/MimeMessage.h"

namespace quorlen::platform::mail {
namespace {

TEST(MailHeaders, OnlyAPlainAddressIsAnAddress) {
    struct Caso {
        const char* endereco;
        bool aceito;
    };
    // Display forms in angle brackets and lists joined by a comma or semicolon are refused too, so
    // one string can never stand for several recipients.
    const Caso casos[] = {
        {"nfe@loja.com.br", true},
        {"contato.fiscal+nfe@sub.loja.com.br", true},
        {"", false},
        {"sem-arroba.com.br", false},
        {"@loja.com.br", false},
        {"nfe@", false},
        {"a@b@c", false},
        {"com espaco@loja.com.br", false},
        {"nfe@loja.com.br\r\nBcc: intruso@fora.com", false},
        {"<nfe@loja.com.br>", false},
        {"a@loja.com.br,b@loja.com.br", false},
        {"a@loja.com.br;b@loja.com.br", false},
    };
    for (const Caso& caso : casos) EXPECT_EQ(IsMailAddress(caso.endereco), caso.aceito) << caso.endereco;
}

TEST(MailHeaders, PlainAsciiStaysAndEverythingElseTravelsInEncodedWords) {
    EXPECT_EQ(EncodeHeaderText("Nota fiscal 123"), "Nota fiscal 123");
    // Carriage return and line feed each become one blank, hence the two blanks in the result.
    EXPECT_EQ(EncodeHeaderText("Linha\r\nBcc: intruso@fora.com"), "Linha  Bcc: intruso@fora.com")
        << "a line break must not start a header";

    const std::string literal = "=?UTF-8?B?abc?=";
    EXPECT_EQ(test::DecodeHeaderWords(EncodeHeaderText(literal)), literal) << "text that looks encoded is encoded";

    std::string longo;
    for (int i = 0; i < 6; ++i) longo += "Nota fiscal eletrônica nº 12 — ação, ";
    const std::string codificado = EncodeHeaderText(longo);
    for (std::string_view linha : SplitLines(codificado)) {
        // 76 is the longest line that RFC 2047 allows in a header holding an encoded word.
        EXPECT_LE(linha.size(), 76u) << linha;
        const std::string palavra = test::DecodeHeaderWords(Trim(linha));
        ASSERT_FALSE(palavra.empty());
        // UTF-8 continuation bytes have the form 10xxxxxx: ç is C3 A7, and A7 & C0 gives 80, so a
        // word starting there would have split the letter.
        EXPECT_NE(static_cast<unsigned char>(palavra[0]) & 0xC0, 0x80u) << "a word starts inside a character";
    }
    // Folded lines are joined again by the reader.
    EXPECT_EQ(test::DecodeHeaderWords(ReplaceAll(codificado, "\r\n", "")), longo);
}

TEST(MailHeaders, TheDateIsEnglishWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "pt_BR.UTF-8");
    // The offset is in minutes: -180 is written -0300, and 330, five hours and a half, +0530.
    EXPECT_EQ(FormatMailDate(EncodeDateTime(2026, 12, 12, 19, 31, 56), -180), "Sat, 12 Dec 2026 19:31:56 -0300");
    EXPECT_EQ(FormatMailDate(EncodeDateTime(2027, 3, 1, 8, 5, 0), 330), "Mon, 01 Mar 2027 08:05:00 +0530");
    std::setlocale(LC_ALL, antes.c_str());
}

}  // namespace
}  // namespace quorlen::platform::mail
