#pragma once
// Qt's own file dialog, never the desktop's, so that it speaks Brazilian
// Portuguese as Qt's other dialogs do whatever the machine's locale. Qt's
// file model writes sizes and dates in the machine's locale; this dialog
// shows them in Qt's default locale, which the window sets at start
// ("16/12/2026 10:30", "4,59 KiB"): the dialog is Qt's, not the program's,
// whose own numbers keep "." ("1250.00").
#include <QFileDialog>
#include <optional>
#include <string>

namespace quorlen::app {

class TDialogoArquivo final : public QFileDialog {
public:
    // Opens on pasta; the caller sets what it picks.
    TDialogoArquivo(QWidget* pai, const QString& pasta);

    // Runs the dialog: the path picked, none when the user gives up.
    std::optional<std::string> Escolher();
};

}  // namespace quorlen::app
