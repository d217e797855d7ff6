/*
 * Loads the municipality list into memory and answers searches by scanning it row by row. Both
 * searches clear the last result, call Tabela, which reads the list again only when its source has
 * changed, and collect copies of the matching rows in fCidades. Names are compared by keys that
 * ChaveNome makes both on loading and on searching, so a change to its rules reaches both sides
 * together.
 */
#include "fiscal/common/MunicipiosIBGE.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Text.h"

namespace quorlen::common {

namespace {

// The list built into the program, as resources/DAZoIBGE.txt holds it.
const std::string kTabelaEmbutida = "DAZoIBGE";

// Spreadsheets save the list with a semicolon, a tab, a bar or a comma between
// fields, depending on the program and its locale; names hold none of them.
char Separador(std::string_view linha) {
    // The order decides, not the position in the line: "1;A,B;SP" splits at ";" into three fields
    // although it also holds a comma.
    for (char c : {';', '\t', '|', ','})
        if (linha.find(c) != std::string_view::npos) return c;
    return ';';
}

// A blank is kept only after a character that is not one, so "São   Paulo" becomes "SAO PAULO".
std::string ChaveNome(std::string_view nome) {
    const std::string plano = platform::UpperCaseText(platform::RemoveAccents(platform::Trim(nome)));
    std::string chave;
    chave.reserve(plano.size());
    for (char c : plano)
        if (c != ' ' || (!chave.empty() && chave.back() != ' ')) chave += c;
    return chave;
}

std::string Campo(std::string_view texto) {
    std::string campo = platform::Trim(texto);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (campo.size() >= 2 && campo.front() == '"' && campo.back() == '"') campo = campo.substr(1, campo.size() - 2);
    return campo;
}

std::vector<std::string> Campos(std::string_view linha) {
    std::vector<std::string> campos;
    const char separador = Separador(linha);
    size_t inicio = 0;
    for (size_t fim; (fim = linha.find(separador, inicio)) != std::string_view::npos; inicio = fim + 1)
        campos.push_back(Campo(linha.substr(inicio, fim - inicio)));
    campos.push_back(Campo(linha.substr(inicio)));
    return campos;
}

std::string LerTexto(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw platform::EDAZoException("Não foi possível ler o arquivo de municípios: " + arquivo);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Lists saved by spreadsheets on Windows come in the single-byte code page.
    return DecodificarTextoArquivo(bytes);
}

}  // namespace

const std::vector<TDAZoIBGE::Municipio>& TDAZoIBGE::Tabela() {
    std::error_code erro;
    // With the error code, a path that cannot be examined counts as having no file instead of
    // throwing, and the built-in list serves.
    const bool temArquivo = !fCacheArquivo.empty() && std::filesystem::exists(fCacheArquivo, erro);
    const std::string fonte = temArquivo ? fCacheArquivo : std::string();
    // The source is compared, not the path set: going from one folder without a file to another
    // keeps the built-in list loaded.
    if (fFonteLida == fonte && !fTabela.empty()) return fTabela;
    // Emptied before reading, so that after a failed read the next search tries again instead of
    // answering from the old list.
    fTabela.clear();
    fFonteLida.clear();

    std::istringstream linhas(temArquivo ? LerTexto(fCacheArquivo) : platform::ReadResource(kTabelaEmbutida));
    for (std::string linha; std::getline(linhas, linha);) {
        const auto campos = Campos(linha);
        int codigo = 0;
        if (campos.size() < 3 || !platform::TryStrToInt(campos[0], codigo) || campos[1].empty()) continue;
        TDAZoIBGECidade cidade{codigo, campos[1], platform::UpperCaseAscii(campos[2])};
        // The key must be made before the next line moves the name away.
        std::string chave = ChaveNome(cidade.Municipio);
        fTabela.push_back({std::move(cidade), std::move(chave)});
    }
    if (fTabela.empty())
        throw platform::EDAZoException("Nenhum município no arquivo: " +
                                       (temArquivo ? fCacheArquivo : kTabelaEmbutida));
    fFonteLida = fonte;
    return fTabela;
}

int TDAZoIBGE::BuscarPorCodigo(int ACodMun) {
    fCidades.clear();
    for (const auto& linha : Tabela())
        if (linha.cidade.CodMunicipio == ACodMun) fCidades.push_back(linha.cidade);
    return static_cast<int>(fCidades.size());
}

int TDAZoIBGE::BuscarPorNome(std::string_view ACidade, std::string_view AUF, bool Exata) {
    fCidades.clear();
    const std::string chave = ChaveNome(ACidade);
    const std::string uf = platform::Trim(AUF);
    const auto& tabela = Tabela();
    // An empty key is contained in every name and would match the whole list.
    if (chave.empty()) return 0;

    // Partial matches wait here until the scan ends: "São Paulo de Olivença" must follow "São
    // Paulo" wherever the two stand in the list, because BuscarCodigoMunicipio takes the first
    // row.
    std::vector<TDAZoIBGECidade> parciais;
    for (const auto& linha : tabela) {
        if (!uf.empty() && !platform::SameText(uf, linha.cidade.UF)) continue;
        if (linha.chave == chave) fCidades.push_back(linha.cidade);
        else if (!Exata && linha.chave.find(chave) != std::string::npos) parciais.push_back(linha.cidade);
    }
    fCidades.insert(fCidades.end(), parciais.begin(), parciais.end());
    return static_cast<int>(fCidades.size());
}

}  // namespace quorlen::common
