// The NFC-e XML finder of the download tab: the emitter's NFC-e logs are
// searched for the XML sent for the NFC-e grid's current operation; a hit
// chosen on the grid fills the key and the XML of the download by key.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "app/janela/ProcessoEmAndamento.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/ListarArquivos.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

std::string Aparado(const QLineEdit* edit) { return platform::Trim(edit->text().toStdString()); }

// The values follow the member order of TTabXML, so a change there must be repeated here. The XML
// is generated from the loaded note, not copied from the log's text.
TTabXML EntradaDoDocumento(nfecomp::NotaFiscal& nota) {
    const nfe::TNFe& nfe = nota.NFe();
    return {ChaveDoId(nfe.infNFe.ID), nota.GerarXML(), nfe.Total.ICMSTot.vNF,
            nfe.Det.Count(),          nfe.Dest.xNome,  nfe.Ide.dEmi};
}

}  // namespace

void TfrNfeUtil::LigarDownloadXML() {
    Ligar(btDownNFCe, &TfrNfeUtil::btDownNFCeClick);
    Ligar(btSelLOG, &TfrNfeUtil::btSelLOGClick);
    Ligar(btLocalizaXML, &TfrNfeUtil::btLocalizaXMLClick);
    Ligar(btSelecionaCertificado, &TfrNfeUtil::btSelecionaCertificadoClick);
    Ligar(btXMLDownload, &TfrNfeUtil::btXMLDownloadClick);
    LigarCertificados();
    // Only the row matters, so a click on any column of a hit selects it.
    connect(sgXML, &QTableWidget::cellClicked, this,
            [this](int linha, int) { Proteger([this, linha] { sgXMLClick(linha); }); });
}

// Brings the download tab to its first page in NFC-e mode and drops the key and XML of an earlier
// choice.
void TfrNfeUtil::btDownNFCeClick() {
    pcDownXML->setCurrentIndex(0);
    ckDownNFCe->setChecked(true);
    edChaveAcesso->clear();
    txtXML->clear();
    PrepararGradeXML();
}

void TfrNfeUtil::btSelLOGClick() {
    if (const auto pasta = dialogs_.SelectFolder(edDirLOG->text().toStdString()))
        edDirLOG->setText(QString::fromStdString(*pasta));
}

void TfrNfeUtil::btLocalizaXMLClick() {
    // A folder made only of blanks counts as missing.
    const std::string pasta = Aparado(edDirLOG);
    if (pasta.empty()) {
        dialogs_.ShowMessage("É necessário a pasta onde localizam-se os arquivos de LOG!");
        return;
    }
    // A grid left longer by an earlier scan would offer rows without a hit.
    ListaTabXML.clear();
    PrepararGradeXML();
    std::vector<std::string> logs;
    // When ckNoMes is checked, the date in edOperDAT, which follows the NFC-e grid, takes part in
    // choosing the folders to search.
    ListarArquivos(logs, pasta, "NFCe-*.LOG", MascaraPastasLog(ckNoMes->isChecked(), edOperDAT->text().toStdString()));

    // Held until the method returns, so the busy state also covers the closing message.
    TProcessoEmAndamento processo(*this);
    // A component of its own keeps the notes read from the logs apart from those in the window's
    // DAZoNFe.
    nfecomp::TDAZoNFe componente;
    nfecomp::TNotasFiscais& notas = componente.NotasFiscais();
    for (std::size_t n = 0; n < logs.size(); ++n) {
        // n counts from 0 and the user from 1: the first of three logs reads "arquivo 1 de 3".
        statusBar()->showMessage(QStringLiteral("Localizando XML: arquivo %1 de %2").arg(n + 1).arg(logs.size()));
        QCoreApplication::processEvents();
        for (const TEnvioNFCe& envio : EnviosDoLog(LinhasDoLog(platform::Trim(logs[n])))) {
            // Emptied before each load so that Items(0) is the note of this submission and not one
            // left from an earlier pass. A text that does not load is skipped and the scan goes
            // on.
            notas.Clear();
            if (!notas.LoadFromString(envio.XML, false)) continue;
            nfecomp::NotaFiscal& nota = notas.Items(0);
            // Built anew for each submission from the row qryNFC stands on, with the radio button
            // telling which kind of operation it is.
            const TOperacaoNFCe operacao =
                OperacaoNFCe(rbNFC_Reservas->isChecked(), qryNFC.FieldByName("CFICODPED").AsString(),
                             qryNFC.FieldByName("CFIITEPED").AsInteger(), qryNFC.FieldByName("CFIVALPED").AsCurrency());
            // The match is decided from the operation text in the log together with the note's
            // item count and total, set against the grid's operation.
            if (!EnvioDaOperacao(operacao, envio.Operacao, nota.NFe().Det.Count(), nota.NFe().Total.ICMSTot.vNF))
                continue;
            // The index returned is also the grid row, which is how a click finds its entry again.
            // Events are processed right after, so a hit appears while the scan is still running.
            MostrarTabXML(RegistrarTabXML(ListaTabXML, EntradaDoDocumento(nota)), envio.Operacao);
            QCoreApplication::processEvents();
        }
    }
    statusBar()->clearMessage();
    dialogs_.ShowMessage("Processamento concluído!");
}

void TfrNfeUtil::MostrarTabXML(std::size_t indice, const std::string& operacao) {
    const TTabXML& entrada = ListaTabXML[indice];
    const int linha = static_cast<int>(indice);
    // The grid only grows: index 3 in a grid of two rows makes it four, while an index that
    // already has a row rewrites that row.
    if (linha >= sgXML->rowCount()) sgXML->setRowCount(linha + 1);
    // The total is a plain decimal number in the program's own form ("35.9"),
    // whatever the locale.
    const QString celulas[] = {QString::fromStdString(entrada.Chave),
                               QString::fromStdString(entrada.Valor.ToString()),
                               QString::number(entrada.Itens),
                               QString::fromStdString(operacao),
                               QString::fromStdString(entrada.Cliente),
                               QString::fromStdString(platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", entrada.Data))};
    // The table owns its items and deletes the one it replaces. celulas has six texts, so the grid
    // must not have more than six columns.
    for (int c = 0; c < sgXML->columnCount(); ++c) sgXML->setItem(linha, c, new QTableWidgetItem(celulas[c]));
}

void TfrNfeUtil::sgXMLClick(int linha) {
    // The grid may have rows beyond the hits, and a click there does nothing. The negative test
    // comes first because the cast would turn -1 into a huge index.
    if (linha < 0 || static_cast<std::size_t>(linha) >= ListaTabXML.size()) return;
    const TTabXML& entrada = ListaTabXML[static_cast<std::size_t>(linha)];
    // The key is formatted for display only; the entry in the list keeps it as registered.
    edChaveAcesso->setText(QString::fromStdString(ChaveFormatada(entrada.Chave)));
    txtXML->setPlainText(QString::fromStdString(entrada.XML));
}

}  // namespace quorlen::app
