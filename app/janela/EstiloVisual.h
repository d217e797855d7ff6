#pragma once
// The program's visual styles: Qt style sheets linked into the program file as
// resources under ":/estilos/<name>.qss".
#include <string_view>

class QApplication;

namespace quorlen::app {

// Applies the named style to the whole application. False, with the default
// look left in place, when the program was built without it.
bool AplicarEstiloVisual(QApplication& app, std::string_view nome);

}  // namespace quorlen::app
