#pragma once
// Lines appended to a log view.
#include <string_view>

#include "app/janela/Cor.h"

class QString;
class QTextEdit;

namespace quorlen::app {

// The text as the view takes it: its line breaks (CR LF, CR, LF) as the
// breaks that start new lines.
QString TextoDaLinha(std::string_view texto);

// Appends texto as a new line in the colour at the edit's insertion point (the
// colour last set there). Line breaks inside texto start new lines.
void AcrescentarLinha(QTextEdit& edit, std::string_view texto);

// Sets cor at the insertion point, appends texto as a new line, scrolls to the
// last line and repaints. Up to three attempts; false when all failed.
bool AdicionarLinhaCor(QTextEdit& edit, std::string_view texto, TColor cor);

}  // namespace quorlen::app
