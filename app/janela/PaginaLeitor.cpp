/*
 * Builds the XML viewer tab: a drive box, a folder tree, a file list, a read-only name field and a
 * read-only text pane. Control runs one way, from drive to tree to file list, each step re-rooting
 * the view after it. Two separate file system models serve the tree and the list, so each keeps
 * its own filter and root.
 */
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

// The viewer's drive box, folder list and file list are bound as the form
// binds them: the drive roots the folder tree, the chosen folder roots the
// list of its "*.xml" files.
QWidget* TfrNfeUtil::CriarAbaLeitor() {
    auto* aba = new QWidget;
    auto* vertical = new QVBoxLayout(aba);

    drXML = Criar<QComboBox>("drXML");
    for (const QFileInfo& raiz : QDir::drives()) drXML->addItem(raiz.absoluteFilePath());

    auto* pastas = new QFileSystemModel(aba);
    pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dlXML = Criar<QTreeView>("dlXML");
    dlXML->setModel(pastas);
    dlXML->setHeaderHidden(true);
    // A file system model also has size, type and date columns; starting at 1 leaves just the
    // name, column 0.
    for (int coluna = 1; coluna < pastas->columnCount(); ++coluna) dlXML->hideColumn(coluna);

    auto* arquivos = new QFileSystemModel(aba);
    arquivos->setFilter(QDir::Files);
    arquivos->setNameFilters({QStringLiteral("*.xml")});
    // Files that do not match are hidden; by default the model would show them greyed out.
    arquivos->setNameFilterDisables(false);
    flXML = Criar<QListView>("flXML");
    flXML->setModel(arquivos);

    const auto escolherDrive = [this, pastas](const QString& raiz) { dlXML->setRootIndex(pastas->setRootPath(raiz)); };
    connect(drXML, &QComboBox::currentTextChanged, this, escolherDrive);
    connect(dlXML, &QTreeView::clicked, this, [this, pastas, arquivos](const QModelIndex& indice) {
        // An index belongs to the model that made it, so the clicked folder crosses to the other
        // model as a path.
        flXML->setRootIndex(arquivos->setRootPath(pastas->filePath(indice)));
    });
    // The first drive became current while the box was being filled, before the connection
    // existed, so its signal went unheard and the tree is rooted by hand.
    escolherDrive(drXML->currentText());

    edFile = Criar<QLineEdit>("edFile");
    edFile->setReadOnly(true);
    auto* painel = new QWidget;
    painel->setFixedHeight(170);
    auto* grade = new QHBoxLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(Coluna({drXML, dlXML}), 1);
    grade->addWidget(Coluna({flXML, edFile}), 1);

    WebBrowser1 = Criar<QPlainTextEdit>("WebBrowser1");
    WebBrowser1->setReadOnly(true);
    WebBrowser1->setLineWrapMode(QPlainTextEdit::NoWrap);
    vertical->addWidget(painel);
    vertical->addWidget(WebBrowser1, 1);
    return aba;
}

}  // namespace quorlen::app
