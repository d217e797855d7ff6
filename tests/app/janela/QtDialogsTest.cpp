#include "app/janela/QtDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

namespace quorlen::app {
namespace {

// The width the title bar needs for the caption of the box that is up: the
// text in a bold font (as window managers draw titles), the window's icon and
// at least its close button.
struct Medida {
    int largura = 0;
    int titulo = 0;
};

Medida MedirCaixa(const std::function<void(QtDialogs&)>& abrir) {
    QtDialogs dialogs;
    Medida medida;
    QTimer::singleShot(0, [&medida] {
        QWidget* caixa = QApplication::activeModalWidget();
        if (caixa == nullptr) return;
        QFont negrito = caixa->font();
        negrito.setBold(true);
        medida.largura = caixa->width();
        medida.titulo = QFontMetrics(negrito).horizontalAdvance(caixa->windowTitle()) +
                        2 * caixa->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, caixa);
        caixa->close();
    });
    abrir(dialogs);
    return medida;
}

TEST(QtDialogs, AnInputBoxIsWideEnoughForItsWholeCaption) {
    const std::string legendas[] = {"Informe o número do CF-e a simular",
                                    "Informe o PIN do token do certificado digital escolhido para assinar"};
    for (const std::string& legenda : legendas) {
        const Medida texto = MedirCaixa([&legenda](QtDialogs& d) { d.InputText(legenda, "", "0"); });
        ASSERT_GT(texto.titulo, 0) << "no box came up";
        EXPECT_GE(texto.largura, texto.titulo) << legenda;
        const Medida segredo = MedirCaixa([&legenda](QtDialogs& d) { d.InputSecret(legenda, ""); });
        EXPECT_GE(segredo.largura, segredo.titulo) << legenda;
    }
}

}  // namespace
}  // namespace quorlen::app
