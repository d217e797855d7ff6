#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <array>

#include "app/janela/TfrNfeUtil.h"

namespace quorlen::app {

namespace {

struct ColunaGradeXML {
    const char* titulo;
    int largura;
};

constexpr std::array<ColunaGradeXML, 6> kColunasGradeXML = {
    {{"Chave de acesso", 300}, {"Valor", 80}, {"Itens", 80}, {"Operação", 200}, {"Cliente", 200}, {"Data", 80}}};

}  // namespace

// The grid's header is its first row; its rows below the header are the
// finder's hits, so a fresh grid has the header and one empty row.
void TfrNfeUtil::PrepararGradeXML() {
    sgXML->setRowCount(1);
    sgXML->setColumnCount(static_cast<int>(kColunasGradeXML.size()));
    for (int c = 0; c < sgXML->columnCount(); ++c) {
        const ColunaGradeXML& coluna = kColunasGradeXML[static_cast<size_t>(c)];
        sgXML->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(coluna.titulo)));
        sgXML->setColumnWidth(c, coluna.largura);
        sgXML->setItem(0, c, new QTableWidgetItem(QString()));
    }
}

void TfrNfeUtil::btLimpaDadosClick() {
    for (QLineEdit* edit : {edCalcUF, edCalcData, edCalcCNPJ, edCalcNumeroDoc, edCalcSerieDoc, edCalcChave})
        edit->clear();
}

}  // namespace quorlen::app
