/*
 * Carries the import's steps from the window's thread to a worker and brings the finished lines
 * back. Steps gather in guardados_, which needs no lock because the worker never touches it, then
 * cross in fila_; finished lines return in feitas_, and mutex_ guards both of these.
 */
#include "app/janela/SaidaImportacao.h"

#include <pthread.h>
#include <sched.h>

#include <QMetaObject>
#include <string_view>

#include "app/janela/LogEmLote.h"
#include "app/loja/ArquivoLog.h"
#include "app/loja/TorLibXE.h"

namespace quorlen::app {

TSaidaImportacao::TSaidaImportacao(TArquivoLog& arquivo, TLogEmLote& log) : arquivo_(arquivo), log_(log) {}

TSaidaImportacao::~TSaidaImportacao() { Concluir(); }

void TSaidaImportacao::Linha(std::string texto, TColor cor) { guardados_.push_back({std::move(texto), cor, {}, {}}); }

void TSaidaImportacao::Copia(std::string origem, std::string destino, std::string linhaFalha) {
    guardados_.push_back({std::move(linhaFalha), clRed, std::move(origem), std::move(destino)});
}

void TSaidaImportacao::Enviar() {
    if (guardados_.empty()) return;
    {
        // Starting the thread under the lock is harmless: it waits for the mutex before it looks
        // at the queue.
        const std::lock_guard trava(mutex_);
        for (TPasso& passo : guardados_) fila_.push_back(std::move(passo));
        if (!thread_.joinable()) thread_ = std::thread([this] { Trabalhar(); });
    }
    guardados_.clear();
    haPassos_.notify_one();
}

void TSaidaImportacao::Trabalhar() {
    // Woken for each batch, the thread must not take the processor from the
    // run that woke it: as a batch thread it waits for the next turn, which
    // comes at the latest when the run waits for the store.
    const sched_param prioridade{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &prioridade);
    std::unique_lock trava(mutex_);
    for (;;) {
        haPassos_.wait(trava, [this] { return parar_ || !fila_.empty(); });
        // The wait ended with nothing queued, so a stop was asked for; queued steps are thus
        // finished before the thread leaves.
        if (fila_.empty()) return;
        std::vector<TPasso> passos;
        passos.swap(fila_);
        // Between the swap and the end of Fazer the queue looks empty although work is under way;
        // Concluir needs this flag to keep waiting.
        trabalhando_ = true;
        trava.unlock();
        Fazer(passos);
        trava.lock();
        trabalhando_ = false;
        if (fila_.empty()) concluido_.notify_all();
    }
}

void TSaidaImportacao::Fazer(std::vector<TPasso>& passos) {
    std::vector<TLinhaFeita> feitas;
    // A line, a copy that succeeds and a copy that fails leave two entries in feitas: the line and
    // the failure text.
    for (TPasso& passo : passos)
        if (passo.origem.empty() || !CopiarArquivo(passo.origem, passo.destino, 1))
            feitas.push_back({std::move(passo.texto), passo.cor});
    if (feitas.empty()) return;
    std::vector<std::string_view> linhas;
    for (const TLinhaFeita& linha : feitas) linhas.push_back(linha.texto);
    // The views point into the strings of feitas, so the file is written before those strings are
    // moved away.
    arquivo_.Gravar(linhas);
    const std::lock_guard trava(mutex_);
    for (TLinhaFeita& linha : feitas) feitas_.push_back(std::move(linha));
    if (!mostrarPedido_)
        QMetaObject::invokeMethod(
            &receptor_, [this] { Mostrar(); }, Qt::QueuedConnection);
    mostrarPedido_ = true;
}

void TSaidaImportacao::Mostrar() {
    std::vector<TLinhaFeita> linhas;
    {
        const std::lock_guard trava(mutex_);
        linhas.swap(feitas_);
        // Cleared under the same lock as the swap, so a batch finished later posts a new request.
        mostrarPedido_ = false;
    }
    for (const TLinhaFeita& linha : linhas) log_.Acrescentar(linha.texto, linha.cor);
}

void TSaidaImportacao::Concluir() {
    Enviar();
    {
        std::unique_lock trava(mutex_);
        if (!thread_.joinable()) return;
        concluido_.wait(trava, [this] { return fila_.empty() && !trabalhando_; });
        parar_ = true;
    }
    haPassos_.notify_one();
    // Joined outside the lock, because the worker needs the mutex to wake up and leave.
    thread_.join();
    // Lets the next Enviar start a new thread that does not stop at once.
    parar_ = false;
    // A request still queued will find feitas_ empty and add nothing.
    Mostrar();
}

}  // namespace quorlen::app
