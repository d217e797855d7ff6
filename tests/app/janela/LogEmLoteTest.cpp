// A log view's lines during a batch run: they wait for a turn of the event
// loop and then go in together, in order and in their colours, exactly as
// the same lines written one by one.
#include "app/janela/LogEmLote.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <optional>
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

// Lines of one colour in a row go in together; the blocks, their texts and
// colours are those of the lines written one by one, empty lines included,
// on an empty view or after what it holds.
TEST(LogEmLote, RunsOfLinesInOneColourGoInAsTheLinesOneByOne) {
    struct Linha {
        const char* texto;
        std::optional<app::TColor> cor;
    };
    const std::vector<std::vector<Linha>> casos = {
        {{"", clRed}, {"", clRed}, {"primeira", clRed}, {"segunda", clRed}, {"", std::nullopt}, {"azul", clBlue}},
        {{"a", clBlack}, {"b", clBlack}, {"c\r\nd", std::nullopt}, {"e", clRed}, {"f", clRed}, {"g", clBlack}},
        {{"\r\n", clBlue}, {"", clBlue}, {"h", clRed}, {"", clRed}, {"", clBlack}},
    };
    for (const char* antes : {"", "antes"}) {
        for (const std::vector<Linha>& linhas : casos) {
            QTextEdit lote;
            QTextEdit umAUm;
            auto* log = new app::TLogEmLote(lote);
            if (*antes != '\0') {
                app::AdicionarLinhaCor(lote, antes, clBlack);
                app::AdicionarLinhaCor(umAUm, antes, clBlack);
            }
            log->SetEmLote(true);
            for (const Linha& linha : linhas) {
                if (linha.cor) {
                    log->Acrescentar(linha.texto, *linha.cor);
                    app::AdicionarLinhaCor(umAUm, linha.texto, *linha.cor);
                } else {
                    log->Acrescentar(linha.texto);
                    app::AcrescentarLinha(umAUm, linha.texto);
                }
            }
            log->SetEmLote(false);
            EXPECT_EQ(Linhas(lote), Linhas(umAUm)) << antes << " / " << linhas.front().texto;
        }
    }
}

}  // namespace
}  // namespace quorlen::test
