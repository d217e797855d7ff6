#pragma once
// Dialogs that answer from a script and record what the window showed.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/loja/Dialogs.h"

namespace quorlen::test {

class ScriptedDialogs final : public app::Dialogs {
public:
    // Every message and confirmation text, in order.
    std::vector<std::string> shown;
    // When given, runs with each message's text while the message is on
    // screen, as the user reads it.
    std::function<void(const std::string&)> whileShown;
    std::deque<bool> confirmations;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::optional<std::string>> secrets;
    std::deque<std::optional<std::size_t>> choices;
    // Every table offered to choose from, in order.
    std::vector<app::ChoiceTable> tables;
    // The prompt of every secret asked for, in order.
    std::vector<std::string> secretPrompts;
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<std::string>> folders;
    std::string clipboard;
    std::vector<std::string> openedFolders;

    void ShowMessage(const std::string& text) override;
    bool Confirm(const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> InputSecret(const std::string& caption, const std::string& prompt) override;
    std::optional<std::size_t> ChooseRow(const std::string& caption, const app::ChoiceTable& table) override;
    std::optional<std::string> OpenFile(const std::string& folder, const std::string& filter) override;
    std::optional<std::string> SelectFolder(const std::string& initial) override;
    void CopyToClipboard(const std::string& text) override;
    bool OpenFolder(const std::string& folder) override;
};

}  // namespace quorlen::test
