#include "app/janela/GradeModelo.h"

#include <gtest/gtest.h>

#include "tests/app/janela/GradeJanelaFixture.h"

namespace {

using Strings = std::vector<std::string>;

class GradeModeloTest : public quorlen::test::GradeJanelaFixture {};

// Money in the Brazilian form and dates as "dd/mm/yyyy" whatever the
// machine's locale (CTest runs this again under C).
TEST_F(GradeModeloTest, MoneyShowsInTheBrazilianFormWhileOtherColumnsAndTheFieldsKeepTheirText) {
    QuatroValoresPorGrade();
    const struct {
        const char* filtrar;
        const char* grade;
        const char* valor;
        const char* numero;
        const char* data;
        Strings numeros;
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
    for (const auto& caso : casos) {
        Clicar(caso.filtrar);
        ASSERT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
        EXPECT_EQ(Coluna(caso.grade, caso.valor), (Strings{"", "0,00", "389,90", "1.250,00"})) << caso.grade;
        EXPECT_EQ(Coluna(caso.grade, caso.numero), caso.numeros) << caso.grade;
        EXPECT_EQ(Coluna(caso.grade, caso.data), Strings(4, "02/03/2024")) << caso.grade;
        const QAbstractItemModel* modelo = Componente<QTableView>(caso.grade)->model();
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (modelo->headerData(c, Qt::Horizontal).toString() != QString::fromUtf8(caso.valor)) continue;
            EXPECT_EQ(modelo->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                      Qt::AlignRight | Qt::AlignVCenter)
                << caso.grade;
        }
        // The workflows read the field as the store keeps it, on the last row.
        EXPECT_EQ(caso.consulta.FieldByName(caso.campo).AsString(), "1250") << caso.grade;
    }
}

}  // namespace
