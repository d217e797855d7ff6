#pragma once
// The box in which a person chooses one row of a table (the certificate
// picker's): every column sorts by a click on its header, a double click or
// "OK" chooses, and the choice is the row's place in the table it was given,
// whatever the order on screen.
#include <QDialog>
#include <cstddef>
#include <optional>
#include <string>

#include "app/loja/Dialogs.h"

class QTableWidget;

namespace quorlen::app {

class DialogoEscolha final : public QDialog {
public:
    DialogoEscolha(QWidget* parent, const std::string& caption, const ChoiceTable& table);

    QTableWidget* Grade() const { return grade_; }
    // The selected row's index in the table given; empty without a selection.
    std::optional<std::size_t> Escolhida() const;

private:
    QTableWidget* grade_;
};

}  // namespace quorlen::app
