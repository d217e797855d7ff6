#pragma once
// The lines bound for one of the window's log views. Outside a batch run
// each line is written at once; during a run (SetEmLote) lines wait and are
// written together at a turn of the event loop, the next one or, when the
// view was written less than kIntervaloMs ago, the first after that: a run
// costs the view at most one layout and one scroll per turn and ten a second,
// instead of one of each per line. The view still follows the run as it goes.
// Every write to the view goes through here, in order, so a line never
// overtakes an emptying or a line before it.
#include <QElapsedTimer>
#include <QObject>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/janela/Cor.h"

class QTextEdit;

namespace quorlen::app {

class TLogEmLote : public QObject {
public:
    // Owned by the view and freed with it, so that no turn of the event loop
    // finds it gone.
    explicit TLogEmLote(QTextEdit& edit);

    // texto as a new line in cor (AdicionarLinhaCor), or in the colour the
    // view is writing in; line breaks inside it start new lines.
    void Acrescentar(std::string_view texto, TColor cor);
    void Acrescentar(std::string_view texto);
    // Empties the view, with the lines still waiting.
    void Limpar();
    // Writes what waits now.
    void Descarregar();
    // On: lines wait for the next turn. Off: what waits is written, and
    // every later line at once.
    void SetEmLote(bool emLote);

private:
    // A line as it was given: turned into the view's text only when written,
    // so that lines emptied before a turn (a script shown after every file)
    // cost no conversion.
    struct TLinha {
        std::string texto;
        std::optional<TColor> cor;
    };
    void Pedir();

    QTextEdit& edit_;
    std::vector<TLinha> pendentes_;
    bool limpar_ = false;
    bool emLote_ = false;
    bool pedido_ = false;
    QElapsedTimer ultimaEscrita_;
    static constexpr qint64 kIntervaloMs = 100;
};

}  // namespace quorlen::app
