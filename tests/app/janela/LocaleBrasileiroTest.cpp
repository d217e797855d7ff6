/*
 * Checks that InstalarLocaleBrasileiro makes Qt's default locale and Qt's own texts Brazilian
 * Portuguese, in message boxes, menus and the file dialog. The boxes block their caller, so
 * LerCaixa queues the reading before it opens one, and the results come back through captured
 * variables. The first test expects English before it installs anything, so it needs a process
 * where no translation has been installed yet. The last test points the install at an empty folder
 * and needs no translation package.
 */
#include "app/janela/LocaleBrasileiro.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/janela/QtDialogs.h"
#include "tests/support/TestSupport.h"

namespace quorlen::app {
namespace {

using Strings = std::vector<std::string>;

// Looks for Qt's base catalogue in the folder Qt itself names for translations; it checks only
// that the file exists and loads nothing.
bool TraducaoInstalada() {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_pt_BR.qm"));
}

// Qt's own texts, which need Debian's translations of Qt.
class LocaleBrasileiroTest : public ::testing::Test {
protected:
    // Without the package these tests are skipped on a developer's machine but fail where CI is
    // set, so that a CI run cannot pass with the checks left out.
    void SetUp() override {
        if (TraducaoInstalada()) return;
        if (std::getenv("CI") != nullptr) FAIL() << "qt6-translations-l10n is not installed (run scripts/bootstrap)";
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    }
};

// Runs abrir and, while the box it opens is up, leitura on that box, which
// then closes.
void LerCaixa(const std::function<void()>& abrir, const std::function<void(QWidget&)>& leitura) {
    // Queued before abrir() because abrir() blocks until the box closes: the timer fires inside
    // the box's own event loop. leitura is held by reference and must live until then.
    QTimer::singleShot(0, [&leitura] {
        QWidget* caixa = QApplication::activeModalWidget();
        // With no box up, the reading is skipped and the caller's variables keep their starting
        // values, which the expectations then reject.
        if (caixa == nullptr) return;
        leitura(*caixa);
        caixa->close();
    });
    abrir();
}

// Captions keep their "&" shortcut marks, as in "&Sim"; a box without a QDialogButtonBox gives an
// empty list.
Strings Botoes(QWidget& caixa) {
    Strings legendas;
    if (const auto* botoes = caixa.findChild<QDialogButtonBox*>())
        for (const QAbstractButton* botao : botoes->buttons()) legendas.push_back(botao->text().toStdString());
    return legendas;
}

// The Cancel button of the input box the window opens, read while it is up.
std::string BotaoCancelarDaCaixaDeEntrada() {
    QtDialogs dialogs;
    std::string legenda;
    LerCaixa([&dialogs] { dialogs.InputText("Simular chave", "Chave", ""); },
             [&legenda](QWidget& caixa) {
                 if (auto* botoes = caixa.findChild<QDialogButtonBox*>())
                     legenda = botoes->button(QDialogButtonBox::Cancel)->text().toStdString();
             });
    return legenda;
}

TEST_F(LocaleBrasileiroTest, QtsLocaleAndOwnTextsArePortugueseOnceInstalled) {
    // Read before the install, this shows that the later "Cancelar" comes from the install and not
    // from the locale the process started under.
    EXPECT_EQ(BotaoCancelarDaCaixaDeEntrada(), "Cancel");
    ASSERT_TRUE(InstalarLocaleBrasileiro(*QCoreApplication::instance()));

    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Cancelar");
    EXPECT_EQ(BotaoCancelarDaCaixaDeEntrada(), "Cancelar");
    QtDialogs dialogs;
    Strings confirmacao;
    LerCaixa([&dialogs] { dialogs.Confirm("Continuar?"); },
             [&confirmacao](QWidget& caixa) { confirmacao = Botoes(caixa); });
    EXPECT_EQ(confirmacao, (Strings{"&Sim", "&Não"}));
    QLineEdit campo;
    // The caller owns this menu; declared after campo, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    Strings acoes;
    // Separators carry no caption. In the other actions the shortcut follows the text after a tab.
    for (const QAction* acao : menu->actions())
        if (!acao->isSeparator()) acoes.push_back(acao->text().toStdString());
    EXPECT_EQ(acoes, (Strings{"&Desfazer\tCtrl+Z", "&Refazer\tCtrl+Y", "Recor&tar\tCtrl+X", "&Copiar\tCtrl+C",
                              "C&olar\tCtrl+V", "Excluir", "Selecionar tudo\tCtrl+A"}));
}

// A file or folder last changed on 5 March 2024 at 10:30, local time.
void MudadoEm5DeMarco(const std::filesystem::path& caminho) {
    std::tm quando{};
    // tm counts years from 1900 and months from 0, so 2 is March; the -1 in tm_isdst leaves it to
    // mktime to find out whether summer time applied.
    quando.tm_year = 2024 - 1900;
    quando.tm_mon = 2;
    quando.tm_mday = 5;
    quando.tm_hour = 10;
    quando.tm_min = 30;
    quando.tm_isdst = -1;
    // The access time comes first and the modification time second; the second is the one the
    // dialog's date column shows.
    const utimbuf tempos{std::mktime(&quando), std::mktime(&quando)};
    ASSERT_EQ(utime(caminho.c_str(), &tempos), 0) << caminho;
}

// The rows the file dialog that is up shows for its folder once Qt has read
// it (it reads in the background): by name, the size, type and date.
std::map<std::string, Strings> LinhasDoDialogo(QWidget& caixa, std::size_t esperadas) {
    std::map<std::string, Strings> linhas;
    const auto* lista = caixa.findChild<QTreeView*>();
    if (lista == nullptr) return linhas;
    QElapsedTimer espera;
    espera.start();
    // This runs in a timer's callback, while the box's own loop stands still, so events must be
    // processed here for the rows to arrive. After 10 seconds it gives back what it has, and the
    // caller's comparison fails rather than hangs.
    while (espera.elapsed() < 10000) {
        QCoreApplication::processEvents();
        const QAbstractItemModel* modelo = lista->model();
        // Rows are gathered afresh on each pass, so nothing stays from a half-read state.
        linhas.clear();
        for (int r = 0; r < modelo->rowCount(lista->rootIndex()); ++r) {
            const auto celula = [&](int c) { return modelo->index(r, c, lista->rootIndex()).data().toString(); };
            // A row with no type or date yet is not counted. The size is not tested, because a
            // folder's stays empty.
            if (celula(2).isEmpty() || celula(3).isEmpty()) continue;
            linhas[celula(0).toStdString()] = {celula(1).toStdString(), celula(2).toStdString(),
                                               celula(3).toStdString()};
        }
        if (linhas.size() >= esperadas) break;
        QThread::msleep(10);
    }
    return linhas;
}

TEST_F(LocaleBrasileiroTest, TheFileDialogShowsFoldersSizesAndDatesInBrazilianPortuguese) {
    ASSERT_TRUE(InstalarLocaleBrasileiro(*QCoreApplication::instance()));
    const std::filesystem::path pasta = test::MakeTempDir("dialogo");
    std::filesystem::create_directory(pasta / "notas");
    // 4700 bytes are 4700 / 1024 = 4.59 KiB, shown as "4,59 KiB" with the decimal comma.
    std::ofstream(pasta / "nota.xml") << std::string(4700, 'x');
    // The dates are set last, since writing the file would give it the present time again.
    MudadoEm5DeMarco(pasta / "notas");
    MudadoEm5DeMarco(pasta / "nota.xml");

    QtDialogs dialogs;
    Strings botoes;
    std::map<std::string, Strings> linhas;
    int larguraDaData = 0;
    int larguraDaColuna = 0;
    LerCaixa([&] { dialogs.OpenFile(pasta.string(), "*.xml"); },
             [&](QWidget& caixa) {
                 botoes = Botoes(caixa);
                 // Waits for both rows before the widths are taken, because the column's size hint
                 // depends on the cells it holds.
                 linhas = LinhasDoDialogo(caixa, 2);
                 const auto* lista = caixa.findChild<QTreeView*>();
                 // QTreeView makes sizeHintForColumn protected while its base has it public, hence
                 // the cast; the call is virtual and still reaches the tree view's version.
                 larguraDaData = static_cast<const QAbstractItemView*>(lista)->sizeHintForColumn(3);
                 larguraDaColuna = lista->header()->sectionSize(3);
             });
    EXPECT_EQ(botoes, (Strings{"&Abrir", "Cancelar"}));
    // The whole date shows, not "05/03/..."
    EXPECT_GE(larguraDaColuna, larguraDaData);
    EXPECT_EQ(linhas, (std::map<std::string, Strings>{
                          {"notas", {"", "Pasta", "05/03/2024 10:30"}},
                          {"nota.xml", {"4,59 KiB", "Documento XML", "05/03/2024 10:30"}},
                      }));
    std::filesystem::remove_all(pasta);
}

TEST(LocaleBrasileiro, AMissingTranslationLeavesQtsTextsAsTheyWereAndSetsTheLocale) {
    const std::filesystem::path vazia = test::MakeTempDir("traducao");
    // Earlier tests may have left the text in either language, so it is compared with itself and
    // not with a fixed caption.
    const QString antes = QCoreApplication::translate("QPlatformTheme", "Cancel");
    EXPECT_FALSE(InstalarLocaleBrasileiro(*QCoreApplication::instance(), QString::fromStdString(vazia.string())));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), antes);
    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR");
    std::filesystem::remove_all(vazia);
}

}  // namespace
}  // namespace quorlen::app
