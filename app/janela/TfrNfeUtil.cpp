/*
 * Puts the main window together and holds what its pages share: the menu, the log panel, the error
 * guard and the closing rules. The constructor builds the widgets, connects the handlers and then
 * calls FormCreate for the starting values, in that order because each stage uses what the one
 * before it made. Clicks connected through Ligar pass through Proteger, which turns an exception
 * into a message box. ProcessoEmAndamento is shared with the batch runs and keeps the window open
 * while one is on.
 */
#include "app/janela/TfrNfeUtil.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "app/janela/LogEmLote.h"
#include "app/janela/SaidaImportacao.h"
#include "app/janela/WidgetsFormulario.h"
#include "app/loja/Dialogs.h"
#include "app/loja/TorLibXE.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"

namespace quorlen::app {

namespace {

constexpr int kLarguraMenu = 185;
constexpr int kAlturaBotaoMenu = 82;

// The menu's captions in Tahoma 24 bold, smaller only where the font that the
// system has in its place would not fit the button.
QFont FonteMenu(const QStringList& legendas, int largura) {
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setBold(true);
    // Tries 24 points downwards and stops at the first size whose widest caption fits. If none
    // does, the loop ends after 9 and the font keeps that size.
    for (int pontos = 24; pontos > 8; --pontos) {
        fonte.setPointSize(pontos);
        const QFontMetrics medidas(fonte);
        int maior = 0;
        for (const QString& legenda : legendas) maior = std::max(maior, medidas.horizontalAdvance(legenda));
        if (maior <= largura) break;
    }
    return fonte;
}

}  // namespace

TfrNfeUtil::TfrNfeUtil(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frNfeUtil"));
    setWindowTitle(QStringLiteral("Utilitário de NF-e/CF-e e SAT  v1.22"));
    // Comes before any connection: the members that Ligar and the other calls below use are null
    // or unset until the frame and its pages are built.
    CriarMoldura();
    LigarMenu();
    Ligar(btLimpaDados, &TfrNfeUtil::btLimpaDadosClick);
    Ligar(btConectaBD, &TfrNfeUtil::btConectaBDClick);
    LigarGrades();
    LigarFerramentasChave();
    Ligar(btUploadXML, &TfrNfeUtil::btUploadXMLClick);
    Ligar(btUploadCance, &TfrNfeUtil::btUploadCanceClick);
    ConfigurarDAZoNFe();
    LigarAnexos();
    LigarLoteSAT();
    LigarImportacao();
    ConfigurarDAZoSAT();
    LigarAnexosSAT();
    LigarLeitor();
    LigarNotasRecebidas();
    LigarDownloadXML();
    resize(1038, 756);
    // Follows resize because rect() must already have the new size. At 1038 by 756 its centre is
    // (518, 377), so an available area of 1920 by 1040 at the origin, with centre (959, 519), puts
    // the window at (441, 142). Without a screen the position is left to the system.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    FormCreate();
}

// Members are destroyed before the QMainWindow base deletes the child widgets, so the last
// Concluir of saidaImportacao_ runs while the log view still exists. Its type must be complete
// here, hence the include above.
TfrNfeUtil::~TfrNfeUtil() = default;

void TfrNfeUtil::CriarMoldura() {
    auto* central = new QWidget;
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);

    gbMenu = Criar<QGroupBox>("gbMenu");
    gbMenu->setFixedWidth(kLarguraMenu);
    auto* menu = new QVBoxLayout(gbMenu);
    btManu_SAT = Criar<QPushButton>("btManu_SAT", "SATCFe");
    btMenu_NFC = Criar<QPushButton>("btMenu_NFC", "NFCe");
    btMenu_NFE = Criar<QPushButton>("btMenu_NFE", "NFe");
    btMenu_NFCNFE = Criar<QPushButton>("btMenu_NFCNFE", "NFCe/NFe");
    btMenu_CFG = Criar<QPushButton>("btMenu_CFG", "Config");
    const QList<QPushButton*> botoesMenu = {btManu_SAT, btMenu_NFC, btMenu_NFE, btMenu_NFCNFE, btMenu_CFG};
    QStringList legendas;
    for (QPushButton* b : botoesMenu) legendas << b->text();
    // One size is worked out for all the captions together, so the longest decides it; the 40
    // pixels taken off leave 145 of the 185 for text.
    const QFont fonte = FonteMenu(legendas, kLarguraMenu - 40);
    for (QPushButton* b : botoesMenu) {
        b->setFont(fonte);
        b->setFixedHeight(kAlturaBotaoMenu);
        menu->addWidget(b);
    }
    menu->addStretch();

