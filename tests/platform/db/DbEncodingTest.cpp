/*
 * Converts text between UTF-8 and the encoding named for a session, both ways, over one table of
 * cases.
 */
#include "platform/db/DbEncoding.h"

#include <gtest/gtest.h>

using namespace quorlen::platform;

TEST(DbEncoding, TextCrossesTheWireInTheSessionsEncoding) {
    struct Case {
        const char* encoding;
        std::string utf8;
        std::string wire;
        std::string back;  // what the program reads when the wire text comes back
    };
    // € is byte 80 in WIN1252 but absent from LATIN1, so there it leaves as "?" and returns as
    // "?".
    const Case cases[] = {
        {"WIN1252", "Ação €", "A\xE7\xE3o \x80", "Ação €"},
        {"win1252", "a→b", "a?b", "a?b"},
        {"LATIN1", "Ação ½", "A\xE7\xE3o \xBD", "Ação ½"},
        {"LATIN1", "€", "?", "?"},
        {"UTF8", "Ação €", "Ação €", "Ação €"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.utf8);
        EXPECT_EQ(Utf8ToDbText(c.utf8, c.encoding), c.wire);
        EXPECT_EQ(DbTextToUtf8(c.wire, c.encoding), c.back);
    }
}
