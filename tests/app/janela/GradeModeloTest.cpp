/*
 * Checks the window's four grids cell by cell: values, numbers, dates and alignment must come out
 * the same under each locale of kLocalesDaMaquina. The fixture stores the rows once; each pass
 * then sets a locale, presses a grid's filter button and reads its columns back through the model
 * by title. The query behind the grid is read last, to show that the formatting stays out of the
 * field.
 */
#include "app/janela/GradeModelo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/app/janela/GradeJanelaFixture.h"
#include "tests/app/janela/LocaleDaMaquina.h"

namespace {

using Strings = std::vector<std::string>;

class GradeModeloTest : public quorlen::test::GradeJanelaFixture {};

// Money with its cents after a point and dates as "dd/mm/yyyy" whatever the
// machine's locale.
TEST_F(GradeModeloTest, MoneyShowsItsCentsInTheProgramsFormUnderEveryLocaleWhileTheFieldsKeepTheirText) {
    QuatroValoresPorGrade();
    const struct {
        const char* filtrar;
        const char* grade;
        const char* valor;
        const char* numero;
        const char* data;
        Strings numeros;
        // A reference, so that the last check reads the very query the click has just run; janela_
        // owns it and outlives the table.
        const quorlen::platform::DbQuery& consulta;
        const char* campo;
    } casos[] = {
        {"btNFE_Filtrar",
         "dgNFE",
         "Valor da Nota",
         "Número",
         "Data emissão",
         {"101", "102", "103", "104"},
         janela_->qryNFE,
         "CFIVALNOT"},
        {"btNOE_Filtrar",
         "dgNOE",
         "Valor da Nota",
         "Número",
         "Data emissão",
         {"201", "202", "203", "204"},
         janela_->qryNOE,
         "CFIVALNOE"},
        {"btNFC_Filtrar",
         "dgNFC",
         "Valor",
         "Cód.Oper",
         "Data Oper",
         {"1", "2", "3", "4"},
         janela_->qryNFC,
         "CFIVALPED"},
        {"btSAT_Filtrar",
         "dgSAT",
         "Valor",
         "Cód.Oper",
         "Data Oper",
         {"1", "2", "3", "4"},
         janela_->qrySAT,
         "CFIVALPED"},
    };
    for (const auto& locale : quorlen::test::kLocalesDaMaquina) {
        // Set before the click, so that both the query and the formatting of the cells run under
        // this locale.
        const quorlen::test::LocaleDaMaquinaGuard naMaquina(locale);
        for (const auto& caso : casos) {
            const std::string onde = std::string(caso.grade) + " under " + locale.qt;
            Clicar(caso.filtrar);
            ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
            // The null value gives an empty cell and the stored 0 gives "0.00", so the two can
            // still be told apart.
            EXPECT_EQ(Coluna(caso.grade, caso.valor), (Strings{"", "0.00", "389.90", "1250.00"})) << onde;
            EXPECT_EQ(Coluna(caso.grade, caso.numero), caso.numeros) << onde;
            EXPECT_EQ(Coluna(caso.grade, caso.data), Strings(4, "02/03/2024")) << onde;
            const QAbstractItemModel* modelo = Componente<QTableView>(caso.grade)->model();
            for (int c = 0; c < modelo->columnCount(); ++c) {
                if (modelo->headerData(c, Qt::Horizontal).toString() != QString::fromUtf8(caso.valor)) continue;
                // Row 0 holds the null value, so even an empty cell must carry the alignment.
                EXPECT_EQ(modelo->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                          Qt::AlignRight | Qt::AlignVCenter)
                    << onde;
            }
            // The workflows read the field as the store keeps it, on the last row.
            EXPECT_EQ(caso.consulta.FieldByName(caso.campo).AsString(), "1250") << onde;
        }
    }
}

}  // namespace
