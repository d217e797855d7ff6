#include "app/janela/QtDialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QUrl>
#include <QWidget>

#include "app/janela/DialogoArquivo.h"
#include "app/janela/DialogoEscolha.h"

namespace quorlen::app {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The title bar shows the caption between the window's icon and its buttons,
// in the window manager's font, often bold; a box sized for its contents alone
// (an input box with no prompt is narrow) cuts the caption short. The box's
// layout sets its size from its contents, so the width goes to the field,
// which spans the box (an empty prompt is hidden).
void LarguraDoTitulo(QInputDialog& dialog) {
    QFont negrito = dialog.font();
    negrito.setBold(true);
    const int barra = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    const int largura = QFontMetrics(negrito).horizontalAdvance(dialog.windowTitle()) + 4 * barra;
    // The box lays itself out when it is first measured.
    dialog.minimumSizeHint();
    QLineEdit* campo = dialog.findChild<QLineEdit*>();
    if (campo == nullptr || dialog.layout() == nullptr) return;
    const QMargins margens = dialog.layout()->contentsMargins();
    campo->setMinimumWidth(largura - margens.left() - margens.right());
}

std::optional<std::string> Entrada(QWidget* parent, const std::string& caption, const std::string& prompt,
                                   const std::string& initial, QLineEdit::EchoMode modo) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(Q(caption));
    dialog.setLabelText(Q(prompt));
    dialog.setTextEchoMode(modo);
    dialog.setTextValue(Q(initial));
    LarguraDoTitulo(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, parent_ ? parent_->windowTitle() : QString(), Q(text));
}

bool QtDialogs::Confirm(const std::string& text) {
    return QMessageBox::question(parent_, parent_ ? parent_->windowTitle() : QString(), Q(text)) == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::InputText(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) {
    return Entrada(parent_, caption, prompt, initial, QLineEdit::Normal);
}

std::optional<std::string> QtDialogs::InputSecret(const std::string& caption, const std::string& prompt) {
    return Entrada(parent_, caption, prompt, {}, QLineEdit::Password);
}

std::optional<std::size_t> QtDialogs::ChooseRow(const std::string& caption, const ChoiceTable& table) {
    DialogoEscolha dialogo(parent_, caption, table);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Escolhida();
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& folder, const std::string& filter) {
    TDialogoArquivo dialog(parent_, Q(folder));
    dialog.setNameFilter(Q(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly);
    return dialog.Escolher();
}

std::optional<std::string> QtDialogs::SelectFolder(const std::string& initial) {
    TDialogoArquivo dialog(parent_, Q(initial));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.Escolher();
}

void QtDialogs::CopyToClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

bool QtDialogs::OpenFolder(const std::string& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

}  // namespace quorlen::app
