/*
 * Keeps a statement's whole result and moves a row index over it, so walking the rows asks nothing
 * of the server. The opening methods differ only in the connection call they hand to OpenWith; the
 * executing ones close the query and keep no rows. Field reads go through OpenResult, which raises
 * on a closed query, and then need at least one row.
 */
#include "platform/db/DbQuery.h"

#include <algorithm>

#include "platform/db/DbError.h"

namespace quorlen::platform {

void DbQuery::Open(const DbStatement& statement) {
    OpenWith([&] { return connection_->Execute(statement); }, statement);
}

void DbQuery::OpenPrepared(const DbStatement& statement) {
    OpenWith([&] { return connection_->ExecutePrepared(statement); }, statement);
}

void DbQuery::OpenPreparedInNewTransaction(const DbStatement& statement, const std::vector<DbStatement>& setup) {
    OpenWith([&] { return connection_->BeginWithPrepared(statement, setup); }, statement);
}

// The old rows go before the statement runs, so a failure leaves the query closed. The statement
// is remembered only after success, and First comes last because it counts the new rows.
void DbQuery::OpenWith(const std::function<DbResult()>& run, const DbStatement& statement) {
    Close();
    result_ = run();
    statement_ = statement;
    First();
}

void DbQuery::Refresh() {
    // Statement and row number are copied first, as Open resets both. The rerun is a plain Execute
    // even after a prepared opening, so it begins no second transaction.
    const DbStatement statement = statement_;
    const int recNo = RecNo();
    OpenResult();  // raises when the query is closed
    Open(statement);
    SetRecNo(recNo);
}

long long DbQuery::ExecSQL(const DbStatement& statement) {
    Close();
    rowsAffected_ = connection_->Execute(statement).RowsAffected();
    return rowsAffected_;
}

long long DbQuery::ExecPrepared(const DbStatement& statement) {
    Close();
    rowsAffected_ = connection_->ExecutePrepared(statement).RowsAffected();
    return rowsAffected_;
}

void DbQuery::ExecScript(const std::vector<DbStatement>& statements, const std::function<void()>& whileRunning) {
    Close();
    connection_->ExecuteTransaction(statements, whileRunning);
}

void DbQuery::Close() {
    result_.reset();
    rowsAffected_ = 0;
    row_ = 0;
    eof_ = bof_ = true;
}

const DbResult& DbQuery::OpenResult() const {
    if (!result_) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    return *result_;
}

int DbQuery::RecordCount() const { return result_ ? result_->RowCount() : 0; }

void DbQuery::First() {
    row_ = 0;
    eof_ = bof_ = RecordCount() == 0;
}

void DbQuery::Last() {
    row_ = RecordCount() == 0 ? 0 : RecordCount() - 1;
    eof_ = bof_ = RecordCount() == 0;
}

// At the last row only eof_ changes and the index stays: with three rows it goes 0, 1, 2, and the
// third call sets eof_ while the fields still read row three.
void DbQuery::Next() {
    bof_ = false;
    if (row_ + 1 < RecordCount()) {
        ++row_;
    } else {
        eof_ = true;
    }
}

void DbQuery::Prior() {
    eof_ = false;
    if (row_ > 0) {
        --row_;
    } else {
        bof_ = true;
    }
    // Without rows both flags must stay true, or a loop running until Eof would read a missing
    // row.
    if (RecordCount() == 0) eof_ = true;
}

int DbQuery::RecNo() const { return RecordCount() == 0 ? 0 : row_ + 1; }

void DbQuery::SetRecNo(int recNo) {
    First();
    // With four rows, 9 is clamped to 4 and gives index 3. The test matters because clamp is
    // undefined when its upper bound, here 0, is below 1.
    if (RecordCount() > 0) row_ = std::clamp(recNo, 1, RecordCount()) - 1;
}

int DbQuery::FieldCount() const { return result_ ? result_->ColumnCount() : 0; }

DbField DbQuery::FieldAt(int column) const {
    const DbResult& result = OpenResult();
    if (result.RowCount() == 0) throw EDatabaseError("No current record");
    // The field takes the row number by value, so a later Next does not move it.
    return DbField(result, row_, column);
}

DbField DbQuery::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) {
        throw EDatabaseError("List index out of bounds (" + std::to_string(index) + ")");
    }
    return FieldAt(index);
}

std::optional<DbField> DbQuery::FindField(std::string_view name) const {
    const int column = OpenResult().FindColumn(name);
    // An unknown name gives nullopt even when there are no rows; a known one then raises in
    // FieldAt.
    if (column < 0) return std::nullopt;
    return FieldAt(column);
}

DbField DbQuery::FieldByName(std::string_view name) const {
    auto field = FindField(name);
    if (!field) throw EDatabaseError(std::string(name) + ": Field not found");
    return *field;
}

}  // namespace quorlen::platform
