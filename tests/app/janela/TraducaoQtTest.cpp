/*
 * Checks that installing the Portuguese translation changes the texts Qt itself supplies, and that
 * a folder without one leaves them as they were. Button captions are read from a real input box
 * while it is open, the rest from direct lookups and an edit field's menu. The first test needs an
 * application object that has no translation yet, since it starts by expecting English.
 */
#include "app/janela/TraducaoQt.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/janela/QtDialogs.h"
#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

bool TraducaoInstalada() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm"));
}

// The Cancel button of the input box the window opens, read while it is up.
std::string BotaoCancelarDaCaixaDeEntrada() {
    QtDialogs dialogs;
    std::string legenda;
    // InputText blocks until its box is closed, so the reading is queued beforehand and runs
    // inside the box's own event loop. The captured legenda stays alive for the same reason.
    QTimer::singleShot(0, [&legenda] {
        QWidget* caixa = QApplication::activeModalWidget();
        if (caixa == nullptr) return;
        if (auto* botoes = caixa->findChild<QDialogButtonBox*>())
            legenda = botoes->button(QDialogButtonBox::Cancel)->text().toStdString();
        // Lets InputText return; without it the test would hang.
        caixa->close();
    });
    dialogs.InputText("Simular chave", "Chave", "");
    return legenda;
}

TEST(TraducaoQt, QtsOwnTextsSpeakPortugueseOnceInstalled) {
    if (!TraducaoInstalada()) {
        // A missing package fails the test where CI is set and merely skips it elsewhere.
        if (std::getenv("CI") != nullptr) FAIL() << "qt6-translations-l10n is not installed (run scripts/bootstrap)";
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
    EXPECT_EQ(BotaoCancelarDaCaixaDeEntrada(), "Cancel");
    ASSERT_TRUE(InstalarTraducaoQt(*QCoreApplication::instance()));

    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
    EXPECT_EQ(BotaoCancelarDaCaixaDeEntrada(), "Cancelar");
    QLineEdit campo;
    // The caller owns the menu, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    std::vector<std::string> acoes;
    // Separators carry no caption to compare.
    for (const QAction* acao : menu->actions())
        if (!acao->isSeparator()) acoes.push_back(acao->text().toStdString());
    EXPECT_EQ(acoes,
              (std::vector<std::string>{"&Desfazer\tCtrl+Z", "&Refazer\tCtrl+Y", "Recor&tar\tCtrl+X", "&Copiar\tCtrl+C",
                                        "C&olar\tCtrl+V", "Excluir", "Selecionar tudo\tCtrl+A"}));
}

TEST(TraducaoQt, AMissingTranslationChangesNothing) {
    const std::filesystem::path vazia = test::MakeTempDir("traducao");
    // Compared with itself later rather than with a fixed word, so the test holds whether or not a
    // translation is already installed.
    const QString antes = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_FALSE(InstalarTraducaoQt(*QCoreApplication::instance(), QString::fromStdString(vazia.string())));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), antes);
    std::filesystem::remove_all(vazia);
}

}  // namespace
}  // namespace quorlen::app
