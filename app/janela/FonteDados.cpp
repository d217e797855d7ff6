#include "app/janela/FonteDados.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>

namespace quorlen::app {

void TFonteDados::Ligar(QTableView& grade, std::span<const TColunaGrade> colunas, bool alinharTitulos) {
    grade_ = &grade;
    modelo_ = new TGradeModelo(colunas, alinharTitulos, &grade);
    grade.setModel(modelo_);
    connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (!sincronizando_ && atual.isValid()) Rolou(atual.row());
    });
}

void TFonteDados::Fechar() {
    consulta_.Close();
    Mostrar();
}

void TFonteDados::Abrir(const platform::DbStatement& sql) {
    Fechar();
    consulta_.Open(sql);
    consulta_.Last();
    Mostrar();
}

void TFonteDados::Mostrar() {
    sincronizando_ = true;
    modelo_->Carregar(consulta_.Active() ? std::optional(consulta_.Result()) : std::nullopt);
    grade_->resizeColumnsToContents();
    // New rows start from the first column, whatever the last ones were
    // scrolled to; the current row then brings only the vertical scroll along.
    grade_->horizontalScrollBar()->setValue(0);
    if (consulta_.RecNo() > 0) grade_->selectRow(consulta_.RecNo() - 1);
    sincronizando_ = false;
    if (consulta_.Active() && AfterScroll) AfterScroll();
}

void TFonteDados::Rolou(int linha) {
    consulta_.SetRecNo(linha + 1);
    if (AfterScroll) AfterScroll();
}

}  // namespace quorlen::app
