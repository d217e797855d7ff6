/*
 * Appends coloured lines to a text view: the colour is set at the edit's insertion point, then the
 * text goes in at the end in that format.
 */
#include "app/janela/AdicionarLinhaCor.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <exception>

namespace quorlen::app {

QString TextoDaLinha(std::string_view texto) {
    QString linha = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    // CR LF goes first: with lone CR replaced first, one CR LF would become two line breaks.
    linha.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    return linha;
}

void AcrescentarLinha(QTextEdit& edit, std::string_view texto) {
    const QString linha = TextoDaLinha(texto);
    // Passed to insertText explicitly, as the cursor would otherwise write in the format of the
    // text it lands on.
    const QTextCharFormat formato = edit.currentCharFormat();
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, so the first line fills it with no blank line
    // above.
    if (!edit.document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(linha, formato);
    edit.setTextCursor(cursor);
}

bool AdicionarLinhaCor(QTextEdit& edit, std::string_view texto, TColor cor) {
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            edit.setTextColor(ParaQColor(cor));
            AcrescentarLinha(edit, texto);
            edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
            edit.repaint();
            return true;
        } catch (const std::exception&) {
            // The next attempt starts over, as a view that failed midway may
            // still take the line.
        }
    }
    return false;
}

}  // namespace quorlen::app
