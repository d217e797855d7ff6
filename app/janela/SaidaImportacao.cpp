#include "app/janela/SaidaImportacao.h"

#include <pthread.h>
#include <sched.h>

#include <QMetaObject>

#include "app/janela/LogEmLote.h"
#include "app/loja/ArquivoLog.h"
#include "app/loja/TorLibXE.h"

namespace quorlen::app {

TSaidaImportacao::TSaidaImportacao(TArquivoLog& arquivo, TLogEmLote& log) : arquivo_(arquivo), log_(log) {}

TSaidaImportacao::~TSaidaImportacao() { Concluir(); }

void TSaidaImportacao::Linha(std::string texto, TColor cor) { Entregar({std::move(texto), cor, {}, {}}); }

void TSaidaImportacao::Copia(std::string origem, std::string destino, std::string linhaFalha) {
    Entregar({std::move(linhaFalha), clRed, std::move(origem), std::move(destino)});
}

void TSaidaImportacao::Entregar(TPasso passo) {
    {
        const std::lock_guard trava(mutex_);
        fila_.push_back(std::move(passo));
        if (!thread_.joinable()) thread_ = std::thread([this] { Trabalhar(); });
    }
    haPassos_.notify_one();
}

void TSaidaImportacao::Trabalhar() {
    // Woken for every line, the thread must not take the processor from the
    // run that woke it: as a batch thread it waits for the next turn, which
    // comes at the latest when the run waits for the store.
    const sched_param prioridade{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &prioridade);
    std::unique_lock trava(mutex_);
    for (;;) {
        haPassos_.wait(trava, [this] { return parar_ || !fila_.empty(); });
        if (fila_.empty()) return;
        TPasso passo = std::move(fila_.front());
        fila_.pop_front();
        trabalhando_ = true;
        trava.unlock();
        const bool mostrar = passo.origem.empty() || !CopiarArquivo(passo.origem, passo.destino, 1);
        if (mostrar) arquivo_.Gravar(passo.texto);
        trava.lock();
        trabalhando_ = false;
        if (mostrar) {
            feitas_.push_back({std::move(passo.texto), passo.cor});
            if (!mostrarPedido_)
                QMetaObject::invokeMethod(
                    &receptor_, [this] { Mostrar(); }, Qt::QueuedConnection);
            mostrarPedido_ = true;
        }
        if (fila_.empty()) concluido_.notify_all();
    }
}

void TSaidaImportacao::Mostrar() {
    std::vector<TLinhaFeita> linhas;
    {
        const std::lock_guard trava(mutex_);
        linhas.swap(feitas_);
        mostrarPedido_ = false;
    }
    for (const TLinhaFeita& linha : linhas) log_.Acrescentar(linha.texto, linha.cor);
}

void TSaidaImportacao::Concluir() {
    {
        std::unique_lock trava(mutex_);
        if (!thread_.joinable()) return;
        concluido_.wait(trava, [this] { return fila_.empty() && !trabalhando_; });
        parar_ = true;
    }
    haPassos_.notify_one();
    thread_.join();
    parar_ = false;
    Mostrar();
}

}  // namespace quorlen::app