    nbMenu = Criar<QStackedWidget>("nbMenu");
    pgSAT = CriarPaginaSAT();
    pgNFC = CriarPaginaNFC();
    pgNFE = CriarPaginaNFE();
    pgNFCNFE = CriarPaginaFerramentas();
    pgCFG = CriarPaginaConfig();
    // MostrarPagina picks a page by its pointer, not its position, so the order here can change
    // without touching the menu handlers.
    for (QWidget* pagina : {pgSAT, pgNFC, pgNFE, pgNFCNFE, pgCFG}) nbMenu->addWidget(pagina);

    auto* topo = new QHBoxLayout;
    topo->setSpacing(0);
    topo->addWidget(gbMenu);
    topo->addWidget(nbMenu, 1);
    vertical->addLayout(topo, 1);

    auto* Panel1 = Criar<QWidget>("Panel1");
    Panel1->setFixedHeight(63);
    auto* linhaBanco = new QHBoxLayout(Panel1);
    lbBancoConectado = Criar<QLabel>("lbBancoConectado");
    QFont arial(QStringLiteral("Arial"));
    arial.setBold(true);
    arial.setPointSize(12);
    lbBancoConectado->setFont(arial);
    MostrarConexao(false);
    btConectaBD = Criar<QPushButton>("btConectaBD", "Conectar no BD");
    btConectaBD->setMinimumSize(140, 40);
    linhaBanco->addWidget(lbBancoConectado, 1);
    linhaBanco->addWidget(btConectaBD);
    vertical->addWidget(Panel1);

    auto* pnLOG = Criar<QWidget>("pnLOG");
    pnLOG->setFixedHeight(154);
    auto* log = new QVBoxLayout(pnLOG);
    log->setContentsMargins(10, 10, 10, 10);
    memLOG = Criar<QTextEdit>("memLOG");
    memLOG->setReadOnly(true);
    memLOG->setLineWrapMode(QTextEdit::NoWrap);
    memLOG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLOG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // GravarLog, DAZoNFeGerarLog and LogsEmLote write through this pointer, so it must be set
    // before a handler can run.
    logPainel_ = new TLogEmLote(*memLOG);
    log->addWidget(memLOG);
    vertical->addWidget(pnLOG);

    setCentralWidget(central);
    QStatusBar* StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int largura : {200, 50}) {
        auto* painel = new QLabel;
        painel->setFixedWidth(largura);
        StatusBar1->addWidget(painel);
    }
}

void TfrNfeUtil::LigarMenu() {
    Ligar(btManu_SAT, &TfrNfeUtil::btManu_SATClick);
    Ligar(btMenu_NFC, &TfrNfeUtil::btMenu_NFCClick);
    Ligar(btMenu_NFE, &TfrNfeUtil::btMenu_NFEClick);
    Ligar(btMenu_NFCNFE, &TfrNfeUtil::btMenu_NFCNFEClick);
    Ligar(btMenu_CFG, &TfrNfeUtil::btMenu_CFGClick);
}

// Takes a member function without arguments and hides the checked flag that the clicked signal
// carries. Using this as the context object drops the connection when the window goes.
void TfrNfeUtil::Ligar(QAbstractButton* botao, void (TfrNfeUtil::*handler)()) {
    connect(botao, &QAbstractButton::clicked, this,
            [this, handler] { Proteger([this, handler] { (this->*handler)(); }); });
}

// Qt does not support exceptions that leave a slot, so a handler's failure ends here. The handler
// is not resumed: whatever it did before throwing stays done, and what must be undone has to be
// undone by its own destructors.
void TfrNfeUtil::Proteger(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& erro) {
        dialogs_.ShowMessage(MensagemFalha(erro));
    } catch (...) {
        dialogs_.ShowMessage("Erro desconhecido.");
    }
}

