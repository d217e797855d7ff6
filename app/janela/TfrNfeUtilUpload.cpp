// The upload of the store's fiscal XMLs to the central database, on the tools
// page: the run pages through the store's records of each kind, sends every
// production document over one central session and lists what it sent.
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <fstream>

#include "app/janela/LogEmLote.h"
#include "app/janela/ProcessoEmAndamento.h"
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/ConexaoCentral.h"
#include "app/loja/Dialogs.h"
#include "app/loja/TorLibXE.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "app/loja/UploadXML.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

// The box as plain text, in the store's code page with CR LF line ends.
void SalvarTexto(const QTextEdit& box, const std::string& arquivo) {
    // The box gives its lines with a bare LF, so each is widened to CR LF here and the last line
    // gets its own ending.
    const std::string texto = platform::ReplaceAll(box.toPlainText().toStdString(), "\n", "\r\n") + "\r\n";
    // Binary mode keeps the CR LF pairs as built; text mode on Windows would write each LF as CR
    // LF again.
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << platform::Utf8ToWindows1252(texto);
}

}  // namespace

// Only raises the flag. The run tests it between kinds, pages and records, so the record being
// sent is finished first.
void TfrNfeUtil::btUploadCanceClick() { CancelarProcesso = true; }

void TfrNfeUtil::btUploadXMLClick() {
    const platform::DbSettings central = ConfiguracaoCentral(PastaExe);
    if (central.host.empty()) {
        dialogs_.ShowMessage(kSemServidorCentral);
        return;
    }
    if (!dialogs_.Confirm("Deseja realmente iniciar o processo?")) return;
    if (!ConectarBanco()) return;

    logUpload_->Limpar();
    // The order of these locals matters: they are destroyed in reverse, so fechamento, declared
    // last, runs while upload, query and processo are still alive.
    TUpload upload(central);
    platform::DbQuery query(cncDV);
    TProcessoEmAndamento processo(*this, *btUploadCance);
    // Whatever ends the run, what was sent is counted and kept in the log file.
    struct Fechamento {
        TfrNfeUtil& janela;
        TUpload& upload;
        platform::DbQuery& query;
        // Runs on a normal end, on the early return of a cancel and on an exception alike.
        // FecharUpload lets nothing escape, which a destructor called during an exception depends
        // on.
        ~Fechamento() {
            janela.FecharUpload(upload);
            query.Close();
        }
    } fechamento{*this, upload, query};

    // The kind is also the suffix of the column names read below: "NFC" makes CFITIPNFC, CFIXMLNFC
    // and CFIXMCNFC.
    for (const char* tipo : kTiposUpload) {
        if (CancelarProcesso) break;
        GravarLog(std::string("Totalizando registros (") + tipo + ")...", false, clBlack, true);
        query.Open(ContagemUpload(tipo));
        GravarLog("ok.", false, clBlue, false);
        prgsUpload->setValue(0);
        prgsUpload->setMaximum(query.FieldByName("INFO").AsInteger());
        query.Close();
        // The offset grows by the rows each page really held, and the first empty page ends the
        // kind. If pages held 100 rows and the store 250, the offsets would be 0, 100, 200 and
        // 250, the last one finding nothing.
        for (int offset = 0;;) {
            if (CancelarProcesso) return;
            GravarLog("Carregando documentos emitidos, posição " + std::to_string(offset) + " (" + tipo + ")...", false,
                      clBlack, true);
            query.Open(PaginaUpload(tipo, offset));
            GravarLog("ok.", false, clBlue, false);
            if (query.IsEmpty()) break;
            while (!query.Eof() && !CancelarProcesso) {
                prgsUpload->setValue(prgsUpload->value() + 1);
                const std::string tipoRegistro = query.FieldByName(std::string("CFITIP") + tipo).AsString();
                // One row can carry two documents, the note and its cancellation. Each column is
                // sent on its own, and an empty one is skipped.
                EnviarColuna(upload, tipo, tipoRegistro, query.FieldByName(std::string("CFIXML") + tipo).AsString(),
                             false);
                EnviarColuna(upload, tipo, tipoRegistro, query.FieldByName(std::string("CFIXMC") + tipo).AsString(),
                             true);
                // Lets the window repaint and delivers the click on the cancel button, which the
                // loop condition then sees before the next record.
                QCoreApplication::processEvents();
                query.Next();
            }
            offset += query.RecordCount();
            query.Close();
        }
        prgsUpload->setValue(0);
    }
    if (!CancelarProcesso) dialogs_.ShowMessage("Processamento concluído!");
}

// Sends one column's document and logs the outcome. A document that cannot be loaded is logged and
// skipped so that the run goes on, but an exception from EnviarDocumento is not caught here and
// ends the run.
void TfrNfeUtil::EnviarColuna(TUpload& upload, const std::string& tipo, const std::string& tipoRegistro,
                              const std::string& coluna, bool cancelamento) {
    const std::string XML = platform::Trim(coluna);
    if (XML.empty()) return;
    bool producao = false;
    try {
        const std::string documento = TrocarAspasXML(XML, kLerXML);
        producao = cancelamento ? CarregarEventoUpload(upload.DAZoNFe, documento)
                                : CarregarNFeUpload(upload.DAZoNFe, documento);
    } catch (const std::exception&) {
        GravarLog("Erro ao carregar o XML", false, clRed, true);
        return;
    }
    // A document outside production is passed over without a log line or a count.
    if (!producao) return;
    std::string mensagem;
    // What is sent is the trimmed column text, not the converted copy that was only needed for
    // loading. A false result with an empty message leaves no trace in the log.
    if (EnviarDocumento(tipoRegistro, XML, upload.DAZoNFe, upload.Query, mensagem, cancelamento)) {
        logUpload_->Acrescentar(std::string("XML ") + (cancelamento ? "de cancelamento " : "") + "da chave " +
                                    upload.DAZoNFe.NotasFiscais().Items(0).NFe().procNFe.chNFe + " salvo com sucesso",
                                clBlack);
        // The conditional picks the counter itself, so the increment lands on NFCe for "NFC" and
        // on NFe for any other kind.
        ++(tipo == std::string("NFC") ? upload.NFCe : upload.NFe);
    } else if (!mensagem.empty()) {
        GravarLog(mensagem, false, clRed, true);
    }
}

void TfrNfeUtil::FecharUpload(TUpload& upload) {
    try {
        // Pending lines must reach the box first, or the test below could take a run with log
        // lines for an empty one and write no file.
        logUpload_->Descarregar();
        if (memXMLUpload->document()->isEmpty()) return;
        logUpload_->Acrescentar(std::to_string(upload.NFCe) + " NFCe atualizada(s).", clBlack);
        logUpload_->Acrescentar(std::to_string(upload.NFe) + " NFe atualizada(s).", clBlack);
        // The file takes the box as it shows.
        logUpload_->Descarregar();
        const std::string pasta = PastaExe + "LOGS" + SeparadorPasta;
        if (!CriarPastas(pasta)) return;
        SalvarTexto(*memXMLUpload,
                    pasta + "quoUpoload_" + platform::FormatDateTime("yyyymmddhhnnss", platform::Now()) + ".log");
    } catch (...) {
        // Closing the run must not hide the error that ended it.
    }
}

}  // namespace quorlen::app
