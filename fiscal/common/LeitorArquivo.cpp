/*
 * Reads a whole file as bytes, decodes them to UTF-8 and only then splits the text, so line ends
 * are looked for in decoded characters even when the file was UTF-16.
 */
#include "fiscal/common/LeitorArquivo.h"

#include <fstream>
#include <iterator>

#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace quorlen::common {

std::string DecodificarTextoArquivo(std::string_view bytes) {
    // The marks are tested before validity because a UTF-8 mark is itself valid UTF-8 and would
    // otherwise stay in front of the text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") return platform::Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return platform::Utf16ToUtf8(bytes.substr(2), true);
    if (platform::IsValidUtf8(bytes)) return std::string(bytes);
    return platform::Windows1252ToUtf8(bytes);
}

std::string LerArquivoTextoLinhas(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw platform::Exception("Não foi possível abrir o arquivo \"" + caminho.string() + "\"");
    const std::string bytes((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    if (arquivo.bad()) throw platform::Exception("Erro ao ler o arquivo \"" + caminho.string() + "\"");
    const std::string texto = DecodificarTextoArquivo(bytes);
    std::string linhas;
    linhas.reserve(texto.size() + texto.size() / 32);
    size_t inicio = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' && texto[i] != '\n') continue;
        linhas.append(texto, inicio, i - inicio).append("\r\n");
        // The LF of a CR LF pair is skipped here; otherwise each such pair would add an empty
        // line.
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    // A text that ends in a line break adds no empty line.
    if (inicio < texto.size()) linhas.append(texto, inicio, texto.size() - inicio).append("\r\n");
    return linhas;
}

}  // namespace quorlen::common
