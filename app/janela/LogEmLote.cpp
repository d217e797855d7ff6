#include "app/janela/LogEmLote.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "app/janela/AdicionarLinhaCor.h"

namespace quorlen::app {

TLogEmLote::TLogEmLote(QTextEdit& edit) : QObject(&edit), edit_(edit) {
    // A log is never undone: its lines keep no undo history, which grew with
    // every line of a run.
    edit_.setUndoRedoEnabled(false);
}

void TLogEmLote::Acrescentar(std::string_view texto, TColor cor) {
    if (!emLote_) {
        AdicionarLinhaCor(edit_, texto, cor);
        return;
    }
    pendentes_.push_back({std::string(texto), cor});
    Pedir();
}

void TLogEmLote::Acrescentar(std::string_view texto) {
    if (!emLote_) {
        AcrescentarLinha(edit_, texto);
        return;
    }
    pendentes_.push_back({std::string(texto), std::nullopt});
    Pedir();
}

void TLogEmLote::Limpar() {
    pendentes_.clear();
    if (!emLote_) {
        edit_.clear();
        return;
    }
    limpar_ = true;
    Pedir();
}

void TLogEmLote::SetEmLote(bool emLote) {
    if (!emLote) Descarregar();
    emLote_ = emLote;
}

void TLogEmLote::Pedir() {
    if (pedido_) return;
    pedido_ = true;
    // The next turn, unless the view was written less than an interval ago:
    // a run that turns the loop after every file would otherwise lay the view
    // out after every file.
    const qint64 passado = ultimaEscrita_.isValid() ? ultimaEscrita_.elapsed() : kIntervaloMs;
    const int espera = passado >= kIntervaloMs ? 0 : static_cast<int>(kIntervaloMs - passado);
    QTimer::singleShot(espera, this, [this] { Descarregar(); });
}

void TLogEmLote::Descarregar() {
    pedido_ = false;
    ultimaEscrita_.start();
    if (limpar_) edit_.clear();
    limpar_ = false;
    if (pendentes_.empty()) return;
    // The lines go in as AdicionarLinhaCor and AcrescentarLinha put them, one
    // block each in the view's current format and the line's colour, inside
    // one edit block: the view lays them out once. A run of lines in one
    // format goes in as one text, its lines joined by breaks, which make the
    // same blocks in one insertion.
    QTextCharFormat formato = edit_.currentCharFormat();
    QTextCursor cursor = edit_.textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    QString texto;
    bool haLinhas = false;
    bool blocoAntes = false;
    // As the view would be, line by line: a line starts a block of its own
    // unless the view is still empty.
    bool vazio = edit_.document()->isEmpty();
    const auto escrever = [&] {
        if (!haLinhas) return;
        if (blocoAntes) cursor.insertBlock();
        cursor.insertText(texto, formato);
        texto.clear();
        haLinhas = false;
    };
    for (const TLinha& linha : pendentes_) {
        QTextCharFormat daLinha = formato;
        if (linha.cor) daLinha.setForeground(ParaQColor(*linha.cor));
        if (daLinha != formato) {
            escrever();
            formato = daLinha;
        }
        const QString linhaTexto = TextoDaLinha(linha.texto);
        if (!haLinhas) blocoAntes = !vazio;
        else if (!vazio) texto += QChar('\n');
        haLinhas = true;
        texto += linhaTexto;
        vazio = vazio && linhaTexto.isEmpty();
    }
    escrever();
    cursor.endEditBlock();
    pendentes_.clear();
    edit_.setTextCursor(cursor);
    edit_.verticalScrollBar()->setValue(edit_.verticalScrollBar()->maximum());
}

}  // namespace quorlen::app
