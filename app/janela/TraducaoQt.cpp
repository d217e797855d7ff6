#include "app/janela/TraducaoQt.h"

#include <QCoreApplication>
#include <QTranslator>

namespace quorlen::app {

bool InstalarTraducaoQt(QCoreApplication& app, const QString& pasta) {
    // The application owns the translator: Qt reads it for as long as the
    // program runs.
    auto* tradutor = new QTranslator(&app);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), pasta)) {
        delete tradutor;
        return false;
    }
    return QCoreApplication::installTranslator(tradutor);
}

}  // namespace quorlen::app
