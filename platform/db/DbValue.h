#pragma once
// A value that goes to the database beside a statement's text. It is bound as
// a parameter, so it never changes what the statement does; its literal form
// (in apostrophes, apostrophes doubled) exists only to show the statement to
// the user in the form the store's staff know.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Currency.h"

namespace quorlen::platform {

class DbValue {
public:
    enum class Kind {
        Null,
        Text,
        // Text whose shown literal also doubles every "\" (the form in which
        // the store's scripts carry XML and free texts); bound unchanged.
        TextDoubledBackslashes,
        Integer,
        Decimal,
        // Date and time keep the text the caller wrote ("2024/03/05",
        // "2024-03-05", "13:45:00"); the server reads it as its column's type.
        Date,
        Time,
    };

    static DbValue Null();
    static DbValue Text(std::string text);
    static DbValue TextDoubledBackslashes(std::string text);
    static DbValue Integer(int64_t value);
    // The shortest decimal text with "." (12.5, 10).
    static DbValue Decimal(Currency value);
    static DbValue Date(std::string text);
    static DbValue Time(std::string text);

    Kind GetKind() const { return kind_; }
    // The raw value as bound; empty for Null.
    const std::string& Raw() const { return text_; }

    // What goes to the server: nothing for Null, else the raw text.
    std::optional<std::string> Parameter() const;
    // The value as an SQL literal, for display only.
    std::string Literal() const;
    // The same literal written at the end of out.
    void AppendLiteral(std::string& out) const;

    bool operator==(const DbValue&) const = default;

private:
    DbValue(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

    Kind kind_ = Kind::Null;
    std::string text_;
};

// "'" + text with every apostrophe doubled + "'".
std::string QuotedSqlLiteral(const std::string& text);

}  // namespace quorlen::platform
