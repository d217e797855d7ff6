#include "fiscal/common/leitura/LeitorArquivo.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Text.h"
#include "platform/XmlEncoding.h"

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

namespace {

std::ifstream AbrirArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw platform::Exception("Não foi possível abrir o arquivo \"" + caminho.string() + "\"");
    return arquivo;
}

// The file's size, for one read of the whole (a batch of a thousand coupons
// is megabytes), the file back at its start; negative for what cannot tell
// it, such as a pipe, which is read as it comes from where it stands.
std::streamoff Tamanho(std::ifstream& arquivo) {
    arquivo.seekg(0, std::ios::end);
    const std::streamoff tamanho = arquivo.tellg();
    if (tamanho < 0) arquivo.clear();
    else arquivo.seekg(0);
    return tamanho;
}

std::string LerComoVem(std::ifstream& arquivo) {
    return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
}

void ExigirLido(const std::ifstream& arquivo, const std::filesystem::path& caminho) {
    if (arquivo.bad()) throw platform::Exception("Erro ao ler o arquivo \"" + caminho.string() + "\"");
}

}  // namespace

std::string LerBytesArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo = AbrirArquivo(caminho);
    const std::streamoff tamanho = Tamanho(arquivo);
    std::string bytes;
    if (tamanho < 0) {
        bytes = LerComoVem(arquivo);
    } else {
        bytes.resize(static_cast<size_t>(tamanho));
        arquivo.read(bytes.data(), tamanho);
        bytes.resize(static_cast<size_t>(arquivo.gcount()));
    }
    ExigirLido(arquivo, caminho);
    return bytes;
}

TTextoXmlArquivo::TTextoXmlArquivo(const std::filesystem::path& caminho) {
    std::ifstream arquivo = AbrirArquivo(caminho);
    const std::streamoff tamanho = Tamanho(arquivo);
    if (tamanho < 0) {
        sala_ = platform::DecodeXml(LerComoVem(arquivo));
        texto_ = sala_;
    } else {
        bytes_.reset(new char[static_cast<size_t>(tamanho)]);
        arquivo.read(bytes_.get(), tamanho);
        texto_ = platform::DecodeXml(std::string_view(bytes_.get(), static_cast<size_t>(arquivo.gcount())), sala_);
    }
    ExigirLido(arquivo, caminho);
}

std::string LerArquivoTextoLinhas(const std::filesystem::path& caminho) {
    return platform::WithCrLfLines(DecodificarTextoArquivo(LerBytesArquivo(caminho)));
}

std::string LerArquivoXmlLinhas(const std::filesystem::path& caminho) {
    return TextoXmlLinhas(LerBytesArquivo(caminho));
}

std::string TextoXmlLinhas(std::string_view bytes) {
    std::string caracteres;
    return platform::WithCrLfLines(platform::DecodeXml(bytes, caracteres));
}

void GravarArquivoTexto(const std::filesystem::path& caminho, std::string_view texto) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw platform::Exception("Não foi possível criar o arquivo \"" + caminho.string() + "\"");
    arquivo.write(texto.data(), static_cast<std::streamsize>(texto.size()));
    arquivo.close();
    if (!arquivo) throw platform::Exception("Não foi possível gravar o arquivo \"" + caminho.string() + "\"");
}

}  // namespace quorlen::common
