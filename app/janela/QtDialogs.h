/*
 * Implements the Dialogs interface with modal Qt boxes, converting between std::string and QString
 * at this border. Callers hold a Dialogs reference, which lets the object exist before the window
 * does; SetParent ties the boxes to it later. A cancelled box comes back as nullopt, which differs
 * from an accepted empty text.
 */
#pragma once
// The dialogs of the desktop, through Qt.
#include "app/loja/Dialogs.h"

class QWidget;

namespace quorlen::app {

class QtDialogs final : public Dialogs {
public:
    // The window the boxes belong to; set once it exists.
    void SetParent(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> InputSecret(const std::string& caption, const std::string& prompt) override;
    std::optional<std::size_t> ChooseRow(const std::string& caption, const ChoiceTable& table) override;
    std::optional<std::string> OpenFile(const std::string& folder, const std::string& filter) override;
    std::optional<std::string> SelectFolder(const std::string& initial) override;
    void CopyToClipboard(const std::string& text) override;
    bool OpenFolder(const std::string& folder) override;

private:
    // Borrowed, not owned; while it is null the boxes have no owner and the messages an empty
    // title.
    QWidget* parent_ = nullptr;
};

}  // namespace quorlen::app
