/*
 * Makes values from a kind and a text, and gives them out as a parameter for the server or as an
 * SQL literal for display. Numbers become text when the value is made, so both forms show the same
 * digits. The kind decides whether the parameter is null and how the literal is quoted; it never
 * alters the bound text.
 */
#include "platform/db/DbValue.h"

#include <algorithm>
#include <string_view>

namespace quorlen::platform {

DbValue DbValue::Null() { return DbValue(Kind::Null, {}); }
DbValue DbValue::Text(std::string text) { return DbValue(Kind::Text, std::move(text)); }
DbValue DbValue::TextDoubledBackslashes(std::string text) {
    return DbValue(Kind::TextDoubledBackslashes, std::move(text));
}
DbValue DbValue::Integer(int64_t value) { return DbValue(Kind::Integer, std::to_string(value)); }
// The literal of a decimal goes without apostrophes, where a comma would split it into two SQL
// items.
DbValue DbValue::Decimal(Currency value) { return DbValue(Kind::Decimal, value.ToString('.')); }
DbValue DbValue::Date(std::string text) { return DbValue(Kind::Date, std::move(text)); }
DbValue DbValue::Time(std::string text) { return DbValue(Kind::Time, std::move(text)); }

std::optional<std::string> DbValue::Parameter() const {
    // Only the kind makes a null: Text("") still binds an empty string.
    if (kind_ == Kind::Null) return std::nullopt;
    return text_;
}

namespace {

// text in apostrophes, every apostrophe doubled and, when asked, every "\"
// too. The marks are found by the library's byte search, one kind at a
// time: an XML of kilobytes has few of them.
void AppendQuoted(std::string& out, std::string_view text, bool doubleBackslashes) {
    out.reserve(out.size() + text.size() + 2);
    out += '\'';
    size_t from = 0;
    size_t apostrophe = text.find('\'');
    size_t backslash = doubleBackslashes ? text.find('\\') : std::string_view::npos;
    // With backslashes doubled, a'b\c has its marks at 1 and 3: the first round writes a'', the
    // second b\\, and the tail c follows. An absent mark is npos, the largest size_t, so min picks
    // the one that exists.
    while (apostrophe != std::string_view::npos || backslash != std::string_view::npos) {
        const size_t mark = std::min(apostrophe, backslash);
        out.append(text.substr(from, mark + 1 - from));
        out += text[mark];
        from = mark + 1;
        // Only the mark just written is searched for again; the other one still lies ahead of
        // from.
        if (mark == apostrophe) apostrophe = text.find('\'', from);
        else backslash = text.find('\\', from);
    }
    out.append(text.substr(from));
    out += '\'';
}

}  // namespace

std::string DbValue::Literal() const {
    std::string out;
    AppendLiteral(out);
    return out;
}

void DbValue::AppendLiteral(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "NULL";
            return;
        case Kind::Integer:
        case Kind::Decimal:
            out += text_;
            return;
        case Kind::TextDoubledBackslashes:
            AppendQuoted(out, text_, true);
            return;
        case Kind::Text:
        case Kind::Date:
        case Kind::Time:
            break;
    }
    AppendQuoted(out, text_, false);
}

std::string QuotedSqlLiteral(const std::string& text) {
    std::string out;
    AppendQuoted(out, text, false);
    return out;
}

}  // namespace quorlen::platform
