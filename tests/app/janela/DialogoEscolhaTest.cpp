/*
 * Sorts a choice dialog's grid by one column after another and checks that the reported choice is
 * a place in the table passed in, not a row on screen. Each case sorts, reads the holders from top
 * to bottom, selects the top row and asks the dialog. With nothing selected, the dialog must
 * report no choice.
 */
#include "app/janela/DialogoEscolha.h"

#include <gtest/gtest.h>

#include <QTableWidget>

namespace quorlen::app {
namespace {

// Three certificates whose validity written day first and serial written as
// text would both sort wrongly.
ChoiceTable Tabela() {
    // Each cell pairs a text with a sort key. As text, 01/03/2025 comes before 29/02/2024; the
    // keys 20250301 and 20240229 put the older date first.
    return {{"Titular", "Válido até", "Número de série"},
            {{{"B", ""}, {"01/03/2025", "20250301"}, {"5A0001", "005A0001"}},
             {{"A", ""}, {"29/02/2024 (vencido)", "20240229"}, {"9A3C5E7F01", "9A3C5E7F01"}},
             {{"C", ""}, {"15/01/2030", "20300115"}, {"1F", "0000001F"}}}};
}

TEST(DialogoEscolha, TheChoiceIsTheRowOfTheGivenTableWhateverColumnItWasSortedBy) {
    DialogoEscolha dialogo(nullptr, "Selecione o certificado digital", Tabela());
    QTableWidget* grade = dialogo.Grade();
    struct Caso {
        int coluna;
        Qt::SortOrder ordem;
        std::vector<std::string> titulares;  // top to bottom
        std::size_t primeiraDada;            // the top row's place in Tabela()
    };
    const Caso casos[] = {
        {0, Qt::AscendingOrder, {"A", "B", "C"}, 1},
        {1, Qt::DescendingOrder, {"C", "B", "A"}, 2},
        {2, Qt::AscendingOrder, {"C", "B", "A"}, 2},
        {1, Qt::AscendingOrder, {"A", "B", "C"}, 1},
    };
    for (const Caso& c : casos) {
        grade->sortByColumn(c.coluna, c.ordem);
        std::vector<std::string> titulares;
        for (int linha = 0; linha < grade->rowCount(); ++linha)
            titulares.push_back(grade->item(linha, 0)->text().toStdString());
        EXPECT_EQ(titulares, c.titulares) << c.coluna;
        grade->selectRow(0);
        // Sorted by holder, A is on top but stands second in Tabela(), so 1 is expected and not 0.
        EXPECT_EQ(dialogo.Escolhida(), c.primeiraDada) << c.coluna;
    }
    grade->clearSelection();
    EXPECT_EQ(dialogo.Escolhida(), std::nullopt);
}

}  // namespace
}  // namespace quorlen::app
