// A log view's lines during a batch run: they wait for a turn of the event
// loop and then go in together, in order and in their colours, exactly as
// the same lines written one by one.
#include "app/janela/LogEmLote.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <string>
#include <vector>

#include "app/janela/AdicionarLinhaCor.h"

namespace quorlen::test {
namespace {

using app::clBlack;
using app::clBlue;
using app::clRed;

// Each line of the view with the colour of its text: "R " red, "B " blue, "  " black.
std::vector<std::string> Linhas(const QTextEdit& edit) {
    std::vector<std::string> linhas;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        const QColor cor = b.begin().atEnd() ? QColor() : b.begin().fragment().charFormat().foreground().color();
        const std::string marca = cor == QColor(255, 0, 0) ? "R " : cor == QColor(0, 0, 255) ? "B " : "  ";
        linhas.push_back(marca + b.text().toStdString());
    }
    return linhas;
}

TEST(LogEmLote, OutsideARunEachLineGoesInAtOnce) {
    QTextEdit edit;
    auto* log = new app::TLogEmLote(edit);
    log->Acrescentar("primeira", clRed);
    EXPECT_EQ(Linhas(edit), (std::vector<std::string>{"R primeira"}));
    log->Limpar();
    log->Acrescentar("depois\r\nem duas");
    EXPECT_EQ(edit.toPlainText().toStdString(), "depois\nem duas");
}

TEST(LogEmLote, DuringARunLinesWaitForATurnAndGoInAsTheyWouldOneByOne) {
    QTextEdit lote;
    QTextEdit umAUm;
    auto* log = new app::TLogEmLote(lote);
    log->Acrescentar("antes da corrida", clBlack);
    log->SetEmLote(true);
    log->Acrescentar("apagada pela limpeza", clBlue);
    log->Limpar();
    log->Acrescentar("Consultando nota.xml", clBlack);
    log->Acrescentar("Erro de leitura", clRed);
    log->Acrescentar("script\r\nem linhas", clBlue);
    log->Acrescentar("na cor anterior");
    EXPECT_EQ(lote.toPlainText().toStdString(), "antes da corrida") << "written before the turn";

    QCoreApplication::processEvents();
    app::AdicionarLinhaCor(umAUm, "Consultando nota.xml", clBlack);
    app::AdicionarLinhaCor(umAUm, "Erro de leitura", clRed);
    app::AdicionarLinhaCor(umAUm, "script\r\nem linhas", clBlue);
    app::AcrescentarLinha(umAUm, "na cor anterior");
    EXPECT_EQ(Linhas(lote), Linhas(umAUm));
    EXPECT_EQ(Linhas(lote), (std::vector<std::string>{"  Consultando nota.xml", "R Erro de leitura", "B script",
                                                      "B em linhas", "B na cor anterior"}));

    // The run's end writes what still waits, whatever the clock says.
    log->Acrescentar("Ok", clBlack);
    log->SetEmLote(false);
    EXPECT_EQ(Linhas(lote).back(), "  Ok");
}

}  // namespace
}  // namespace quorlen::test
