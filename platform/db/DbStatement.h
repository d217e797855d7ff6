#pragma once
// One SQL statement: the program's own text with values in between. The server
// receives the text with $1, $2... in place of the values and the values apart
// (one statement per call, so a value can never end a statement and start
// another); the user is shown the same statement with the values written as
// literals.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/DbValue.h"

namespace quorlen::platform {

class DbStatement {
public:
    DbStatement() = default;
    // sql is text of the program, never text from outside.
    explicit DbStatement(std::string_view sql) { Sql(sql); }

    DbStatement& Sql(std::string_view sql);
    DbStatement& Value(DbValue value);
    DbStatement& Append(const DbStatement& other);
    // The same, the values moved rather than copied out of a statement built
    // only to be appended.
    DbStatement& Append(DbStatement&& other);

    bool Empty() const { return pieces_.empty(); }
    // The same text with the same values in the same places.
    bool operator==(const DbStatement&) const = default;

    // The text sent to the server, values as $1, $2...
    std::string ParameterisedSql() const;
    std::vector<std::optional<std::string>> Parameters() const;
    // The values in the order of their numbers, where they are: what
    // Parameters copies, for a caller that converts them anyway.
    std::vector<const DbValue*> Values() const;
    // The statement as shown to the user, values as literals.
    std::string Text() const;

private:
    std::vector<std::variant<std::string, DbValue>> pieces_;
};

}  // namespace quorlen::platform
