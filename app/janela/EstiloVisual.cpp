/*
 * Loads a style sheet by name from the resources, "x" giving ":/estilos/x.qss"; the application's
 * current sheet is replaced only once that file opens.
 */
#include "app/janela/EstiloVisual.h"

#include <QApplication>
#include <QFile>

namespace quorlen::app {

bool AplicarEstiloVisual(QApplication& app, std::string_view nome) {
    QFile folha(QStringLiteral(":/estilos/") + QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())) +
                QStringLiteral(".qss"));
    if (!folha.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    app.setStyleSheet(QString::fromUtf8(folha.readAll()));
    return true;
}

}  // namespace quorlen::app
