#pragma once
// A grid's data source: shows a query's rows in a table view and keeps the
// query's current row and the view's current row one and the same, calling
// the after-scroll handler after every move.
#include <QObject>
#include <functional>
#include <span>

#include "app/janela/GradeModelo.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

class QTableView;

namespace quorlen::app {

class TFonteDados final : public QObject {
public:
    explicit TFonteDados(platform::DbQuery& consulta) : consulta_(consulta) {}

    // Puts the columns' model into the view (the view owns it).
    void Ligar(QTableView& grade, std::span<const TColunaGrade> colunas, bool alinharTitulos);

    std::function<void()> AfterScroll;

    // Closes the query and empties the grid.
    void Fechar();
    // Opens the statement on the query (closed first; closed still when the
    // database refuses it, whose error goes on to the caller), moves to its
    // last row and shows the rows.
    void Abrir(const platform::DbStatement& sql);
    // Shows the query's rows as they are now, on its current row, from the
    // first column.
    void Mostrar();

private:
    void Rolou(int linha);

    platform::DbQuery& consulta_;
    QTableView* grade_ = nullptr;
    TGradeModelo* modelo_ = nullptr;
    // While the view is being moved to the query's row, its own signal is not
    // a move of the user.
    bool sincronizando_ = false;
};

}  // namespace quorlen::app
