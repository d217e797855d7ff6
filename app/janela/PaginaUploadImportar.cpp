/*
 * Builds the upload and import tabs, two batch runs that each report to a read-only log view. Each
 * view is wrapped in a TLogEmLote, which LogsEmLote switches to batch mode while a run is on. The
 * import also gets a TSaidaImportacao, which writes its log file and copies its files on another
 * thread.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/janela/LogEmLote.h"
#include "app/janela/SaidaImportacao.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

QWidget* TfrNfeUtil::CriarAbaUpload() {
    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);
    btUploadXML = BotaoAcao("btUploadXML", "Atualizar XMLs");
    memXMLUpload = Criar<QTextEdit>("memXMLUpload");
    memXMLUpload->setReadOnly(true);
    // Has to be set before the first run, because LogsEmLote calls this log through its pointer
    // without testing it.
    logUpload_ = new TLogEmLote(*memXMLUpload);
    prgsUpload = Criar<QProgressBar>("prgsUpload");
    prgsUpload->setValue(0);
    btUploadCance = BotaoAcao("btUploadCance", "Cancelar");
    // Starts disabled, as there is nothing to cancel yet; a TProcessoEmAndamento given a Cancel
    // button enables it for the run and disables it at the end.
    btUploadCance->setEnabled(false);
    vertical->addWidget(btUploadXML, 0, Qt::AlignLeft);
    vertical->addWidget(memXMLUpload, 1);
    vertical->addWidget(prgsUpload);
    vertical->addWidget(btUploadCance, 0, Qt::AlignLeft);
    return aba;
}

QWidget* TfrNfeUtil::CriarAbaImportar() {
    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);
    edDirOrigemXML = Criar<QLineEdit>("edDirOrigemXML");
    edDirOrigemXML->setText(QStringLiteral("c:\\xml"));
    btDirOrigemXML = Criar<QPushButton>("btDirOrigemXML", "Selecionar pasta");
    ckSubPastas = Criar<QCheckBox>("ckSubPastas", "Incluir subpastas");
    // Hidden explicitly, so it stays hidden when the tab is shown, and the layout gives it no
    // room.
    ckSubPastas->setVisible(false);
    edDirDestinoXML = Criar<QLineEdit>("edDirDestinoXML");
    btDirDestinoXML = Criar<QPushButton>("btDirDestinoXML", "Selecionar pasta");
    rgProgEmis = new TRadioGroup("rgProgEmis", " Programa emissor ", {"Ferlane", "Dosvik"}, 2);
    // Index 0 is the first caption of the list above, so a run started without touching the group
    // uses "Ferlane".
    rgProgEmis->SetItemIndex(0);
    btImpXML = BotaoAcao("btImpXML", "Atualizar XMLs");
    btCanceImpXML = BotaoAcao("btCanceImpXML", "Cancelar");
    memLOGImpXML = Criar<QTextEdit>("memLOGImpXML");
    memLOGImpXML->setReadOnly(true);
    logImportacao_ = new TLogEmLote(*memLOGImpXML);
    // Keeps references to the log file and the log view, so the log has to be created first and
    // both must outlive it.
    saidaImportacao_ = std::make_unique<TSaidaImportacao>(ArquivoLogImportacao, *logImportacao_);

    vertical->addWidget(ComRotulo("Selecione a pasta onde encontram-se os arquivos XML (Origem)",
                                  Linha({edDirOrigemXML, btDirOrigemXML})));
    vertical->addWidget(ckSubPastas);
    vertical->addWidget(ComRotulo("Selecione a pasta do Ferlane ou Dosvik", Linha({edDirDestinoXML, btDirDestinoXML})));
    auto* acoes = new QHBoxLayout;
    acoes->addWidget(rgProgEmis);
    acoes->addWidget(btImpXML);
    acoes->addWidget(btCanceImpXML);
    acoes->addStretch();
    vertical->addLayout(acoes);
    vertical->addWidget(memLOGImpXML, 1);
    return aba;
}

}  // namespace quorlen::app
