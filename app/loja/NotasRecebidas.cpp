#include "app/loja/NotasRecebidas.h"

#include <cstdlib>

#include "app/loja/FerramentasChave.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/common/leitura/LeitorArquivo.h"
#include "platform/Exception.h"

namespace quorlen::app {

std::filesystem::path PastaNotasRecebidas() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') throw platform::Exception("A pasta do usuário não é conhecida (HOME).");
    return std::filesystem::path(home) / "xml_noe";
}

std::filesystem::path ArquivoNotaRecebida(const std::filesystem::path& pasta, const std::string& chave) {
    return pasta / (chave + "-nfe.xml");
}

void GravarNotaRecebida(const std::filesystem::path& pasta, const std::string& chave,
                        const std::string& xmlArmazenado) {
    // Two rows without a key would overwrite one file, and a key read from the
    // store could point out of the folder.
    if (!ChaveNomeiaArquivo(chave))
        throw platform::Exception("A chave de acesso da nota não é válida para nomear o arquivo: '" + chave + "'");
    common::GravarArquivoTexto(ArquivoNotaRecebida(pasta, chave), TrocarAspasXML(xmlArmazenado, kLerXML));
}

}  // namespace quorlen::app
