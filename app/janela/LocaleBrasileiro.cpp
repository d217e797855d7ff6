#include "app/janela/LocaleBrasileiro.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace quorlen::app {

namespace {

// Qt 6 asks for its file icon provider's texts (a folder's type, "Folder"),
// under a context of their own, where the translations of this Qt still file
// them under the file dialog's.
class TradutorQt final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* texto, const char* desambiguacao, int n) const override {
        QString traduzido = QTranslator::translate(contexto, texto, desambiguacao, n);
        if (traduzido.isEmpty() && qstrcmp(contexto, "QAbstractFileIconProvider") == 0)
            traduzido = QTranslator::translate("QFileDialog", texto, desambiguacao, n);
        return traduzido;
    }
};

}  // namespace

bool InstalarLocaleBrasileiro(QCoreApplication& app, const QString& pasta) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The application owns the translator: Qt reads it for as long as the
    // program runs.
    auto* tradutor = new TradutorQt(&app);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
        delete tradutor;
        return false;
    }
    return QCoreApplication::installTranslator(tradutor);
}

}  // namespace quorlen::app
