/*
 * Assembles the tools page and its download tab. The page gathers five tabs, each made by its own
 * method, which fills the window's members as it goes; the download tab is itself a tab widget,
 * with the search and its result table on one tab and a text area for pasted XML on the other.
 * Handlers are not connected here.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/janela/TfrNfeUtil.h"
#include "app/janela/WidgetsFormulario.h"

namespace quorlen::app {

namespace {

// Read-only stops the user's typing, not setText, so code can still fill the field. The width is
// in pixels and does not follow the window.
QLineEdit* SomenteLeitura(const char* nome, int largura) {
    auto* edit = Criar<QLineEdit>(nome);
    edit->setReadOnly(true);
    edit->setFixedWidth(largura);
    return edit;
}

}  // namespace

QWidget* TfrNfeUtil::CriarPaginaFerramentas() {
    auto* pagina = Criar<QWidget>("pgNFCNFE");
    pcNFCNFE = Criar<QTabWidget>("pcNFCNFE");
    (new QVBoxLayout(pagina))->addWidget(pcNFCNFE);
    // The calls set both the order of the tabs and their indexes, from 0 for the download to 4 for
    // the calculator; a tab put in between shifts those after it.
    pcNFCNFE->addTab(CriarAbaDownload(), QStringLiteral("Download de XML NF-e/NFC-e"));
    pcNFCNFE->addTab(CriarAbaUpload(), QStringLiteral("Upload XML NF-e/NFC-e"));
    pcNFCNFE->addTab(CriarAbaImportar(), QStringLiteral("Importar XMLs NF-e/NFC-e"));
    pcNFCNFE->addTab(CriarAbaLeitor(), QStringLiteral("Leitor XML NFCe/NFe"));
    pcNFCNFE->addTab(CriarAbaCalculadora(), QStringLiteral("Calculadora"));
    return pagina;
}

QWidget* TfrNfeUtil::CriarAbaDownload() {
    pcDownXML = Criar<QTabWidget>("pcDownXML");

    ckDownNFCe = Criar<QRadioButton>("ckDownNFCe", "NFC-e");
    ckDownNFCe->setChecked(true);
    ckDownNFe = Criar<QRadioButton>("ckDownNFe", "NF-e");
    edChaveAcesso = Criar<QLineEdit>("edChaveAcesso");
    // The mask holds the key's 44 digits as 2, 4, 14, 2, 3, 9, 9 and 1, with 15 separators: 59
    // characters, the limit below. The second group of nine covers two parts of the key, the
    // emission type (1) and the numeric code (8). text() includes the separators, which differ
    // from those of the calculator's field.
    edChaveAcesso->setInputMask(QStringLiteral("00-0000-00.000.000/0000-00-00-000-000.000.000-000.000.000-0;_"));
    edChaveAcesso->setMaxLength(59);
    edChaveAcesso->setMinimumWidth(edChaveAcesso->fontMetrics().horizontalAdvance(QString(60, QChar('0'))));
    edOperCOD = SomenteLeitura("edOperCOD", 90);
    edOperLOJ = SomenteLeitura("edOperLOJ", 50);
    edOperDAT = SomenteLeitura("edOperDAT", 90);
    edDirLOG = Criar<QLineEdit>("edDirLOG");
    btSelLOG = Criar<QPushButton>("btSelLOG", "Selecionar pasta");
    ckNoMes = Criar<QCheckBox>("ckNoMes", "Buscar no mês");
    btLocalizaXML = BotaoAcao("btLocalizaXML", "Localizar XML");
    btXMLDownload = BotaoAcao("btXMLDownload", "Baixar XML");
    sgXML = Criar<QTableWidget>("sgXML");
    sgXML->setColumnCount(6);
    sgXML->verticalHeader()->hide();
    sgXML->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgXML->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops editing by the user only; code can still write the cells. With the two settings above,
    // a click selects one whole row.
    sgXML->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* operacao = new QWidget;
    auto* vertical = new QVBoxLayout(operacao);
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(Coluna({ckDownNFCe, ckDownNFe}), 0, Qt::AlignTop);
    linha1->addWidget(ComRotulo("Chave de acesso", edChaveAcesso), 0, Qt::AlignTop);
    linha1->addWidget(ComRotulo("Operação", edOperCOD), 0, Qt::AlignTop);
    linha1->addWidget(ComRotulo("Loja", edOperLOJ), 0, Qt::AlignTop);
    linha1->addWidget(ComRotulo("Data", edOperDAT), 0, Qt::AlignTop);
    linha1->addStretch();
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(ComRotulo("Pasta principal dos arquivos XML e LOGs de NFCe", Linha({edDirLOG, btSelLOG})), 1);
    linha2->addWidget(ckNoMes, 0, Qt::AlignBottom);
    linha2->addWidget(btLocalizaXML);
    linha2->addWidget(btXMLDownload);
    vertical->addLayout(linha1);
    vertical->addLayout(linha2);
    // The stretch gives the table the height left by the two rows of fields.
    vertical->addWidget(sgXML, 1);
    pcDownXML->addTab(operacao, QStringLiteral("Operação"));

    txtXML = Criar<QTextEdit>("txtXML");
    // Formatted text pasted here arrives as plain text. This does not govern setText, which still
    // guesses the format; setPlainText keeps tags as they are.
    txtXML->setAcceptRichText(false);
    auto* xml = new QWidget;
    auto* colunaXML = new QVBoxLayout(xml);
    colunaXML->addWidget(Rotulo("Cole abaixo o texto do XML não assinado"));
    colunaXML->addWidget(txtXML, 1);
    pcDownXML->addTab(xml, QStringLiteral("XML"));
    return pcDownXML;
}

}  // namespace quorlen::app
