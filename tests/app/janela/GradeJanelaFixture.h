#pragma once
// The window over a scratch store database: the configuration file points at
// the test cluster, the window is shown offscreen, and its dialogs are
// scripted.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/ArquivoConfiguracao.h"
#include "app/loja/ParametrosBanco.h"
#include "tests/app/support/ScriptedDialogs.h"
#include "tests/support/StoreTestDatabase.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {

class GradeJanelaFixture : public StoreTestDatabase {
protected:
    void SetUp() override {
        StoreTestDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir_ = MakeTempDir("grades");
        setenv(app::kVarPortaBanco, std::to_string(Settings().port).c_str(), 1);
        setenv(app::kVarSenhaBanco, Settings().password.c_str(), 1);
        std::ofstream(dir_ / app::kArquivoConfiguracao)
            << "[LocalDados]\r\nLOJA=" << Settings().host << "\\" << Settings().database << "\r\n";
        janela_ = std::make_unique<app::TfrNfeUtil>(dialogs_);
        janela_->PastaExe = dir_.string() + "/";
        janela_->show();
    }
    void TearDown() override {
        janela_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        StoreTestDatabase::TearDown();
    }

    template <typename T>
    T* Componente(const char* nome) {
        T* componente = janela_->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(componente, nullptr) << nome;
        return componente;
    }
    void Clicar(const char* botao) { Componente<QPushButton>(botao)->click(); }
    void Escrever(const char* edit, const std::string& texto) {
        Componente<QLineEdit>(edit)->setText(QString::fromStdString(texto));
    }
    void Marcar(const char* caixa) { Componente<QAbstractButton>(caixa)->setChecked(true); }
    std::string Texto(const char* edit) { return Componente<QLineEdit>(edit)->text().toStdString(); }
    std::string Log() { return Componente<QTextEdit>("memLOG")->toPlainText().toStdString(); }

    // The cells of one column of a grid, top to bottom, by the column's title.
    std::vector<std::string> Coluna(const char* grade, const char* titulo) {
        const QAbstractItemModel* modelo = Componente<QTableView>(grade)->model();
        std::vector<std::string> celulas;
        for (int c = 0; c < modelo->columnCount(); ++c) {
            if (modelo->headerData(c, Qt::Horizontal).toString() != QString::fromUtf8(titulo)) continue;
            for (int r = 0; r < modelo->rowCount(); ++r)
                celulas.push_back(modelo->index(r, c).data().toString().toStdString());
            return celulas;
        }
        ADD_FAILURE() << "no column " << titulo << " in " << grade;
        return celulas;
    }
    int LinhaAtual(const char* grade) { return Componente<QTableView>(grade)->currentIndex().row(); }
    // Makes a row of the grid the current one, as a click of the user does.
    void Selecionar(const char* grade, int linha) { Componente<QTableView>(grade)->selectRow(linha); }

    // Every date edit of the pages to March 2024.
    void PeriodoMarco2024() {
        for (const char* pagina : {"NFE", "NOE", "NFC", "SAT"}) {
            Escrever(("ed" + std::string(pagina) + "_DatIni").c_str(), "01/03/2024");
            Escrever(("ed" + std::string(pagina) + "_DatFim").c_str(), "31/03/2024");
        }
    }

    // Four rows in March 2024 on each of the four grids, valued in the order
    // the grids show them: nothing, 0, 389.90 and 1250.00. The last one's
    // name is long enough that every grid scrolls sideways.
    void QuatroValoresPorGrade() {
        PeriodoMarco2024();
        RunSql(
            "INSERT INTO TQNOTCFI ( CFICODNOT, CFINLJNOT, CFINUMNOT, CFIDTENOT, CFIVALNOT, CFIFANNOT ) VALUES "
            "( 1, 1, 101, '2024-03-02', NULL, NULL ), ( 2, 1, 102, '2024-03-02', 0, NULL ), "
            "( 3, 1, 103, '2024-03-02', 389.90, NULL ), ( 4, 1, 104, '2024-03-02', 1250.00, 'Distribuidora de "
            "Alimentos e Bebidas Sol Nascente do Vale' )");
        RunSql(
            "INSERT INTO TQNOECFI ( CFICODNOE, CFINLJNOE, CFINOTNOE, CFIDATNOE, CFIVALNOE, CFIFORNOE ) VALUES "
            "( 1, 1, '201', '2024-03-02', NULL, NULL ), ( 2, 1, '202', '2024-03-02', 0, NULL ), "
            "( 3, 1, '203', '2024-03-02', 389.90, NULL ), ( 4, 1, '204', '2024-03-02', 1250.00, 'Distribuidora de "
            "Alimentos e Bebidas Sol Nascente do Vale' )");
        RunSql(
            "INSERT INTO TQPEDCFI ( CFICODPED, CFINLJPED, CFIDTEPED, CFIVALPED, CFINCLPED ) VALUES "
            "( 1, 1, '2024-03-02', NULL, NULL ), ( 2, 1, '2024-03-02', 0, NULL ), "
            "( 3, 1, '2024-03-02', 389.90, NULL ), ( 4, 1, '2024-03-02', 1250.00, 'Distribuidora de Alimentos e "
            "Bebidas Sol Nascente do Vale' )");
    }

    std::filesystem::path dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<app::TfrNfeUtil> janela_;
};

}  // namespace quorlen::test
