#include "app/janela/QtDialogs.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include "app/janela/DialogoEscolha.h"

namespace quorlen::app {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void QtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, parent_ ? parent_->windowTitle() : QString(), Q(text));
}

bool QtDialogs::Confirm(const std::string& text) {
    return QMessageBox::question(parent_, parent_ ? parent_->windowTitle() : QString(), Q(text)) == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::InputText(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> QtDialogs::InputSecret(const std::string& caption, const std::string& prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, Q(caption), Q(prompt), QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

std::optional<std::size_t> QtDialogs::ChooseRow(const std::string& caption, const ChoiceTable& table) {
    DialogoEscolha dialogo(parent_, caption, table);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Escolhida();
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& folder, const std::string& filter) {
    const QString file =
        QFileDialog::getOpenFileName(parent_, QString(), Q(folder), Q(filter), nullptr, QFileDialog::ReadOnly);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> QtDialogs::SelectFolder(const std::string& initial) {
    const QString folder = QFileDialog::getExistingDirectory(parent_, QString(), Q(initial));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

void QtDialogs::CopyToClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }

bool QtDialogs::OpenFolder(const std::string& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

}  // namespace quorlen::app
