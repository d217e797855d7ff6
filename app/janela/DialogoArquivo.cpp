#include "app/janela/DialogoArquivo.h"

#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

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
}

std::optional<std::string> TDialogoArquivo::Escolher() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return std::nullopt;
    return selectedFiles().constFirst().toStdString();
}

}  // namespace quorlen::app
