// The text-layout form of TGerador: layout lines "<ID>   RECORD|TAG¨|TAG¨..."
// are copied when their group opens, filled field by field, and tidied at the end.
#include <algorithm>
#include <vector>

#include "fiscal/common/escrita/Gerador.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

constexpr std::string_view kMarca = "\xC2\xA8";  // "¨", the end of a placeholder

// The text form's lines, as strings the passes below can change.
std::vector<std::string> DividirLinhas(std::string_view texto) {
    const auto linhas = platform::SplitLines(texto);
    return {linhas.begin(), linhas.end()};
}

void TrocarPrimeira(std::string& linha, std::string_view de, std::string_view para) {
    const size_t p = linha.find(de);
    if (p != std::string::npos) linha.replace(p, de.size(), para);
}

// Every "|tag¨" of the layout, in order: from the last bar before each mark.
std::vector<std::string> ColetarMarcadores(const std::vector<std::string>& layout) {
    std::vector<std::string> marcadores;
    for (const auto& linha : layout) {
        size_t depois = 0;
        for (size_t marca = linha.find(kMarca); marca != std::string::npos; marca = linha.find(kMarca, depois)) {
            const size_t barra = linha.rfind('|', marca);
            if (barra != std::string::npos && barra >= depois)
                marcadores.push_back(linha.substr(barra, marca + kMarca.size() - barra));
            depois = marca + kMarca.size();
        }
    }
    return marcadores;
}

// "<ID>   C02A|..." becomes "C02a|...": the group ID goes and a record name of
// more than two characters that ends in a letter gets that letter in lower case.
std::string SemIdentificadorDoGrupo(const std::string& linha) {
    std::string registro = platform::Trim(linha.substr(linha.find('>') + 1));
    const size_t barra = std::min(registro.find('|'), registro.size());
    const std::string nome = registro.substr(0, barra);
    if (nome.size() > 2 && nome != "NOTA FISCAL" && platform::IsLetter(nome.back()))
        registro[barra - 1] = platform::LowerCaseAscii(nome.substr(nome.size() - 1))[0];
    return registro;
}

}  // namespace

void TGerador::gtNivel(std::string_view ID) {
    DefinirIDNivel(ID);
    if (LayoutArquivoTXT.empty() || ID.empty()) return;
    const std::string grupo = "<" + FIDNivel + ">";
    if (ArquivoFormatoTXT.empty()) FInicioCopiaTXT.clear();
    FInicioCopiaTXT[FIDNivel] = DividirLinhas(ArquivoFormatoTXT).size();
    for (const auto& linha : LayoutArquivoTXT)
        if (platform::UpperCaseAscii(linha).find(grupo) != std::string::npos) ArquivoFormatoTXT += linha + "\r";
}

void TGerador::DefinirIDNivel(std::string_view ID) {
    // In place: every group opened sets it.
    FIDNivel.assign(ID);
    for (char& c : FIDNivel)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void TGerador::gtCampo(std::string_view Tag, std::string_view ConteudoProcessado) {
    if (LayoutArquivoTXT.empty()) return;
    const std::string grupo = "<" + FIDNivel + ">";
    const std::string procura = "|" + platform::UpperCaseAscii(Tag) + std::string(kMarca);
    const std::string marcador = "|" + platform::UpperCaseAscii(platform::Trim(Tag)) + std::string(kMarca);
    std::vector<std::string> linhas = DividirLinhas(ArquivoFormatoTXT);
    const auto copia = FInicioCopiaTXT.find(FIDNivel);
    const size_t inicio = copia != FInicioCopiaTXT.end() && copia->second <= linhas.size() ? copia->second : 0;
    for (size_t i = inicio; i < linhas.size(); ++i) {
        auto& linha = linhas[i];
        if (linha.find(grupo) != std::string::npos && platform::UpperCaseAscii(linha).find(procura) != std::string::npos)
            TrocarPrimeira(linha, marcador, "|" + std::string(ConteudoProcessado));
    }
    ArquivoFormatoTXT = platform::JoinCrLf(linhas);
}

void TGerador::gtAjustarRegistros(const std::string& ID) {
    if (LayoutArquivoTXT.empty()) return;
    const std::vector<std::string> marcadores = ColetarMarcadores(LayoutArquivoTXT);
    std::vector<std::string> registros;
    for (auto& linha : DividirLinhas(ArquivoFormatoTXT)) {
        const bool intocado = linha.find(kMarca) != std::string::npos &&
                              std::find(LayoutArquivoTXT.begin(), LayoutArquivoTXT.end(), linha) != LayoutArquivoTXT.end();
        if (intocado) continue;
        // A "^ID^" that opens the line is not a placeholder.
        const size_t id = linha.find("^ID^");
        if (id != std::string::npos && id > 0) linha.replace(id, 4, ID);
        for (const auto& marcador : marcadores) TrocarPrimeira(linha, marcador, "|");
        if (linha.find('>') != std::string::npos) linha = SemIdentificadorDoGrupo(linha);
        registros.push_back(std::move(linha));
    }
    ArquivoFormatoTXT = platform::JoinCrLf(registros);
}

}  // namespace quorlen::common
