#pragma once
// The workbench's main window. Its widgets carry the names of the form's
// components (objectName) and its handlers the names of the form's events. The
// pages are built in PaginaXxx.cpp; the handlers live by workflow in
// TfrNfeUtilXxx.cpp and AcoesXxx.cpp, and every one of them, the grids' row
// changes included, runs inside Proteger.
#include <QMainWindow>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/janela/Cor.h"
#include "app/janela/FonteDados.h"
#include "app/loja/AnexoNFe.h"
#include "app/loja/AnexoXML.h"
#include "app/loja/ArquivoLog.h"
#include "app/loja/FerramentasChave.h"
#include "app/loja/Filtro.h"
#include "app/loja/LocalizarXML.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/UploadXML.h"
#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTextEdit;
class QTreeView;
class QAbstractButton;

namespace quorlen::app {

class Dialogs;
class TLogEmLote;
class TSaidaImportacao;
class TRadioGroup;

class TfrNfeUtil : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrNfeUtil(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TfrNfeUtil() override;

    // The program's state shared by the workflows.
    std::string PastaExe;  // the program's folder, ending in a separator
    std::string HostBanco;
    std::string NomeBanco;
    std::string SenhaBanco;
    std::string ScriptAnexo;
    bool CancelarProcesso = false;
    bool ProcessoEmAndamento = false;
    // A batch run's logs: on, their lines are written once per turn of the
    // event loop; off, what waits is written and every later line at once.
    void LogsEmLote(bool emLote);

    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void FormClose();

    void btManu_SATClick();
    void btMenu_NFCClick();
    void btMenu_NFEClick();
    void btMenu_NFCNFEClick();
    void btMenu_CFGClick();

    // Appends a line to the log panel; never fails toward the caller.
    void GravarLog(const std::string& Text, bool ShowDialog, TColor Colour, bool WithTime);
    // The NF-e component's log: the line goes to the panel in the colour last
    // set there; Tratado is left as it came.
    void DAZoNFeGerarLog(const std::string& ALogLine, bool& Tratado);
    void PrepararGradeXML();
    void btLimpaDadosClick();

    // The store database (TfrNfeUtilBanco.cpp): the connection and the query of
    // the look-ups, and the column/value list of the SQL builder.
    platform::DbConnection cncDV;
    platform::DbQuery oSQL{cncDV};
    // Runs the attach scripts.
    platform::DbQuery oUpdate{cncDV};
    TCampos ListaCampos;
    // The four grids' queries and their data sources (TfrNfeUtilFiltros.cpp).
    platform::DbQuery qryNFE{cncDV};
    platform::DbQuery qryNFC{cncDV};
    platform::DbQuery qrySAT{cncDV};
    platform::DbQuery qryNOE{cncDV};
    TFonteDados dsNFE{qryNFE};
    TFonteDados dsNFC{qryNFC};
    TFonteDados dsSAT{qrySAT};
    TFonteDados dsNOE{qryNOE};
    // Reads the configuration file and makes sure cncDV is connected; sets
    // lbBancoConectado.
    bool ConectarBanco();
    // The message for the user of a failure (MensagemErro); a lost session of
    // the store also turns lbBancoConectado to not connected, until the next
    // connection.
    std::string MensagemFalha(const std::exception& erro);
    void btConectaBDClick();
    std::string LerValorConfig(const std::string& chave);
    bool RegistroExiste(const std::string& tabela, const TCampos& condicao);

    // Runs a handler; an exception that escapes it becomes a message box.
    void Proteger(const std::function<void()>& handler);

    // The grid pages' filters and copy buttons (TfrNfeUtilFiltros.cpp).
    void btNFE_FiltrarClick();
    void btNOE_FiltrarClick();
    void btNFC_FiltrarClick();
    void btSAT_FiltrarClick();
    // Builds the NFC-e operations statement over where (origin "PED" for
    // orders, any other for closings; limit below 0 for none), shows it in the
    // log panel, opens it on query and moves to its last row. A refused
    // statement goes to the log panel in red and gives false.
    bool FiltrarOperacoes(platform::DbQuery& query, const std::string& origem, const platform::DbStatement& where,
                          int limite);
    void qryNFCAfterScroll();
    void btNFE_CopiarChaveClick();
    void btNFC_CopiarChaveClick();
    void btSAT_CopiarChaveClick();

    // The NF-e component the attaches load their files into, with the
    // program's start settings and its log bound to DAZoNFeGerarLog.
    nfecomp::TDAZoNFe DAZoNFe;

    // The attach workflows (TfrNfeUtilAnexos.cpp). The NF-e attach takes the
    // note it attaches to; the NFC-e attach the current row of query. Both
    // attach the component's first document or event, show the script in the
    // log panel and run it on oUpdate.
    bool AnexarXMLNFe(int tipo, nfecomp::TDAZoNFe& componente, const std::string& arquivo, const TNotaAnexo& nota,
                      std::string& mensagem, std::string& script);
    bool AnexarXMLNFCe(int tipo, platform::DbQuery& query, nfecomp::TDAZoNFe& componente, const std::string& arquivo,
                       std::string& mensagem, std::string& script, bool interativo);
    void btNFE_AnexarXMLClick();
    void btNFE_AnexarXML_CancelamentoClick();
    void btNFE_AnexarXML_CartaCorrecaoClick();
    void btNFC_AnexarXMLClick();
    void btNFC_AnexarXML_CancelamentoClick();

    // The access-key tools (TfrNfeUtilChave.cpp).
    void btCalcClick();
    void btProximaChaveClick();
    void btDesmembraChaveClick();
    void edCalcChaveChange();
    void btNFE_GerarChaveClick();
    void btNFC_GerarChaveClick();

    // The upload to the central database (TfrNfeUtilUpload.cpp).
    void btUploadXMLClick();
    void btUploadCanceClick();

    // The SAT batch split (TfrNfeUtilLoteSAT.cpp).
    void btXMLLoteClick();
    void btSepararLoteClick();

    // The import of XML folders (TfrNfeUtilImportacao.cpp, the run in
    // ImportacaoXML.cpp).
    void btImpXMLClick();
    void btCanceImpXMLClick();
    void btDirOrigemXMLClick();
    void btDirDestinoXMLClick();
    // Hands the line to the run's output (TSaidaImportacao), bound for the
    // run's log file ArquivoLogImportacao and, in the colour, memLOGImpXML.
    void LogImportacao(const std::string& texto, TColor cor);
    // Opens on query the store's record of the document (ImportacaoXML.h),
    // held with the BEGIN of the transaction that attaches the document: the
    // caller ends it (the attach commits it). True when a row was found, the
    // query standing on it.
    bool LocalizarOperacao(platform::DbQuery& query, const std::string& tipo, int64_t numero, const std::string& serie,
                           int cStat);
    TArquivoLog ArquivoLogImportacao;
    // The pause before each attach and each folder creation, the window
    // answering meanwhile; 0 runs without pauses.
    std::chrono::milliseconds PausaImportacao{50};
    // The SAT component whose documents the CF-e attach reads its files into;
    // it is never initialised and sends nothing to a device.
    sat::TDAZoSAT DAZoSAT;
    // The CF-e attach (TfrNfeUtilAnexosSAT.cpp): the file read into DAZoSAT's
    // coupon (kind 1) or its cancellation (kind 2) and attached to the current
    // row of qrySAT, with its own message boxes; the grid shows the new values
    // on the same row.
    bool AnexarXMLSAT(int tipo, const std::string& arquivo);
    void btSAT_AnexarXMLClick();
    void btSAT_AnexarXML_CancelamentoClick();

    // The viewer (TfrNfeUtilLeitor.cpp) and the received notes' files
    // (TfrNfeUtilNotasRecebidas.cpp).
    void flXMLClick();
    void btNOE_SalvarXMLClick();
    // The NFC-e XML finder and the download by key (TfrNfeUtilLocalizarXML.cpp,
    // TfrNfeUtilBaixarXML.cpp). ListaTabXML holds the finder's hits, entry i
    // on the grid's row i.
    std::vector<TTabXML> ListaTabXML;
    void btDownNFCeClick();
    void btSelLOGClick();
    void btLocalizaXMLClick();
    void sgXMLClick(int linha);
    void btSelecionaCertificadoClick();
    void btXMLDownloadClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CriarMoldura();
    QWidget* CriarPaginaSAT();
    QWidget* CriarPaginaNFC();
    QWidget* CriarPaginaNFE();
    QWidget* CriarPaginaFerramentas();
    QWidget* CriarAbaDownload();
    QWidget* CriarAbaUpload();
    QWidget* CriarAbaImportar();
    QWidget* CriarAbaLeitor();
    QWidget* CriarAbaCalculadora();
    QWidget* CriarPaginaConfig();
    void LigarMenu();
    void Ligar(QAbstractButton* botao, void (TfrNfeUtil::*handler)());
    void MostrarPagina(QWidget* pagina, QTabWidget* abas);
    void LigarGrades();
    void LigarFerramentasChave();
    void ConfigurarDAZoNFe();
    void LigarAnexos();
    TContextoAnexo ContextoAnexo();
    // The file of an attach button: refused while the store is not connected.
    std::optional<std::string> EscolherXML();
    void CarregarNFe(const std::string& arquivo);
    void CarregarEvento(const std::string& arquivo);
    void AnexarEventoNFe(int tipo);
    void LigarLoteSAT();
    void LigarImportacao();
    friend class TImportacaoXML;
    void ConfigurarDAZoSAT();
    void LigarAnexosSAT();
    void LigarLeitor();
    void LigarNotasRecebidas();
    void LigarDownloadXML();
    // The certificate chooser of the component's store and the password its
    // stores ask for, through the dialogs.
    void LigarCertificados();
    // The download by key's settings of the component.
    void ConfigurarBaixarXML(const std::string& pastaDownload);
    // The consultation of the key; true when it brought the document.
    bool ConsultarChave(const std::string& chave);
    void ArquivarXMLBaixado(const std::string& arquivo);
    // The entry's row of the grid, with the operation text of its log.
    void MostrarTabXML(std::size_t indice, const std::string& operacao);
    void MostrarConexao(bool conectado);
    // Empties the log panel and puts the statement in it.
    void MostrarSQL(const platform::DbStatement& sql);
    TFiltro LerFiltro(const QLineEdit* datIni, const QLineEdit* datFim, const QLineEdit* numero, const QCheckBox* opcao,
                      const QCheckBox* semXML) const;
    void AbrirGrade(TFonteDados& fonte, QTableView* grade, const platform::DbStatement& sql);
    // The current row's field as text; empty when the query has no rows.
    static std::string TextoDaLinha(const platform::DbQuery& query, const char* campo);
    void CopiarChave(const platform::DbQuery& query, const char* campo);
    TModeloChave ModeloCalculadora() const;
    std::string TextoCalcChave() const;
    void MostrarChaveSimulada(const std::string& chave);
    // The upload's handling of one column of a stored row, and its end.
    void EnviarColuna(TUpload& upload, const std::string& tipo, const std::string& tipoRegistro,
                      const std::string& coluna, bool cancelamento);
    void FecharUpload(TUpload& upload);

    Dialogs& dialogs_;

    // Private settings of the store, read from its configuration table.
    std::string CFIESTCTR;
    std::string CFINCGCTR;
    std::string CFINCDCTR;
    std::string CFINITCTR;
    std::string CFINCTCTR;

    // Every write to the log panel, the import's log and the upload's list
    // goes through these, which a batch run switches to writing once per turn
    // of the event loop (LogsEmLote).
    TLogEmLote* logPainel_ = nullptr;
    TLogEmLote* logImportacao_ = nullptr;
    TLogEmLote* logUpload_ = nullptr;
    // The import's lines and copies, done off the window's thread.
    std::unique_ptr<TSaidaImportacao> saidaImportacao_;

    // Frame.
    QTextEdit* memLOG = nullptr;
    QLabel* lbBancoConectado = nullptr;
    QPushButton* btConectaBD = nullptr;
    QGroupBox* gbMenu = nullptr;
    QPushButton* btManu_SAT = nullptr;
    QPushButton* btMenu_NFC = nullptr;
    QPushButton* btMenu_NFE = nullptr;
    QPushButton* btMenu_NFCNFE = nullptr;
    QPushButton* btMenu_CFG = nullptr;
    QStackedWidget* nbMenu = nullptr;
    QWidget* pgSAT = nullptr;
    QWidget* pgNFC = nullptr;
    QWidget* pgNFE = nullptr;
    QWidget* pgNFCNFE = nullptr;
    QWidget* pgCFG = nullptr;

    // SAT page.
    QTabWidget* pcSAT = nullptr;
    QLineEdit* edSAT_DatIni = nullptr;
    QLineEdit* edSAT_DatFim = nullptr;
    QRadioButton* rbSAT_Reservas = nullptr;
    QRadioButton* rbSAT_Fechamentos = nullptr;
    QLineEdit* edSAT_Numero = nullptr;
    QCheckBox* ckSAT_SemCFe = nullptr;
    QCheckBox* ckSAT_SemXML = nullptr;
    QPushButton* btSAT_Filtrar = nullptr;
    QPushButton* btSAT_AnexarXML = nullptr;
    QPushButton* btSAT_AnexarXML_Cancelamento = nullptr;
    QPushButton* btSAT_CopiarChave = nullptr;
    QTableView* dgSAT = nullptr;
    QLineEdit* edSAT_XMLLote = nullptr;
    QPushButton* btXMLLote = nullptr;
    QPushButton* btSepararLote = nullptr;

    // NFC-e page.
    QTabWidget* pcNFC = nullptr;
    QLineEdit* edNFC_DatIni = nullptr;
    QLineEdit* edNFC_DatFim = nullptr;
    QRadioButton* rbNFC_Reservas = nullptr;
    QRadioButton* rbNFC_Fechamentos = nullptr;
    QLineEdit* edNFC_Numero = nullptr;
    QCheckBox* ckNFC_SemCFe = nullptr;
    QCheckBox* ckNFC_SemXML = nullptr;
    QPushButton* btNFC_Filtrar = nullptr;
    QPushButton* btNFC_AnexarXML = nullptr;
    QPushButton* btNFC_AnexarXML_Cancelamento = nullptr;
    QPushButton* btNFC_GerarChave = nullptr;
    QPushButton* btNFC_CopiarChave = nullptr;
    QPushButton* btDownNFCe = nullptr;
    QTableView* dgNFC = nullptr;

    // NF-e page.
    QTabWidget* pcNFE = nullptr;
    QLineEdit* edNFE_DatIni = nullptr;
    QLineEdit* edNFE_DatFim = nullptr;
    QLineEdit* edNFE_Numero = nullptr;
    QCheckBox* ckNOT_SemNFe = nullptr;
    QCheckBox* ckNOT_SemXML = nullptr;
    QPushButton* btNFE_Filtrar = nullptr;
    QPushButton* btNFE_AnexarXML = nullptr;
    QPushButton* btNFE_AnexarXML_CartaCorrecao = nullptr;
    QPushButton* btNFE_AnexarXML_Cancelamento = nullptr;
    QPushButton* btNFE_GerarChave = nullptr;
    QPushButton* btNFE_CopiarChave = nullptr;
    QTableView* dgNFE = nullptr;
    QLineEdit* edNOE_DatIni = nullptr;
    QLineEdit* edNOE_DatFim = nullptr;
    QLineEdit* edNOE_Numero = nullptr;
    QCheckBox* ckNOE_NFeRelacionada = nullptr;
    QPushButton* btNOE_Filtrar = nullptr;
    QPushButton* btNOE_SalvarXML = nullptr;
    QTableView* dgNOE = nullptr;

    // Tools page.
    QTabWidget* pcNFCNFE = nullptr;
    QTabWidget* pcDownXML = nullptr;
    QRadioButton* ckDownNFCe = nullptr;
    QRadioButton* ckDownNFe = nullptr;
    QLineEdit* edChaveAcesso = nullptr;
    QLineEdit* edOperCOD = nullptr;
    QLineEdit* edOperLOJ = nullptr;
    QLineEdit* edOperDAT = nullptr;
    QLineEdit* edDirLOG = nullptr;
    QPushButton* btSelLOG = nullptr;
    QCheckBox* ckNoMes = nullptr;
    QPushButton* btLocalizaXML = nullptr;
    QPushButton* btXMLDownload = nullptr;
    QTableWidget* sgXML = nullptr;
    QTextEdit* txtXML = nullptr;
    QPushButton* btUploadXML = nullptr;
    QTextEdit* memXMLUpload = nullptr;
    QProgressBar* prgsUpload = nullptr;
    QPushButton* btUploadCance = nullptr;
    QLineEdit* edDirOrigemXML = nullptr;
    QPushButton* btDirOrigemXML = nullptr;
    QCheckBox* ckSubPastas = nullptr;
    QLineEdit* edDirDestinoXML = nullptr;
    QPushButton* btDirDestinoXML = nullptr;
    TRadioGroup* rgProgEmis = nullptr;
    QPushButton* btImpXML = nullptr;
    QPushButton* btCanceImpXML = nullptr;
    QTextEdit* memLOGImpXML = nullptr;
    QPlainTextEdit* WebBrowser1 = nullptr;
    QComboBox* drXML = nullptr;
    QTreeView* dlXML = nullptr;
    QListView* flXML = nullptr;
    QLineEdit* edFile = nullptr;
    QLineEdit* edCalcUF = nullptr;
    QLineEdit* edCalcData = nullptr;
    QLineEdit* edCalcCNPJ = nullptr;
    QLineEdit* edCalcSerieDoc = nullptr;
    QLineEdit* edCalcNumeroDoc = nullptr;
    QLineEdit* edCalcCodigoDoc = nullptr;
    QRadioButton* ckNFe = nullptr;
    QRadioButton* ckNFCe = nullptr;
    QRadioButton* ckSAT = nullptr;
    QLineEdit* edCalcChave = nullptr;
    QPushButton* btCalc = nullptr;
    QPushButton* btProximaChave = nullptr;
    QPushButton* btLimpaDados = nullptr;
    QPushButton* btDesmembraChave = nullptr;
    QLabel* lbChaveDetalhes = nullptr;
    QLabel* lbDefineChave = nullptr;

    // Configuration page.
    QTabWidget* pcCFG = nullptr;
    QComboBox* cbVersaoNFe = nullptr;
    QComboBox* cbVersaoQrCode = nullptr;
    QLineEdit* edCertificadoNumero = nullptr;
    QPushButton* btSelecionaCertificado = nullptr;
    QLineEdit* edUFWebService = nullptr;
    QLineEdit* edIDToken = nullptr;
    QLineEdit* edChaveToken = nullptr;
};

}  // namespace quorlen::app
