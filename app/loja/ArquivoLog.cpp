/*
 * Converts lines to Windows-1252 and appends them to a file that opens lazily: Iniciar just
 * records the path, and Gravar calls Abrir when no file is open.
 */
#include "app/loja/ArquivoLog.h"

#include <filesystem>

#include "platform/CodePage.h"

namespace quorlen::app {

namespace fs = std::filesystem;

void TArquivoLog::Iniciar(std::string caminho) {
    // Without this, Gravar would find the old file open and go on writing there.
    Fechar();
    caminho_ = std::move(caminho);
}

void TArquivoLog::Fechar() { arquivo_.reset(); }

bool TArquivoLog::Abrir() {
    const fs::path caminho(caminho_);
    arquivo_.reset(std::fopen(caminho.c_str(), "ab"));
    // The folder is looked for only when the file will not open.
    if (!arquivo_ && caminho.has_parent_path()) {
        std::error_code erro;
        fs::create_directories(caminho.parent_path(), erro);
        // Tried again whatever create_directories reported; this result decides.
        arquivo_.reset(std::fopen(caminho.c_str(), "ab"));
    }
    return arquivo_ != nullptr;
}

bool TArquivoLog::Gravar(std::string_view linha) { return Gravar(std::vector<std::string_view>{linha}); }

bool TArquivoLog::Gravar(const std::vector<std::string_view>& linhas) {
    std::string texto;
    for (std::string_view linha : linhas) texto += platform::Utf8ToWindows1252(linha) + "\r\n";
    if (!arquivo_ && !Abrir()) return false;
    const bool gravou = std::fwrite(texto.data(), 1, texto.size(), arquivo_.get()) == texto.size();
    // The flush comes first in the test so that it runs even after a short write.
    return std::fflush(arquivo_.get()) == 0 && gravou;
}

}  // namespace quorlen::app
