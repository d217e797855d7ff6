#pragma once
// The busy state of a batch run (import, upload, saving received notes):
// while it is on, every other action of the window is disabled and closing is
// refused; the run's own Cancel, when it has one, stays enabled, and the
// window's logs take their lines once per turn of the event loop. However the
// run ends (done, cancelled, an error), the window comes back as it was, its
// logs written out.
#include <QPointer>
#include <vector>

class QAbstractButton;
class QWidget;

namespace quorlen::app {

class TfrNfeUtil;

class TProcessoEmAndamento {
public:
    // Sets ProcessoEmAndamento, clears CancelarProcesso, disables what is
    // enabled (buttons and grids) except cancelar, which it enables.
    TProcessoEmAndamento(TfrNfeUtil& janela, QAbstractButton& cancelar);
    // A run without a Cancel of its own: every action waits for its end.
    explicit TProcessoEmAndamento(TfrNfeUtil& janela);
    // Clears ProcessoEmAndamento, disables cancelar and enables again what it
    // disabled.
    ~TProcessoEmAndamento();
    TProcessoEmAndamento(const TProcessoEmAndamento&) = delete;
    TProcessoEmAndamento& operator=(const TProcessoEmAndamento&) = delete;

private:
    TProcessoEmAndamento(TfrNfeUtil& janela, QAbstractButton* cancelar);

    TfrNfeUtil& janela_;
    QAbstractButton* cancelar_;
    std::vector<QPointer<QWidget>> desabilitados_;
};

}  // namespace quorlen::app
