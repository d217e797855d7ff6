#pragma once
// One field of the current row of a query, read in the forms the workbench
// expects of its database driver: as text a date reads "dd/mm/yyyy", a time
// "hh:nn:ss", a timestamp "dd/mm/yyyy hh:nn:ss" (the date alone at midnight),
// a decimal in its shortest form with "." (12.5, 10), a Boolean True or False,
// and a fixed-width text keeps its padding blanks; null reads as empty text or
// zero.
#include <cstdint>
#include <string>

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/DbResult.h"

namespace quorlen::platform {

class DbField {
public:
    DbField(DbResult result, int row, int column) : result_(std::move(result)), row_(row), column_(column) {}

    std::string FieldName() const { return result_.ColumnName(column_); }
    bool IsNull() const { return result_.IsNull(row_, column_); }
    std::string AsString() const;
    // Raise EConvertError when the text is not a number; decimals are rounded
    // to the nearest (halves to even).
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    Currency AsCurrency() const;
    double AsFloat() const;
    // Dates, times and timestamps; 0 for null.
    TDateTime AsDateTime() const;

private:
    std::string Raw() const { return result_.Value(row_, column_); }

    DbResult result_;
    int row_;
    int column_;
};

}  // namespace quorlen::platform
