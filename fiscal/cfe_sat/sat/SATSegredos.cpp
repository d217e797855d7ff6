#include "fiscal/cfe_sat/sat/SATSegredos.h"

namespace quorlen::sat {

namespace {

// Masks every value that follows a marker: the text from the first `abre`
// after the marker (right after the marker when `abre` is empty) up to the
// next `fecha`.
std::string MascararApos(std::string_view texto, std::string_view marca, std::string_view abre,
                         std::string_view fecha) {
    std::string resultado;
    size_t posicao = 0;
    for (size_t achado; (achado = texto.find(marca, posicao)) != std::string_view::npos;) {
        const size_t antes = texto.find(abre, achado + marca.size());
        if (antes == std::string_view::npos) break;
        const size_t inicio = antes + abre.size();
        const size_t fim = texto.find(fecha, inicio);
        if (fim == std::string_view::npos) break;
        resultado.append(texto.substr(posicao, inicio - posicao));
        resultado += MascararSegredo(texto.substr(inicio, fim - inicio));
        posicao = fim;
    }
    resultado.append(texto.substr(posicao));
    return resultado;
}

}  // namespace

std::string MascararSegredo(std::string_view valor) { return valor.empty() ? std::string() : std::string(kMascara); }

std::string MascararRede(std::string_view texto) {
    std::string resultado(texto);
    for (const std::string tag : {"codigo", "senha", "proxy_senha"})
        resultado = MascararApos(resultado, "<" + tag + ">", "", "</" + tag + ">");
    return resultado;
}

std::string MascararComandoIntegrador(std::string_view texto) {
    std::string resultado = MascararRede(texto);
    for (const std::string nome : {"codigoDeAtivacao", "novoCodigo", "confNovoCodigo"})
        resultado = MascararApos(resultado, "<Nome>" + nome + "</Nome>", "<Valor>", "</Valor>");
    return resultado;
}

}  // namespace quorlen::sat
