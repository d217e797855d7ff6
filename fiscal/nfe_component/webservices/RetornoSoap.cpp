#include "fiscal/nfe_component/webservices/RetornoSoap.h"

#include <string_view>

#include "fiscal/common/XmlTexto.h"
#include "platform/CodePage.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

bool CaractereDeNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

// The content of the first element named nome (lower case) in the reply
// (its lower-case copy beside it) that has something inside; "" when none.
std::string ConteudoDoElemento(const std::string& texto, const std::string& minusculo, const std::string& nome) {
    for (size_t achado = minusculo.find(nome); achado != std::string::npos; achado = minusculo.find(nome, achado + 1)) {
        const size_t depois = achado + nome.size();
        if (depois >= minusculo.size() || CaractereDeNome(minusculo[depois]) || minusculo[depois] == ':') continue;
        // Back over an optional "prefix:" to the "<" that opens the tag.
        size_t abre = achado;
        if (abre > 0 && minusculo[abre - 1] == ':') {
            --abre;
            while (abre > 0 && CaractereDeNome(minusculo[abre - 1])) --abre;
        }
        if (abre == 0 || minusculo[abre - 1] != '<') continue;
        const size_t fimTag = minusculo.find('>', depois);
        if (fimTag == std::string::npos) return {};
        if (minusculo[fimTag - 1] == '/') continue;
        const std::string fecha = "</" + minusculo.substr(abre, depois - abre) + ">";
        const size_t fim = minusculo.find(fecha, fimTag + 1);
        if (fim == std::string::npos) continue;
        std::string conteudo = platform::Trim(std::string_view(texto).substr(fimTag + 1, fim - fimTag - 1));
        if (!conteudo.empty()) return conteudo;
    }
    return {};
}

}  // namespace

std::string ExtrairRetornoWS(const std::string& RetornoWS, std::initializer_list<const char*> Elementos) {
    const std::string minusculo = platform::LowerCaseAscii(RetornoWS);
    for (const char* elemento : Elementos) {
        std::string conteudo = ConteudoDoElemento(RetornoWS, minusculo, platform::LowerCaseAscii(elemento));
        if (!conteudo.empty()) return conteudo;
    }
    return {};
}

std::string DecodificarRetornoWS(const std::string& RetWS) {
    const std::string utf8 = platform::IsValidUtf8(RetWS) ? RetWS : platform::Windows1252ToUtf8(RetWS);
    return common::DecodificarTextoXmlExato(utf8);
}

common::TpcnTipoAmbiente AmbienteDaResposta(common::TDAZoTipoAmbiente tpAmb) {
    return tpAmb == common::TDAZoTipoAmbiente::taHomologacao ? common::TpcnTipoAmbiente::taHomologacao
                                                             : common::TpcnTipoAmbiente::taProducao;
}

std::string DataHoraDoLog(platform::TDateTime Valor) {
    return Valor == 0 ? std::string() : platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", Valor);
}

}  // namespace quorlen::nfecomp
