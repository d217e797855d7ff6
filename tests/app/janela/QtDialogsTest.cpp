/*
 * Opens the real QtDialogs boxes and plays the user's part in them. Since a box blocks its caller,
 * each helper queues a zero timer first, which fires inside the box's event loop and measures,
 * picks or gives up. One test compares a box's width with what its caption needs; the other checks
 * the path a file dialog returns, or that it returns nothing.
 */
#include "app/janela/QtDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

// The width the title bar needs for the caption of the box that is up: the
// text in a bold font (as window managers draw titles), the window's icon and
// at least its close button.
struct Medida {
    // Both stay 0 when no box came up, which the caller must rule out before it compares them.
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
        // One title-bar height is allowed for the icon and one for the close button: a caption 300
        // pixels wide under a 24-pixel bar needs 300 + 2 * 24 = 348.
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
        // Without this check a box that never opened would pass the next one, as 0 >= 0.
        ASSERT_GT(texto.titulo, 0) << "no box came up";
        EXPECT_GE(texto.largura, texto.titulo) << legenda;
        const Medida segredo = MedirCaixa([&legenda](QtDialogs& d) { d.InputSecret(legenda, ""); });
        EXPECT_GE(segredo.largura, segredo.titulo) << legenda;
    }
}

// What a file dialog gives when, while it is up, the user picks escolha
// (none: gives up).
std::optional<std::string> Escolha(const std::function<std::optional<std::string>(QtDialogs&)>& abrir,
                                   const std::optional<std::filesystem::path>& escolha) {
    QtDialogs dialogs;
    QTimer::singleShot(0, [&escolha] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialogo == nullptr) return;
        if (!escolha) return dialogo->reject();
        // The selection must come before the click, which accepts whatever is selected at that
        // moment. Pressing the dialog's own button makes the path go through its usual acceptance.
        dialogo->selectFile(QString::fromStdString(escolha->string()));
        dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    return abrir(dialogs);
}

TEST(QtDialogs, AFileDialogGivesThePathPickedOrNothing) {
    const std::filesystem::path pasta = test::MakeTempDir("escolha");
    // One folder and one file, so that each kind of dialog has something of its own to pick.
    std::filesystem::create_directory(pasta / "notas");
    std::ofstream(pasta / "nota.xml") << "<NFe/>";
    const auto arquivo = [&pasta](QtDialogs& d) { return d.OpenFile(pasta.string(), "*.xml"); };
    const auto subpasta = [&pasta](QtDialogs& d) { return d.SelectFolder(pasta.string()); };
    EXPECT_EQ(Escolha(arquivo, pasta / "nota.xml"), (pasta / "nota.xml").string());
    EXPECT_EQ(Escolha(subpasta, pasta / "notas"), (pasta / "notas").string());
    // Giving up must yield no value at all: an optional that held an empty string would not equal
    // nullopt.
    EXPECT_EQ(Escolha(arquivo, std::nullopt), std::nullopt);
    EXPECT_EQ(Escolha(subpasta, std::nullopt), std::nullopt);
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace quorlen::app
