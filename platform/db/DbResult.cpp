#include "platform/db/DbResult.h"

#include <libpq-fe.h>

#include <algorithm>

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/db/DbEncoding.h"

namespace quorlen::platform {

void DbResult::Free::operator()(PGresult* result) const { PQclear(result); }

DbResult::DbResult(PGresult* result, std::string clientEncoding)
    : result_(result, Free{}), encoding_(std::move(clientEncoding)) {}

int DbResult::RowCount() const { return PQntuples(result_.get()); }
int DbResult::ColumnCount() const { return PQnfields(result_.get()); }

std::string DbResult::ColumnName(int column) const { return DbTextToUtf8(PQfname(result_.get(), column), encoding_); }

int DbResult::FindColumn(std::string_view name) const {
    // Turning a column's name into UTF-8 changes only its bytes past ASCII,
    // which a name of plain ASCII never matches: such a name is compared with
    // the names as the server sent them, none of them converted for each
    // field a reader asks for.
    const bool ascii =
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    for (int column = 0; column < ColumnCount(); ++column) {
        if (ascii ? SameText(PQfname(result_.get(), column), name) : SameText(ColumnName(column), name)) return column;
    }
    return -1;
}

unsigned DbResult::TypeOid(int column) const { return PQftype(result_.get(), column); }

bool DbResult::IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }

std::string DbResult::Value(int row, int column) const {
    const char* raw = PQgetvalue(result_.get(), row, column);
    const int length = PQgetlength(result_.get(), row, column);
    return DbTextToUtf8(std::string_view(raw, static_cast<size_t>(length)), encoding_);
}

long long DbResult::RowsAffected() const { return StrToInt64Def(PQcmdTuples(result_.get()), 0); }

std::string DbResult::CommandTag() const { return PQcmdStatus(result_.get()); }

}  // namespace quorlen::platform
