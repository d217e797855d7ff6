#pragma once
// A query on a connection, in the manner of the workbench's datasets: it opens
// a statement and keeps its rows, walks them with a current row, and reads the
// current row's fields by name without regard to letter case.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/db/DbConnection.h"
#include "platform/db/DbField.h"
#include "platform/db/DbResult.h"
#include "platform/db/DbStatement.h"

namespace quorlen::platform {

class DbQuery {
public:
    explicit DbQuery(DbConnection& connection) : connection_(&connection) {}

    DbConnection& Connection() const { return *connection_; }

    // Runs the statement and keeps its rows; the current row is the first.
    void Open(const DbStatement& statement);
    // As Open, through the session's prepared statement for the text
    // (DbConnection::ExecutePrepared): for a look-up made again and again.
    void OpenPrepared(const DbStatement& statement);
    // As OpenPrepared, the statement opening a transaction in the same round
    // trip as its BEGIN and the setup statements (DbConnection::BeginWithPrepared).
    void OpenPreparedInNewTransaction(const DbStatement& statement, const std::vector<DbStatement>& setup = {});
    // Runs the open statement again and stays on the same row number (the
    // last row when there are fewer now).
    void Refresh();
    // Runs a statement whose rows are not kept; the query is left closed.
    // The rows the statement touched, also kept as RowsAffected.
    long long ExecSQL(const DbStatement& statement);
    // As ExecSQL, through the session's prepared statement for the text
    // (DbConnection::ExecutePrepared).
    long long ExecPrepared(const DbStatement& statement);
    // The rows the last ExecSQL or ExecPrepared touched; 0 once the query is
    // closed or opened.
    long long RowsAffected() const { return rowsAffected_; }
    // Runs the statements as one transaction (DbConnection::ExecuteTransaction,
    // whileRunning as it takes it).
    void ExecScript(const std::vector<DbStatement>& statements, const std::function<void()>& whileRunning = {});
    void Close();
    bool Active() const { return result_.has_value(); }

    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Last();
    void Next();
    void Prior();
    // Past the last row (or no rows).
    bool Eof() const { return eof_; }
    // Before the first row (or no rows).
    bool Bof() const { return bof_; }
    // 1-based number of the current row; 0 when there is none.
    int RecNo() const;
    // Makes row recNo (1-based, clamped to the rows there are) the current one.
    void SetRecNo(int recNo);

    int FieldCount() const;
    // Raise EDatabaseError when the query is closed, has no current row or
    // (FieldByName) the field does not exist.
    DbField Fields(int index) const;
    DbField FieldByName(std::string_view name) const;
    std::optional<DbField> FindField(std::string_view name) const;
    // Every row at once, for views that show them all; raises when closed.
    const DbResult& Result() const { return OpenResult(); }

private:
    const DbResult& OpenResult() const;
    // Closes, runs the statement through the connection and keeps its rows.
    void OpenWith(const std::function<DbResult()>& run, const DbStatement& statement);
    DbField FieldAt(int column) const;

    DbConnection* connection_;
    std::optional<DbResult> result_;
    DbStatement statement_;
    int row_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    long long rowsAffected_ = 0;
};

}  // namespace quorlen::platform
