/*
 * Builds a statement as a list of pieces, each SQL text or a value, and renders it either with
 * numbered placeholders beside a separate parameter list or as one readable text with literals.
 * The renderings walk the pieces in the same order, which is what ties a placeholder to its
 * parameter. Both forms of Append go through Sql and Value, so neighbouring texts are joined there
 * too.
 */
#include "platform/db/DbStatement.h"

#include <charconv>

namespace quorlen::platform {

DbStatement& DbStatement::Sql(std::string_view sql) {
    // An empty text leaves no piece, so it changes neither Empty() nor a comparison.
    if (sql.empty()) return *this;
    // Equality compares piece by piece: Sql("a") then Sql("b") must give the single piece "ab" to
    // equal Sql("ab").
    if (!pieces_.empty() && std::holds_alternative<std::string>(pieces_.back())) {
        std::get<std::string>(pieces_.back()).append(sql);
    } else {
        pieces_.emplace_back(std::string(sql));
    }
    return *this;
}

DbStatement& DbStatement::Value(DbValue value) {
    pieces_.emplace_back(std::move(value));
    return *this;
}

DbStatement& DbStatement::Append(DbStatement&& other) {
    for (auto& piece : other.pieces_) {
        if (auto* sql = std::get_if<std::string>(&piece)) {
            Sql(*sql);
        } else {
            Value(std::move(std::get<DbValue>(piece)));
        }
    }
    // The moved-from values go too, so other ends as an empty statement.
    other.pieces_.clear();
    return *this;
}

DbStatement& DbStatement::Append(const DbStatement& other) {
    for (const auto& piece : other.pieces_) {
        if (const auto* sql = std::get_if<std::string>(&piece)) {
            Sql(*sql);
        } else {
            Value(std::get<DbValue>(piece));
        }
    }
    return *this;
}

std::string DbStatement::ParameterisedSql() const {
    size_t size = 0;
    for (const auto& piece : pieces_) {
        const auto* sql = std::get_if<std::string>(&piece);
        // Room for "$" and three digits; a longer number only makes the string grow.
        size += sql != nullptr ? sql->size() : 4;
    }
    std::string out;
    out.reserve(size);
    int number = 0;
    for (const auto& piece : pieces_) {
        if (const auto* sql = std::get_if<std::string>(&piece)) {
            out += *sql;
        } else {
            // Twelve characters hold any int. to_chars writes no terminating zero, so the digits
            // are appended up to end.
            char digits[12];
            const auto end = std::to_chars(digits, digits + sizeof digits, ++number).ptr;
            out += '$';
            out.append(digits, end);
        }
    }
    return out;
}

std::vector<std::optional<std::string>> DbStatement::Parameters() const {
    std::vector<std::optional<std::string>> out;
    for (const auto& piece : pieces_) {
        // A null still takes its place as nullopt; skipping it would shift the later parameters
        // against their numbers.
        if (const auto* value = std::get_if<DbValue>(&piece)) out.push_back(value->Parameter());
    }
    return out;
}

// The pointers lead into pieces_, so they hold only while the statement lives and is not changed.
std::vector<const DbValue*> DbStatement::Values() const {
    std::vector<const DbValue*> out;
    for (const auto& piece : pieces_) {
        if (const auto* value = std::get_if<DbValue>(&piece)) out.push_back(value);
    }
    return out;
}

std::string DbStatement::Text() const {
    size_t size = 0;
    for (const auto& piece : pieces_) {
        const auto* sql = std::get_if<std::string>(&piece);
        size += sql != nullptr ? sql->size() : std::get<DbValue>(piece).Raw().size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& piece : pieces_) {
        if (const auto* sql = std::get_if<std::string>(&piece)) {
            out += *sql;
        } else {
            std::get<DbValue>(piece).AppendLiteral(out);
        }
    }
    return out;
}

}  // namespace quorlen::platform
