/*
 * Plays the user's part in window tests: the answering dialogs take the next entry from their own
 * queue, so a test must fill each queue in the order the window will ask. What was shown is
 * recorded for later checks, before an answer is taken, so the record survives a missing answer.
 */
#include "tests/app/support/ScriptedDialogs.h"

#include <stdexcept>

namespace quorlen::test {

namespace {

// A dialog the test did not script is a fault of the test or of the window.
template <class T>
T Next(std::deque<T>& script, const char* what) {
    if (script.empty()) throw std::logic_error(std::string("unscripted ") + what);
    // The answer must be moved out before pop_front destroys it. An empty optional in a queue is
    // still a scripted answer, unlike an empty queue, which throws.
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
}

}  // namespace

void ScriptedDialogs::ShowMessage(const std::string& text) {
    shown.push_back(text);
    // The text is already in shown when the callback runs. The test is needed because calling an
    // empty std::function throws.
    if (whileShown) whileShown(text);
}

bool ScriptedDialogs::Confirm(const std::string& text) {
    shown.push_back(text);
    return Next(confirmations, "confirmation");
}

std::optional<std::string> ScriptedDialogs::InputText(const std::string&, const std::string&, const std::string&) {
    return Next(inputs, "input box");
}

std::optional<std::string> ScriptedDialogs::InputSecret(const std::string&, const std::string& prompt) {
    secretPrompts.push_back(prompt);
    return Next(secrets, "secret box");
}

std::optional<std::size_t> ScriptedDialogs::ChooseRow(const std::string&, const app::ChoiceTable& table) {
    tables.push_back(table);
    return Next(choices, "table");
}

std::optional<std::string> ScriptedDialogs::OpenFile(const std::string&, const std::string&) {
    return Next(files, "file dialog");
}

std::optional<std::string> ScriptedDialogs::SelectFolder(const std::string&) { return Next(folders, "folder dialog"); }

void ScriptedDialogs::CopyToClipboard(const std::string& text) { clipboard = text; }

bool ScriptedDialogs::OpenFolder(const std::string& folder) {
    openedFolders.push_back(folder);
    return true;
}

}  // namespace quorlen::test
