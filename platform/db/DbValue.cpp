#include "platform/db/DbValue.h"

#include "platform/Text.h"

namespace quorlen::platform {

DbValue DbValue::Null() { return DbValue(Kind::Null, {}); }
DbValue DbValue::Text(std::string text) { return DbValue(Kind::Text, std::move(text)); }
DbValue DbValue::TextDoubledBackslashes(std::string text) {
    return DbValue(Kind::TextDoubledBackslashes, std::move(text));
}
DbValue DbValue::Integer(int64_t value) { return DbValue(Kind::Integer, std::to_string(value)); }
DbValue DbValue::Decimal(Currency value) { return DbValue(Kind::Decimal, value.ToString('.')); }
DbValue DbValue::Date(std::string text) { return DbValue(Kind::Date, std::move(text)); }
DbValue DbValue::Time(std::string text) { return DbValue(Kind::Time, std::move(text)); }

std::optional<std::string> DbValue::Parameter() const {
    if (kind_ == Kind::Null) return std::nullopt;
    return text_;
}

std::string DbValue::Literal() const {
    switch (kind_) {
        case Kind::Null:
            return "NULL";
        case Kind::Integer:
        case Kind::Decimal:
            return text_;
        case Kind::TextDoubledBackslashes:
            return QuotedSqlLiteral(ReplaceAll(text_, "\\", "\\\\"));
        case Kind::Text:
        case Kind::Date:
        case Kind::Time:
            break;
    }
    return QuotedSqlLiteral(text_);
}

std::string QuotedSqlLiteral(const std::string& text) { return "'" + ReplaceAll(text, "'", "''") + "'"; }

}  // namespace quorlen::platform
