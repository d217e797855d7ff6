#pragma once
// The rows a statement returned, owned; text is already UTF-8.
#include <memory>
#include <string>
#include <string_view>

using PGresult = struct pg_result;

namespace quorlen::platform {

class DbResult {
public:
    DbResult(PGresult* result, std::string clientEncoding);

    int RowCount() const;
    int ColumnCount() const;
    std::string ColumnName(int column) const;
    // Index of the column whose name matches without regard to letter case; -1 when none.
    int FindColumn(std::string_view name) const;
    // The server's type number of the column.
    unsigned TypeOid(int column) const;
    bool IsNull(int row, int column) const;
    // The value in the server's text form, in UTF-8; empty for null.
    std::string Value(int row, int column) const;
    // Rows touched by a change; 0 for other statements.
    long long RowsAffected() const;
    // The server's tag of the command that ran ("COMMIT", "INSERT 0 1"...).
    std::string CommandTag() const;

private:
    struct Free {
        void operator()(PGresult* result) const;
    };
    std::shared_ptr<PGresult> result_;
    std::string encoding_;
};

}  // namespace quorlen::platform
