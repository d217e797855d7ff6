#include "app/janela/DialogoArquivo.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace quorlen::app {

namespace {

// The columns of Qt's file model.
constexpr int kColunaTamanho = 1;
constexpr int kColunaModificacao = 3;

class ModeloNaLocalePadrao final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int papel) const override {
        const auto* arquivos = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (papel != Qt::DisplayRole || arquivos == nullptr) return QIdentityProxyModel::data(indice, papel);
        const QModelIndex origem = mapToSource(indice);
        if (indice.column() == kColunaModificacao)
            return QLocale().toString(arquivos->lastModified(origem), QLocale::ShortFormat);
        // A folder has no size to show.
        if (indice.column() == kColunaTamanho && !arquivos->isDir(origem))
            return QLocale().formattedDataSize(arquivos->size(origem));
        return QIdentityProxyModel::data(indice, papel);
    }
};

}  // namespace

TDialogoArquivo::TDialogoArquivo(QWidget* pai, const QString& pasta) : QFileDialog(pai, QString(), pasta) {
    setOption(QFileDialog::DontUseNativeDialog);
    // The dialog owns its model.
    setProxyModel(new ModeloNaLocalePadrao);
    // Qt sizes the date column for a two-digit year and an English title;
    // the window's dates and Portuguese title are wider.
    if (QTreeView* lista = findChild<QTreeView*>()) {
        QHeaderView* titulos = lista->header();
        const QString data = QLocale().toString(QDateTime(QDate(2026, 12, 16), QTime(18, 13)), QLocale::ShortFormat);
        // The text's margins in a cell, as the style draws them.
        const int margens = 2 * (lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1);
        titulos->resizeSection(kColunaModificacao, std::max(titulos->sectionSizeHint(kColunaModificacao),
                                                            lista->fontMetrics().horizontalAdvance(data) + margens));
    }
}

std::optional<std::string> TDialogoArquivo::Escolher() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
    return selectedFiles().constFirst().toStdString();
}

}  // namespace quorlen::app
