#pragma once
// The log file of a run, written a line at a time: opened at its first line
// and kept open until the run ends, each line handed to the system as soon
// as it is written, so that a run that dies loses none of its lines without
// paying an open and a close for every one.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorlen::app {

class TArquivoLog {
public:
    // Lines from now on go to caminho, the file and its folder made at the
    // first line when missing; the file before is closed.
    void Iniciar(std::string caminho);
    // Closes the file; a later line opens it again.
    void Fechar();
    // Appends linha and a line break (CR LF) in Windows-1252. False on any
    // error; a file that would not open is tried again at the next line.
    bool Gravar(std::string_view linha);
    // The lines in order, as Gravar writes each, handed to the system together.
    bool Gravar(const std::vector<std::string_view>& linhas);

private:
    struct Fechamento {
        void operator()(std::FILE* arquivo) const { std::fclose(arquivo); }
    };
    bool Abrir();

    std::string caminho_;
    std::unique_ptr<std::FILE, Fechamento> arquivo_;
};

}  // namespace quorlen::app
