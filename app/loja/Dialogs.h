#pragma once
// Everything the window asks of the person in front of it, and of the desktop:
// messages, confirmations, an input box, a table to choose a row from, file
// and folder pickers, the clipboard and opening a folder in the file browser.
// The window holds one; users get the Qt one, tests a scripted one.
#include <optional>
#include <cstddef>
#include <string>
#include <vector>

namespace quorlen::app {

// One cell of a table to choose from: its text, and the key its column sorts
// by when the text alone would sort wrongly (a date, a number); empty: the
// text.
struct TableCell {
    std::string text;
    std::string sortKey;
};

struct ChoiceTable {
    std::vector<std::string> headers;
    std::vector<std::vector<TableCell>> rows;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void ShowMessage(const std::string& text) = 0;
    // True for "yes".
    virtual bool Confirm(const std::string& text) = 0;
    // Empty when the person cancels.
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) = 0;
    // As InputText, the typing hidden: for a PIN or a password.
    virtual std::optional<std::string> InputSecret(const std::string& caption, const std::string& prompt) = 0;
    // The index in table.rows of the row chosen, whatever column the person
    // sorted by; empty when the person cancels.
    virtual std::optional<std::size_t> ChooseRow(const std::string& caption, const ChoiceTable& table) = 0;
    // filter: a file mask such as "*.xml". Empty when the person cancels.
    virtual std::optional<std::string> OpenFile(const std::string& folder, const std::string& filter) = 0;
    virtual std::optional<std::string> SelectFolder(const std::string& initial) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    // False when the desktop could not open it.
    virtual bool OpenFolder(const std::string& folder) = 0;
};

}  // namespace quorlen::app
