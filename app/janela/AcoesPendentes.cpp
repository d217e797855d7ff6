#include <QAbstractButton>
#include <array>

#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"

namespace quorlen::app {

namespace {

// Buttons whose workflows are not in the program yet. A workflow that arrives
// takes its button off this list and binds its own handler.
// clang-format off
constexpr std::array kBotoesPendentes = {
    "btDownNFCe",
    "btSelLOG", "btLocalizaXML", "btXMLDownload",
    "btSelecionaCertificado",
};
// clang-format on

constexpr const char* kFuncaoPendente = "Esta função ainda não está disponível nesta versão do programa.";

}  // namespace

void TfrNfeUtil::LigarPendentes() {
    for (const char* nome : kBotoesPendentes) {
        auto* botao = findChild<QAbstractButton*>(QString::fromLatin1(nome));
        connect(botao, &QAbstractButton::clicked, this,
                [this] { Proteger([this] { dialogs_.ShowMessage(kFuncaoPendente); }); });
    }
}

}  // namespace quorlen::app
