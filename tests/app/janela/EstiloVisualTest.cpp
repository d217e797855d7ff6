/*
 * Checks that asking for a style that is not linked in returns false and leaves the application
 * sheet empty, and that the shipped Luna sheet raises no Qt message when widgets take it on. Qt
 * reports sheet errors through its message handler, so the test gathers them there.
 */
#include "app/janela/EstiloVisual.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

QStringList avisos;

void GuardarAviso(QtMsgType tipo, const QMessageLogContext&, const QString& mensagem) {
    if (tipo != QtDebugMsg) avisos << mensagem;
}

TEST(EstiloVisual, WithoutTheStyleLinkedTheDefaultLookStays) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(AplicarEstiloVisual(*app, "Luna"));
    EXPECT_TRUE(app->styleSheet().isEmpty());
}

TEST(EstiloVisual, TheShippedLunaSheetParses) {
    const std::string folha = test::ReadFile(test::FixturePath("../../app/janela/resources/Luna.qss"));
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(GuardarAviso);
    {
        QWidget janela;
        janela.setStyleSheet(QString::fromStdString(folha));
        auto* botao = new QPushButton(QStringLiteral("x"), &janela);
        auto* texto = new QTextEdit(&janela);
        // Polishing applies the sheet without showing the window, while GuardarAviso is still
        // installed.
        botao->ensurePolished();
        texto->ensurePolished();
    }
    // The handler is process-wide, so it goes back before the check.
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QChar('\n')).toStdString();
}

}  // namespace
}  // namespace quorlen::app
