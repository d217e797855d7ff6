/*
 * Feeds a table view from a query result through a fixed list of columns. Carregar swaps the rows
 * and looks up each column's field once, so data finds a cell's field by position instead of by
 * name. The column list is held as a span, not copied, so its storage must outlive the model.
 */
#include "app/janela/GradeModelo.h"

#include <QFont>

#include "platform/db/DbField.h"

namespace quorlen::app {

namespace {

bool ADireita(TTipoColuna tipo) { return tipo == TTipoColuna::Numero || tipo == TTipoColuna::Valor; }

}  // namespace

TGradeModelo::TGradeModelo(std::span<const TColunaGrade> colunas, bool alinharTitulos, QObject* pai)
    : QAbstractTableModel(pai), colunas_(colunas), alinharTitulos_(alinharTitulos) {}

void TGradeModelo::Carregar(const std::optional<platform::DbResult>& linhas) {
    // Rows and field positions change inside one reset, so the view never pairs new rows with old
    // positions.
    beginResetModel();
    linhas_ = linhas;
    campos_.clear();
    if (linhas_) {
        for (const TColunaGrade& coluna : colunas_) campos_.push_back(linhas_->FindColumn(coluna.Campo));
    }
    endResetModel();
}

// A valid parent is a cell, and the cells of a flat table have no children.
int TGradeModelo::rowCount(const QModelIndex& pai) const { return pai.isValid() || !linhas_ ? 0 : linhas_->RowCount(); }

int TGradeModelo::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant TGradeModelo::data(const QModelIndex& indice, int papel) const {
    if (!linhas_ || !indice.isValid()) return {};
    const TColunaGrade& coluna = colunas_[static_cast<size_t>(indice.column())];
    if (papel == Qt::TextAlignmentRole) {
        // Cells align by column type whatever alinharTitulos_ says; that flag affects the titles
        // alone.
        return QVariant::fromValue((ADireita(coluna.Tipo) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (papel != Qt::DisplayRole) return {};
    const int campo = campos_[static_cast<size_t>(indice.column())];
    // FindColumn gave a negative position for a field the rows lack, which must not reach DbField.
    if (campo < 0) return QString();
    const platform::DbField campoDaLinha(*linhas_, indice.row(), campo);
    // The grid shows money with its cents, in the program's own form whatever
    // the locale ("1250.00"); the field's own text, which the workflows read,
    // drops trailing zeros.
    if (coluna.Tipo == TTipoColuna::Valor && !campoDaLinha.IsNull())
        return QString::fromStdString(campoDaLinha.AsCurrency().Format(2));
    return QString::fromStdString(campoDaLinha.AsString());
}

QVariant TGradeModelo::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Row titles count from one: section 0 shows 1.
    if (orientacao == Qt::Vertical) return papel == Qt::DisplayRole ? QVariant(secao + 1) : QVariant();
    if (secao < 0 || secao >= columnCount()) return {};
    const TColunaGrade& coluna = colunas_[static_cast<size_t>(secao)];
    switch (papel) {
        case Qt::DisplayRole:
            return QString::fromUtf8(coluna.Titulo);
        case Qt::FontRole: {
            QFont fonte;
            fonte.setBold(coluna.Negrito);
            return fonte;
        }
        case Qt::TextAlignmentRole: {
            // Titles stay left unless alinharTitulos_ is set; then Numero and Valor go right and
            // Data is centred, though date cells themselves stay left.
            Qt::Alignment alinhamento = Qt::AlignLeft;
            if (alinharTitulos_ && ADireita(coluna.Tipo)) alinhamento = Qt::AlignRight;
            if (alinharTitulos_ && coluna.Tipo == TTipoColuna::Data) alinhamento = Qt::AlignHCenter;
            return QVariant::fromValue(alinhamento | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

}  // namespace quorlen::app
