/*
 * Checks the titles, alignment and bold type of the grid columns straight from each view's model,
 * with no filter run. Titulos and Formas walk the horizontal header and turn it into plain
 * strings, so a moved or restyled column shows up as a simple difference. The window is built anew
 * for each test.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QTableView>
#include <string>
#include <vector>

#include "app/janela/TfrNfeUtil.h"
#include "tests/app/support/ScriptedDialogs.h"

namespace {

using Strings = std::vector<std::string>;

class GradeColunasTest : public ::testing::Test {
protected:
    const QAbstractItemModel& Modelo(const char* grade) {
        // The view is looked up by object name and used without a null check, so the name must
        // exist in the window.
        return *janela_.findChild<QTableView*>(QString::fromLatin1(grade))->model();
    }
    Strings Titulos(const char* grade) {
        Strings titulos;
        const QAbstractItemModel& modelo = Modelo(grade);
        for (int c = 0; c < modelo.columnCount(); ++c)
            titulos.push_back(modelo.headerData(c, Qt::Horizontal).toString().toStdString());
        return titulos;
    }
    // "B" for a bold title, "R" right-aligned, "C" centred, "L" left.
    std::string Formas(const char* grade) {
        std::string formas;
        const QAbstractItemModel& modelo = Modelo(grade);
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const auto alinhamento = modelo.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Each column adds a letter, a B if bold, and a blank: "RB L " is a bold right-aligned
            // title followed by a plain left one.
            formas += alinhamento & Qt::AlignRight ? 'R' : alinhamento & Qt::AlignHCenter ? 'C' : 'L';
            if (modelo.headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold()) formas += 'B';
            formas += ' ';
        }
        return formas;
    }

    // Must stay above janela_: members are built in order of declaration, and the window receives
    // the dialogs in its constructor.
    quorlen::test::ScriptedDialogs dialogs_;
    quorlen::app::TfrNfeUtil janela_{dialogs_};
};

TEST_F(GradeColunasTest, TheFourGridsShowTheirColumnsInOrder) {
    EXPECT_EQ(Titulos("dgNFE"), (Strings{"Número", "Série", "Loja", "Valor da Nota", "Cód.Cliente", "Fantasia",
                                         "Data emissão", "Data saída", "NFE", "Flags", "Controle", "Chave de acesso"}));
    EXPECT_EQ(Formas("dgNFE"), "RB L R R R L C C L L RB L ");
    EXPECT_EQ(Titulos("dgNOE"), (Strings{"Número", "Série", "Loja", "Valor da Nota", "Cód.Cliente", "Fantasia",
                                         "Data emissão", "Data saída", "Controle", "Chave de acesso"}));
    const Strings operacao = {"Cód.Oper",      "Cliente",       "Status",          "Data Oper",
                              "Valor",         "Tipo",          "CF-e na oper",    "Tipo CFe",
                              "Número CFe",    "ECF",           "Data CFe",        "Hora CFe",
                              "Data Canc CFe", "Hora Canc CFe", "Chave de Acesso", "Chave no XML do banco"};
    EXPECT_EQ(Titulos("dgNFC"), operacao);
    EXPECT_EQ(Formas("dgNFC"), "RB L L C R L RB L RB R C L C L L L ");
    Strings sat = operacao;
    // Changed before the insert, which moves each title one place to the right.
    sat[6] = "CF-e na Oper";
    sat.insert(sat.begin(), "Tipo");
    EXPECT_EQ(Titulos("dgSAT"), sat);
    // The CF-e grid keeps every title to the left.
    EXPECT_EQ(Formas("dgSAT"), "L LB L L L L L LB L LB L L L L L L L ");
}

}  // namespace
