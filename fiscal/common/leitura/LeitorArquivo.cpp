#include "fiscal/common/leitura/LeitorArquivo.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// The text of bytes that need decoding (a byte-order mark, or bytes that are
// not UTF-8); nullopt when the bytes are UTF-8 text as they stand.
std::optional<std::string> TextoDecodificado(std::string_view bytes) {
    if (auto texto = platform::DecodeByteOrderMark(bytes)) return texto;
    if (platform::IsValidUtf8(bytes)) return std::nullopt;
    return platform::Windows1252ToUtf8(bytes);
}

}  // namespace

std::string DecodificarTextoArquivo(std::string_view bytes) {
    std::optional<std::string> texto = TextoDecodificado(bytes);
    return texto ? std::move(*texto) : std::string(bytes);
}

std::string DecodificarTextoArquivo(std::string&& bytes) {
    std::optional<std::string> texto = TextoDecodificado(bytes);
    return texto ? std::move(*texto) : std::move(bytes);
}

std::string LerBytesArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw platform::Exception("Não foi possível abrir o arquivo \"" + caminho.string() + "\"");
    // One read of the whole file (a batch of a thousand coupons is megabytes);
    // what cannot tell its size, such as a pipe, is read as it comes.
    arquivo.seekg(0, std::ios::end);
    const std::streamoff tamanho = arquivo.tellg();
    std::string bytes;
    if (tamanho < 0) {
        arquivo.clear();
        bytes.assign(std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>());
    } else {
        bytes.resize(static_cast<size_t>(tamanho));
        arquivo.seekg(0);
        arquivo.read(bytes.data(), tamanho);
        bytes.resize(static_cast<size_t>(arquivo.gcount()));
    }
    if (arquivo.bad()) throw platform::Exception("Erro ao ler o arquivo \"" + caminho.string() + "\"");
    return bytes;
}

std::string LerArquivoTextoLinhas(const std::filesystem::path& caminho) {
    return platform::WithCrLfLines(DecodificarTextoArquivo(LerBytesArquivo(caminho)));
}

void GravarArquivoTexto(const std::filesystem::path& caminho, std::string_view texto) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw platform::Exception("Não foi possível criar o arquivo \"" + caminho.string() + "\"");
    arquivo.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    arquivo.close();
    if (!arquivo) throw platform::Exception("Não foi possível gravar o arquivo \"" + caminho.string() + "\"");
}

}  // namespace quorlen::common
