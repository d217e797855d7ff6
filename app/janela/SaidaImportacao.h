#pragma once
// What a run of the import hands to the disk, its log lines and the copies of
// its files, done in the order handed on a thread of its own while the run
// goes on with the next file: the file system's costs leave the window's
// thread. Lines and copies are kept until the run sends them (Enviar), so
// that the thread is woken once for the lines of a file, not once for each;
// the thread writes what it was sent to the run's log file in one go, and
// to the window's log view in the same order, on the window's thread at its
// next turn of the event loop, together with the line of a copy that failed.
// The thread starts with the first sending of a run and ends with it.
#include <QObject>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/janela/Cor.h"

namespace quorlen::app {

class TArquivoLog;
class TLogEmLote;

class TSaidaImportacao {
public:
    TSaidaImportacao(TArquivoLog& arquivo, TLogEmLote& log);
    // Waits for everything handed (Concluir).
    ~TSaidaImportacao();
    TSaidaImportacao(const TSaidaImportacao&) = delete;
    TSaidaImportacao& operator=(const TSaidaImportacao&) = delete;

    void Linha(std::string texto, TColor cor);
    // The file copied over destino; when the copy fails, linhaFalha (red)
    // goes where a line would.
    void Copia(std::string origem, std::string destino, std::string linhaFalha);
    // Hands the lines and copies kept so far to the thread.
    void Enviar();
    // Sends what is kept, waits until every line and copy is done, shows what
    // the view still lacks and ends the thread: called at the end of a run,
    // and before the log file changes hands.
    void Concluir();

private:
    // A line, or a copy (origem not empty) whose line shows only on failure.
    struct TPasso {
        std::string texto;
        TColor cor = clBlack;
        std::string origem;
        std::string destino;
    };
    struct TLinhaFeita {
        std::string texto;
        TColor cor;
    };
    void Trabalhar();
    // On the thread: the steps in order, their lines into the log file at
    // once and into feitas_.
    void Fazer(std::vector<TPasso>& passos);
    // On the window's thread: the lines done so far, into the view.
    void Mostrar();

    TArquivoLog& arquivo_;
    TLogEmLote& log_;
    // The receiver of the requests to show: requests still queued when it
    // goes are dropped with it.
    QObject receptor_;
    // The window thread's steps, not sent yet.
    std::vector<TPasso> guardados_;
    std::mutex mutex_;
    std::condition_variable haPassos_;
    std::condition_variable concluido_;
    std::vector<TPasso> fila_;
    bool trabalhando_ = false;
    bool parar_ = false;
    std::vector<TLinhaFeita> feitas_;
    bool mostrarPedido_ = false;
    std::thread thread_;
};

}  // namespace quorlen::app
