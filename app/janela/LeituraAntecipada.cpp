#include "app/janela/LeituraAntecipada.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

#include "fiscal/common/leitura/LeitorArquivo.h"

namespace quorlen::app {

TLeituraAntecipada::~TLeituraAntecipada() {
    {
        const std::lock_guard trava(mutex_);
        parar_ = true;
    }
    haPedido_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void TLeituraAntecipada::Antecipar(std::vector<std::string> caminhos) {
    if (caminhos.empty()) return;
    {
        const std::lock_guard trava(mutex_);
        for (std::string& caminho : caminhos) fila_.push_back({++pedidos_, std::move(caminho), false, {}, {}});
        if (!thread_.joinable()) thread_ = std::thread([this] { Trabalhar(); });
    }
    haPedido_.notify_one();
}

std::string TLeituraAntecipada::Bytes(const std::string& caminho) {
    std::unique_lock trava(mutex_);
    while (!fila_.empty() && fila_.front().caminho != caminho) fila_.pop_front();
    // A file not read yet is read now rather than waited for: on a busy
    // machine the thread may not have had its turn.
    if (fila_.empty() || !fila_.front().lido) {
        if (!fila_.empty()) fila_.pop_front();
        trava.unlock();
        return common::LerBytesArquivo(caminho);
    }
    TArquivo arquivo = std::move(fila_.front());
    fila_.pop_front();
    if (arquivo.erro) std::rethrow_exception(arquivo.erro);
    return std::move(arquivo.bytes);
}

void TLeituraAntecipada::Trabalhar() {
    // A batch thread: waking it must not take the processor from the run,
    // whose waits for the store leave it time enough.
    const sched_param prioridade{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &prioridade);
    const auto naoLido = [this] {
        return std::find_if(fila_.begin(), fila_.end(), [](const TArquivo& a) { return !a.lido; });
    };
    std::unique_lock trava(mutex_);
    for (;;) {
        haPedido_.wait(trava, [&] { return parar_ || naoLido() != fila_.end(); });
        if (parar_) return;
        const uint64_t numero = naoLido()->numero;
        const std::string caminho = naoLido()->caminho;
        trava.unlock();
        std::string bytes;
        std::exception_ptr erro;
        try {
            bytes = common::LerBytesArquivo(caminho);
        } catch (...) {
            erro = std::current_exception();
        }
        trava.lock();
        // The run may have dropped the file meanwhile.
        const auto arquivo =
            std::find_if(fila_.begin(), fila_.end(), [numero](const TArquivo& a) { return a.numero == numero; });
        if (arquivo == fila_.end()) continue;
        arquivo->bytes = std::move(bytes);
        arquivo->erro = erro;
        arquivo->lido = true;
    }
}

}  // namespace quorlen::app
