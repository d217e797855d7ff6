#pragma once
// A read-only table model over the rows of a query: one column per field of
// a grid's column list, each cell the field's text as the query reads it
// (dates dd/mm/yyyy, decimals with ".") but money with its two decimals,
// "1250.00", whatever the locale (an empty value stays empty). Fields are
// found by name without regard to letter case; a field the rows lack shows
// empty.
#include <QAbstractTableModel>
#include <optional>
#include <span>
#include <vector>

#include "app/loja/GradeColunas.h"
#include "platform/db/DbResult.h"

namespace quorlen::app {

class TGradeModelo final : public QAbstractTableModel {
public:
    // alinharTitulos: number titles to the right and date titles centred.
    TGradeModelo(std::span<const TColunaGrade> colunas, bool alinharTitulos, QObject* pai);

    // Shows these rows; none (a closed query) shows an empty grid.
    void Carregar(const std::optional<platform::DbResult>& linhas);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    std::span<const TColunaGrade> colunas_;
    bool alinharTitulos_;
    std::optional<platform::DbResult> linhas_;
    std::vector<int> campos_;  // column of the rows behind each grid column; -1 when missing
};

}  // namespace quorlen::app
