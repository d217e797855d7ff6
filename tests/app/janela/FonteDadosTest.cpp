/*
 * Checks that filtering again brings each of the four grids back to its first column and leaves
 * the last row current. Each case opens its page and tab, filters, scrolls fully right and filters
 * once more.
 */
#include "app/janela/FonteDados.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTabWidget>

#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

class FonteDadosTest : public quorlen::test::GradeJanelaFixture {};

TEST_F(FonteDadosTest, AFilterShowsTheGridFromItsFirstColumnOnTheLastRow) {
    QuatroValoresPorGrade();
    const struct {
        const char* menu;
        const char* abas;
        int aba;
        const char* filtrar;
        const char* grade;
    } casos[] = {
        {"btMenu_NFE", "pcNFE", 0, "btNFE_Filtrar", "dgNFE"},
        {"btMenu_NFE", "pcNFE", 1, "btNOE_Filtrar", "dgNOE"},
        {"btMenu_NFC", "pcNFC", 0, "btNFC_Filtrar", "dgNFC"},
        {"btManu_SAT", "pcSAT", 0, "btSAT_Filtrar", "dgSAT"},
    };
    for (const auto& caso : casos) {
        Clicar(caso.menu);
        Componente<QTabWidget>(caso.abas)->setCurrentIndex(caso.aba);
        Clicar(caso.filtrar);
        // Pending events let the view lay itself out, so the scroll bar's range is up to date.
        QCoreApplication::processEvents();
        QScrollBar* barra = Componente<QTableView>(caso.grade)->horizontalScrollBar();
        // Without room to scroll, the final check for 0 would pass without proving anything.
        ASSERT_GT(barra->maximum(), 0) << caso.grade;
        barra->setValue(barra->maximum());
        Clicar(caso.filtrar);
        QCoreApplication::processEvents();
        EXPECT_EQ(barra->value(), 0) << caso.grade;
        EXPECT_EQ(LinhaAtual(caso.grade), 3) << caso.grade;
    }
}

}  // namespace
