/*
 * Shows a table for picking one row and gives the pick as an index into the table it was built
 * from. The constructor stores in each cell a sort key and the row's original number, so sorting
 * can move rows without losing track of them. Escolhida reads that number back from the selection.
 * It looks only at the selection, not at how the dialog ended, so a cancelled dialog can still
 * give a row and the caller has to check the result of running it.
 */
#include "app/janela/DialogoEscolha.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorlen::app {

namespace {

constexpr int kChaveOrdem = Qt::UserRole;
constexpr int kLinhaDada = Qt::UserRole + 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Sorts by the key the table gave, which is the cell's text unless the text
// would sort wrongly (a date written day first).
class Celula final : public QTableWidgetItem {
public:
    explicit Celula(const TableCell& cell) : QTableWidgetItem(Q(cell.text)) {
        // With text "16/12/2026" and key "2026-12-16", the cell shows the first and sorts by the
        // second, year before month before day.
        setData(kChaveOrdem, Q(cell.sortKey.empty() ? cell.text : cell.sortKey));
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        return data(kChaveOrdem).toString().localeAwareCompare(other.data(kChaveOrdem).toString()) < 0;
    }
};

}  // namespace

DialogoEscolha::DialogoEscolha(QWidget* parent, const std::string& caption, const ChoiceTable& table)
    : QDialog(parent),
      grade_(new QTableWidget(static_cast<int>(table.rows.size()), static_cast<int>(table.headers.size()), this)) {
    setWindowTitle(Q(caption));
    QStringList cabecalhos;
    for (const std::string& header : table.headers) cabecalhos << Q(header);
    grade_->setHorizontalHeaderLabels(cabecalhos);
    for (std::size_t linha = 0; linha < table.rows.size(); ++linha) {
        // Cells beyond the headers are dropped, and a short row leaves its last columns without an
        // item.
        for (std::size_t coluna = 0; coluna < table.rows[linha].size() && coluna < table.headers.size(); ++coluna) {
            auto* celula = new Celula(table.rows[linha][coluna]);
            celula->setData(kLinhaDada, QVariant::fromValue<qulonglong>(linha));
            grade_->setItem(static_cast<int>(linha), static_cast<int>(coluna), celula);
        }
    }
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    // Turned on only after the cells are in: with sorting active, setItem could move the row being
    // filled and scatter its remaining cells.
    grade_->setSortingEnabled(true);
    grade_->resizeColumnsToContents();
    // Row 0 here is the first on screen after sorting, not necessarily the first of the table
    // given.
    grade_->selectRow(0);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grade_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grade_);
    layout->addWidget(botoes);
    resize(900, 320);
}

std::optional<std::size_t> DialogoEscolha::Escolhida() const {
    const QList<QTableWidgetItem*> selecionadas = grade_->selectedItems();
    if (selecionadas.isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(selecionadas.first()->data(kLinhaDada).toULongLong());
}

}  // namespace quorlen::app
