// The workbench's start: the application, Qt's locale and own texts in
// Brazilian Portuguese, its visual style, the main window and the message
// loop until the window closes.
#include <QApplication>
#include <cstdio>

#include "app/janela/EstiloVisual.h"
#include "app/janela/LocaleBrasileiro.h"
#include "app/janela/QtDialogs.h"
#include "app/janela/TfrNfeUtil.h"
#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"

int main(int argc, char* argv[]) {
    // The library's module-level state, set up before any window exists.
    quorlen::nfe::RegistrarConversorTpEventoNFe();
    quorlen::common::InicializarGeradorCodigoNumerico();

    QApplication app(argc, argv);
    if (!quorlen::app::InstalarLocaleBrasileiro(app))
        std::fputs("quorlen: Qt's Portuguese translation is not installed; its own texts stay in English\n", stderr);
    if (!quorlen::app::AplicarEstiloVisual(app, "Luna"))
        std::fputs("quorlen: visual style \"Luna\" is not in this build; using the default look\n", stderr);
    quorlen::app::QtDialogs dialogs;
    quorlen::app::TfrNfeUtil frNfeUtil(dialogs);
    dialogs.SetParent(&frNfeUtil);
    frNfeUtil.show();
    return app.exec();
}
