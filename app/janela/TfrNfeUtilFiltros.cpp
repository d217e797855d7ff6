// The grid pages' filters, the NFC-e operation that the download tab follows,
// and the copy-key buttons.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>

#include "app/janela/LogEmLote.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/Dialogs.h"
#include "app/loja/FiltroNotas.h"
#include "app/loja/FiltroOperacoes.h"
#include "app/loja/GradeColunas.h"
#include "platform/Exception.h"

namespace quorlen::app {

namespace {

constexpr const char* kSemFiltro = "Banco não conectado ou filtro não iniciado !";

}  // namespace

void TfrNfeUtil::LigarGrades() {
    dsNFE.Ligar(*dgNFE, kColunasNFE, true);
    dsNOE.Ligar(*dgNOE, kColunasNOE, true);
    dsNFC.Ligar(*dgNFC, kColunasNFC, true);
    dsSAT.Ligar(*dgSAT, kColunasSAT, false);
    // Only the NFC-e grid reports its scrolling, because the download tab works on that grid's
    // current operation.
    dsNFC.AfterScroll = [this] { Proteger([this] { qryNFCAfterScroll(); }); };
    Ligar(btNFE_Filtrar, &TfrNfeUtil::btNFE_FiltrarClick);
    Ligar(btNOE_Filtrar, &TfrNfeUtil::btNOE_FiltrarClick);
    Ligar(btNFC_Filtrar, &TfrNfeUtil::btNFC_FiltrarClick);
    Ligar(btSAT_Filtrar, &TfrNfeUtil::btSAT_FiltrarClick);
    Ligar(btNFE_CopiarChave, &TfrNfeUtil::btNFE_CopiarChaveClick);
    Ligar(btNFC_CopiarChave, &TfrNfeUtil::btNFC_CopiarChaveClick);
    Ligar(btSAT_CopiarChave, &TfrNfeUtil::btSAT_CopiarChaveClick);
}

// The panel is emptied first, so it holds only the latest statement plus whatever is logged after
// it.
void TfrNfeUtil::MostrarSQL(const platform::DbStatement& sql) {
    logPainel_->Limpar();
    logPainel_->Acrescentar(sql.Text());
    // A statement is one long line: show where it begins, which needs it in.
    logPainel_->Descarregar();
    memLOG->horizontalScrollBar()->setValue(0);
}

// Dates are passed on as typed, while the number goes through NumeroDoFiltro. opcao carries each
// page's own check box, such as ckNOT_SemNFe or ckNOE_NFeRelacionada, so its meaning depends on
// the SQL builder that receives the filter. semXML may be null for a page without that box and
// then counts as unchecked; the other pointers must be valid.
TFiltro TfrNfeUtil::LerFiltro(const QLineEdit* datIni, const QLineEdit* datFim, const QLineEdit* numero,
                              const QCheckBox* opcao, const QCheckBox* semXML) const {
    TFiltro filtro;
    filtro.DataIni = datIni->text().toStdString();
    filtro.DataFim = datFim->text().toStdString();
    filtro.Numero = NumeroDoFiltro(numero->text().toStdString());
    filtro.Opcao = opcao->isChecked();
    filtro.SemXML = semXML != nullptr && semXML->isChecked();
    return filtro;
}

// The statement is shown before it is opened, so one that fails can still be read in the panel. An
// exception from Abrir goes on to the caller and the grid does not take the focus.
void TfrNfeUtil::AbrirGrade(TFonteDados& fonte, QTableView* grade, const platform::DbStatement& sql) {
    MostrarSQL(sql);
    fonte.Abrir(sql);
    grade->setFocus();
}

void TfrNfeUtil::btNFE_FiltrarClick() {
    if (!ConectarBanco()) return;
    // The earlier result is closed before the new statement is opened, so a failed open does not
    // leave the old filter's rows passing for the new one's. The other filter buttons keep the
    // same order.
    dsNFE.Fechar();
    const TFiltro filtro = LerFiltro(edNFE_DatIni, edNFE_DatFim, edNFE_Numero, ckNOT_SemNFe, ckNOT_SemXML);
    AbrirGrade(dsNFE, dgNFE, SQLNotasEmitidas(filtro));
}

void TfrNfeUtil::btNOE_FiltrarClick() {
    if (!ConectarBanco()) return;
    dsNOE.Fechar();
    const TFiltro filtro = LerFiltro(edNOE_DatIni, edNOE_DatFim, edNOE_Numero, ckNOE_NFeRelacionada, nullptr);
    AbrirGrade(dsNOE, dgNOE, SQLNotasRecebidas(filtro));
}

void TfrNfeUtil::btSAT_FiltrarClick() {
    if (!ConectarBanco()) return;
    dsSAT.Fechar();
    const TFiltro filtro = LerFiltro(edSAT_DatIni, edSAT_DatFim, edSAT_Numero, ckSAT_SemCFe, ckSAT_SemXML);
    AbrirGrade(dsSAT, dgSAT, SQLOperacoesSAT(rbSAT_Reservas->isChecked() ? "PED" : "FCO", filtro));
}

// Opens qryNFC through FiltrarOperacoes instead of dsNFC.Abrir, which is why the grid has to be
// told to show the result afterwards. The answer of FiltrarOperacoes is not needed: on failure the
// error is already in the log panel, and the grid is still refreshed and focused.
void TfrNfeUtil::btNFC_FiltrarClick() {
    if (!ConectarBanco()) return;
    dsNFC.Fechar();
    const TFiltro filtro = LerFiltro(edNFC_DatIni, edNFC_DatFim, edNFC_Numero, ckNFC_SemCFe, ckNFC_SemXML);
    const char* origem = rbNFC_Reservas->isChecked() ? "PED" : "FCO";
    // The same origin must go to the condition and to the statement around it, as both are built
    // for either "PED" or "FCO".
    FiltrarOperacoes(qryNFC, origem, CondicaoOperacoesNFC(origem, filtro), -1);
    dsNFC.Mostrar();
    dgNFC->setFocus();
}

// Shows and opens the operations statement, answering false instead of throwing when a platform
// exception occurs. The error becomes a red line below the SQL, and MensagemFalha also turns the
// connection label when the session was lost.
bool TfrNfeUtil::FiltrarOperacoes(platform::DbQuery& query, const std::string& origem,
                                  const platform::DbStatement& where, int limite) {
    const platform::DbStatement sql = SQLOperacoes(origem, where, limite);
    MostrarSQL(sql);
    try {
        query.Open(sql);
        // The query is left on its last record, so that is the current operation when the caller
        // carries on.
        query.Last();
        return true;
    } catch (const platform::Exception& erro) {
        GravarLog(MensagemFalha(erro), false, clRed, false);
        return false;
    }
}

void TfrNfeUtil::qryNFCAfterScroll() {
    // With no rows the three edits keep the last operation shown. edOperDAT matters beyond
    // display: the XML finder uses it to choose the log folders.
    if (qryNFC.IsEmpty()) return;
    edOperCOD->setText(QString::fromStdString(qryNFC.FieldByName("CFICODPED").AsString()));
    edOperLOJ->setText(QString::fromStdString(qryNFC.FieldByName("CFINLJPED").AsString()));
    edOperDAT->setText(QString::fromStdString(qryNFC.FieldByName("CFIDTEPED").AsString()));
}

// An empty result gives an empty string without touching the field, so callers need no check for
// rows. They do check first that the query is open.
std::string TfrNfeUtil::TextoDaLinha(const platform::DbQuery& query, const char* campo) {
    return query.IsEmpty() ? std::string() : query.FieldByName(campo).AsString();
}

// An open filter without rows passes the check and puts an empty text on the clipboard.
void TfrNfeUtil::CopiarChave(const platform::DbQuery& query, const char* campo) {
    if (!cncDV.Connected() || !query.Active()) {
        dialogs_.ShowMessage(kSemFiltro);
        return;
    }
    dialogs_.CopyToClipboard(TextoDaLinha(query, campo));
}

void TfrNfeUtil::btNFE_CopiarChaveClick() { CopiarChave(qryNFE, "CFICHVNFE"); }
void TfrNfeUtil::btNFC_CopiarChaveClick() { CopiarChave(qryNFC, "CFICHVNFC"); }
// The CF-e record's own key: the key column computed from the stored XML
// follows the NF-e layout, which a CF-e does not have.
void TfrNfeUtil::btSAT_CopiarChaveClick() { CopiarChave(qrySAT, "CFICHVNFC"); }

}  // namespace quorlen::app
