#pragma once
// The bytes of the files a run will read next, read in order on a thread of
// their own while the run works on the current file and waits for the store:
// opening and reading a file leave the window's thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorlen::app {

class TLeituraAntecipada {
public:
    TLeituraAntecipada() = default;
    // Waits for the read under way.
    ~TLeituraAntecipada();
    TLeituraAntecipada(const TLeituraAntecipada&) = delete;
    TLeituraAntecipada& operator=(const TLeituraAntecipada&) = delete;

    // Starts reading each file in turn once the files asked for before it
    // are read, the thread woken once for them all.
    void Antecipar(std::vector<std::string> caminhos);
    // The bytes of caminho as common::LerBytesArquivo gives them, raising as
    // it does: those read ahead when caminho is the first file still waiting
    // to be taken (files asked for before it and never taken are dropped)
    // and its read is done, else read now.
    std::string Bytes(const std::string& caminho);

private:
    struct TArquivo {
        uint64_t numero;
        std::string caminho;
        bool lido = false;
        std::string bytes;
        std::exception_ptr erro;
    };
    void Trabalhar();

    std::mutex mutex_;
    std::condition_variable haPedido_;
    std::deque<TArquivo> fila_;
    uint64_t pedidos_ = 0;
    bool parar_ = false;
    std::thread thread_;
};

}  // namespace quorlen::app