void TfrNfeUtil::FormCreate() {
    PastaExe = ComBarraFinal(QCoreApplication::applicationDirPath().toStdString());
    // Dates and numbers never go through the locale here: every conversion in
    // the program writes "dd/mm/yyyy" and "." itself, so nothing process-wide
    // is changed.
    const platform::TDateTime hoje = platform::Date();
    // The period defaults to the whole current month: opened on the 10th of a month with 30 days,
    // the fields run from day 01 to day 30. The other pages copy the text, so these two must be
    // filled in first.
    edNFE_DatIni->setText(
        QString::fromStdString(platform::FormatDateTime("dd/mm/yyyy", platform::StartOfTheMonth(hoje))));
    edNFE_DatFim->setText(
        QString::fromStdString(platform::FormatDateTime("dd/mm/yyyy", platform::EndOfTheMonth(hoje))));
    edNOE_DatIni->setText(edNFE_DatIni->text());
    edNOE_DatFim->setText(edNFE_DatFim->text());
    edNFC_DatIni->setText(edNFE_DatIni->text());
    edSAT_DatIni->setText(edNFE_DatIni->text());
    edNFC_DatFim->setText(edNFE_DatFim->text());
    edSAT_DatFim->setText(edNFE_DatFim->text());
    // Calls the menu handler directly to open on the SAT page, outside Proteger, so an exception
    // here would leave the constructor.
    btManu_SATClick();
    PrepararGradeXML();
}

void TfrNfeUtil::MostrarPagina(QWidget* pagina, QTabWidget* abas) {
    nbMenu->setCurrentWidget(pagina);
    // Returns to the first tab on each visit, even when the page is already the one shown.
    abas->setCurrentIndex(0);
}

void TfrNfeUtil::btManu_SATClick() { MostrarPagina(pgSAT, pcSAT); }
void TfrNfeUtil::btMenu_NFCClick() { MostrarPagina(pgNFC, pcNFC); }
void TfrNfeUtil::btMenu_NFEClick() { MostrarPagina(pgNFE, pcNFE); }
void TfrNfeUtil::btMenu_NFCNFEClick() { MostrarPagina(pgNFCNFE, pcNFCNFE); }
void TfrNfeUtil::btMenu_CFGClick() { MostrarPagina(pgCFG, pcCFG); }

// TProcessoEmAndamento raises the flag for the length of a run and lowers it in its destructor, so
// closing is possible again after a failure too.
void TfrNfeUtil::FormCloseQuery(bool& CanClose) { CanClose = !ProcessoEmAndamento; }

void TfrNfeUtil::FormClose() {
    // Through their data sources, so that the grids let go of the rows first.
    dsNFE.Fechar();
    dsNFC.Fechar();
    dsSAT.Fechar();
    oSQL.Close();
    oUpdate.Close();
    // Last, once the grids' data sources and both queries have been closed.
    cncDV.Disconnect();
}

void TfrNfeUtil::closeEvent(QCloseEvent* event) {
    bool CanClose = true;
    FormCloseQuery(CanClose);
    // A run processes events while it works, so a close can arrive in the middle of it; ignoring
    // the event keeps the window, and the connection, for the rest of the run.
    if (!CanClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrNfeUtil::GravarLog(const std::string& Text, bool ShowDialog, TColor Colour, bool WithTime) {
    try {
        // In this format "nn" stands for minutes, since "mm" is the month; a line written at five
        // past two reads "14:05:00 - " and then the text. The message box shows the same line,
        // time included.
        const std::string linha =
            WithTime ? platform::FormatDateTime("hh:nn:ss", platform::Now()) + " - " + Text : Text;
        logPainel_->Acrescentar(linha, Colour);
        if (ShowDialog) dialogs_.ShowMessage(linha);
    } catch (...) {
        // The log must never break the workflow that writes it.
    }
}

void TfrNfeUtil::DAZoNFeGerarLog(const std::string& ALogLine, [[maybe_unused]] bool& Tratado) {
    // Shown at once, also during a run: it reports a failure as it happens.
    logPainel_->Acrescentar(ALogLine);
    // In batch mode the lines wait for the event loop, and a busy run may not return to it soon.
    // Descarregar writes out what is held, and repaint() draws at once where update() would only
    // queue a paint.
    logPainel_->Descarregar();
    memLOG->repaint();
}

void TfrNfeUtil::LogsEmLote(bool emLote) {
    // Called with true when a run begins and false when it ends. The three pointers are used
    // untested, so each log must exist before the first run, whichever page that run belongs to.
    for (TLogEmLote* log : {logPainel_, logImportacao_, logUpload_}) log->SetEmLote(emLote);
}

}  // namespace quorlen::app
