#pragma once
// Money as the window shows it to the store, whatever the machine's locale:
// two decimals after a comma and the thousands grouped by points ("1.250,00").
// What the workflows compare and write to SQL keeps the field's own text.
#include <QString>

#include "platform/Currency.h"

namespace quorlen::app {

inline QString TextoMoeda(platform::Currency valor) { return QString::fromStdString(valor.FormatGrouped(2, ',', '.')); }

}  // namespace quorlen::app
