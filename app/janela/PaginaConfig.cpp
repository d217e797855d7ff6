/*
 * Builds the settings page: an outer page whose tab widget holds a single tab with the versions,
 * the certificate, the web service's state and the NFC-e token. The fields are stored in the
 * window's members, and the selections made here are only starting values.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

QWidget* TfrNfeUtil::CriarPaginaConfig() {
    auto* pagina = Criar<QWidget>("pgCFG");
    pcCFG = Criar<QTabWidget>("pcCFG");
    (new QVBoxLayout(pagina))->addWidget(pcCFG);

    cbVersaoNFe = Criar<QComboBox>("cbVersaoNFe");
    cbVersaoNFe->addItems({QStringLiteral("3.01"), QStringLiteral("4.00"), QStringLiteral("4.01")});
    // Indexes count from zero, so 2 selects "4.01"; a version added or moved in the list above
    // must take this index with it.
    cbVersaoNFe->setCurrentIndex(2);
    cbVersaoQrCode = Criar<QComboBox>("cbVersaoQrCode");
    cbVersaoQrCode->addItems({QStringLiteral("1.00"), QStringLiteral("2.00")});
    cbVersaoQrCode->setCurrentIndex(1);
    edCertificadoNumero = Criar<QLineEdit>("edCertificadoNumero");
    btSelecionaCertificado = Criar<QPushButton>("btSelecionaCertificado", "...");
    btSelecionaCertificado->setFixedWidth(32);
    edUFWebService = EdicaoMaiusculas("edUFWebService");
    edIDToken = Criar<QLineEdit>("edIDToken");
    // The CSC token is a secret: typed and kept in full, never shown.
    edChaveToken = Criar<QLineEdit>("edChaveToken");
    // The mode changes only what is displayed: text() still gives the whole value, while the field
    // refuses to copy or cut it.
    edChaveToken->setEchoMode(QLineEdit::Password);

    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);
    for (QWidget* campo :
         {ComRotulo("Versão da NF-e/NFC-e", cbVersaoNFe), ComRotulo("Versão do QrCode (NFC-e)", cbVersaoQrCode),
          ComRotulo("Número do certificado digital", Linha({edCertificadoNumero, btSelecionaCertificado})),
          ComRotulo("UF do WebService", edUFWebService), ComRotulo("ID do Token (NFCe)", edIDToken),
          ComRotulo("Chave do Token (NFCe)", edChaveToken)}) {
        // The cap keeps the fields from stretching across a wide window; they stack in the order
        // of the list.
        campo->setMaximumWidth(420);
        vertical->addWidget(campo);
    }
    vertical->addStretch();
    pcCFG->addTab(aba, QStringLiteral("Configurações"));
    return pagina;
}

}  // namespace quorlen::app
