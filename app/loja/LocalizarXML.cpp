/*
 * Takes the XML sends out of an emitter log and ties them to an operation. A log is decoded and
 * split into lines, the lines are scanned for sends, and each send can be compared with an
 * operation by item count, value and mark. Hits go into a list owned by the caller, where a
 * repeated hit updates its entry. Small helpers give the folder mask and the key's plain and
 * displayed forms.
 */
#include "app/loja/LocalizarXML.h"

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "platform/Text.h"

namespace quorlen::app {

namespace {

constexpr std::string_view kEnvio = "Enviando CF-e";
constexpr std::string_view kInicioXML = "<?xml version";
// The XML of a send is this many lines below the line that announces it.
constexpr std::size_t kLinhasAteXML = 2;
constexpr std::string_view kMascaraChave = "00-0000-00.000.000/0000-00-00-000-000.000.000-000.000.000-0";

}  // namespace

std::vector<TEnvioNFCe> EnviosDoLog(const std::vector<std::string>& linhas) {
    std::vector<TEnvioNFCe> envios;
    for (std::size_t i = 0; i < linhas.size();) {
        const std::size_t envio = linhas[i].find(kEnvio);
        if (envio == std::string::npos) {
            ++i;
            continue;
        }
        // May lie past the end when the log stops right after the announcement; that send is then
        // dropped.
        const std::size_t linhaXML = i + kLinhasAteXML;
        if (linhaXML < linhas.size()) {
            const std::size_t inicio = linhas[linhaXML].find(kInicioXML);
            if (inicio != std::string::npos) {
                // "10:02 Enviando CF-e PED-12..." becomes "CF-e PED-12".
                const std::string operacao = platform::ReplaceAll(
                    platform::ReplaceAll(std::string_view(linhas[i]).substr(envio), "Enviando ", ""), "...", "");
                envios.push_back({operacao, linhas[linhaXML].substr(inicio)});
            }
        }
        i = linhaXML + 1;
    }
    return envios;
}

std::vector<std::string> LinhasDoLog(const std::string& arquivo) {
    const std::string texto = common::DecodificarTextoArquivo(common::LerBytesArquivo(arquivo));
    std::vector<std::string> linhas;
    // Each line is copied into a string of its own, since the decoded text ends with this call.
    for (std::string_view linha : platform::SplitLines(texto)) linhas.emplace_back(linha);
    return linhas;
}

std::string MascaraPastasLog(bool noMes, std::string_view dataOperacao) {
    if (!noMes) return "*.*";
    const std::string data(dataOperacao);
    const int tamanho = static_cast<int>(data.size());
    // Positions count from 1: "05/03/2024" has 10 characters, so positions 9 and 10 give "24" and
    // positions 4 and 5 give "03", making "24-03*.*".
    return platform::Copy(data, tamanho - 1, 2) + "-" + platform::Copy(data, 4, 2) + "*.*";
}

TOperacaoNFCe OperacaoNFCe(bool reserva, const std::string& codigo, int itens, platform::Currency valor) {
    return {itens, valor, std::string(reserva ? "PED-" : "FCO-") + codigo};
}

bool EnvioDaOperacao(const TOperacaoNFCe& operacao, const std::string& textoOperacao, int itens,
                     platform::Currency valor) {
    return operacao.Itens == itens && operacao.Valor == valor && textoOperacao.find(operacao.Marca) != std::string::npos;
}

// Upper-casing comes first so that the prefix "NFe" is found as "NFE".
std::string ChaveDoId(std::string_view id) { return platform::ReplaceAll(platform::UpperCaseAscii(id), "NFE", ""); }

std::size_t RegistrarTabXML(std::vector<TTabXML>& lista, const TTabXML& achado) {
    std::size_t indice = 0;
    while (indice < lista.size() && !(lista[indice].Chave == achado.Chave && lista[indice].Itens == achado.Itens &&
                                      lista[indice].Valor == achado.Valor))
        ++indice;
    // Without a match indice is one past the end, so growing the list first lets the assignment
    // below serve both cases.
    if (indice == lista.size()) lista.emplace_back();
    lista[indice] = achado;
    return indice;
}

std::string ChaveFormatada(std::string_view chave) {
    std::string formatada;
    std::size_t proximo = 0;
    for (char c : kMascaraChave) {
        // A zero in the mask is a place for one character of the key. A short key leaves blanks
        // there, and characters beyond the 44 places are dropped.
        if (c != '0')
            formatada += c;
        else
            formatada += proximo < chave.size() ? chave[proximo++] : ' ';
    }
    return formatada;
}

}  // namespace quorlen::app
