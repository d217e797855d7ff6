#include "app/janela/ProcessoEmAndamento.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QToolButton>

#include "app/janela/TfrNfeUtil.h"

namespace quorlen::app {

TProcessoEmAndamento::TProcessoEmAndamento(TfrNfeUtil& janela, QAbstractButton& cancelar)
    : TProcessoEmAndamento(janela, &cancelar) {}

TProcessoEmAndamento::TProcessoEmAndamento(TfrNfeUtil& janela) : TProcessoEmAndamento(janela, nullptr) {}

TProcessoEmAndamento::TProcessoEmAndamento(TfrNfeUtil& janela, QAbstractButton* cancelar)
    : janela_(janela), cancelar_(cancelar) {
    janela_.CancelarProcesso = false;
    janela_.ProcessoEmAndamento = true;
    // A click during the run would reach another handler while the run's
    // events are being processed: an attach would empty the documents the run
    // walks, a filter would move the queries under it.
    // The form's own grids and lists carry names; the views inside Qt's
    // widgets (headers, pop-ups) and the tab bars' arrows are left alone.
    QList<QWidget*> acoes;
    for (QAbstractButton* b : janela_.findChildren<QAbstractButton*>())
        if (qobject_cast<QToolButton*>(b) == nullptr) acoes << b;
    for (QAbstractItemView* v : janela_.findChildren<QAbstractItemView*>())
        if (!v->objectName().isEmpty()) acoes << v;
    for (QWidget* w : acoes) {
        if (w == cancelar_ || !w->isEnabled()) continue;
        w->setEnabled(false);
        desabilitados_.emplace_back(w);
    }
    if (cancelar_ != nullptr) cancelar_->setEnabled(true);
    janela_.LogsEmLote(true);
}

TProcessoEmAndamento::~TProcessoEmAndamento() {
    janela_.LogsEmLote(false);
    janela_.ProcessoEmAndamento = false;
    if (cancelar_ != nullptr) cancelar_->setEnabled(false);
    for (const QPointer<QWidget>& w : desabilitados_)
        if (w) w->setEnabled(true);
}

}  // namespace quorlen::app
