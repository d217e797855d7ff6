#include "fiscal/cfe_sat/sat/SATSegredos.h"

#include <cstdint>

#include "platform/XmlMarkup.h"
#include "platform/XmlStructure.h"

namespace quorlen::sat {

namespace {

using platform::XmlStructure;

// Whether an element of the text holds a secret.
using Segredo = bool (*)(const XmlStructure& estrutura, uint32_t e);

constexpr std::string_view kAberturaCData = "<![CDATA[";
constexpr std::string_view kFechoCData = "]]>";

std::string Mascarar(std::string_view texto, Segredo segredo);

// Appends texto[de, ate), a stretch between tags, to saida: each CDATA
// section in it holds a text of its own, masked as the text is (the
// integrator carries the network configuration in one); a comment is passed
// over as it stands.
void CopiarEntreTags(std::string_view texto, size_t de, size_t ate, Segredo segredo, std::string& saida) {
    size_t copiado = de;
    for (size_t p = texto.find('<', de); p < ate; p = texto.find('<', p + 1)) {
        const std::optional<platform::OpaqueMarkup> opaca = platform::OpaqueMarkupAt(texto, p);
        if (!opaca || opaca->end == std::string_view::npos || opaca->end > ate) continue;
        if (opaca->kind == platform::OpaqueKind::CData) {
            const size_t inicio = p + kAberturaCData.size();
            const size_t fim = opaca->end - kFechoCData.size();
            saida.append(texto.substr(copiado, inicio - copiado));
            saida += Mascarar(texto.substr(inicio, fim - inicio), segredo);
            copiado = fim;
        }
        p = opaca->end - 1;
    }
    saida.append(texto.substr(copiado, ate - copiado));
}

// The text with the content of every element `segredo` picks given way to
// the mask, as its elements stand whatever blanks their tags hold; an
// element its text never closes keeps what it holds.
std::string Mascarar(std::string_view texto, Segredo segredo) {
    const XmlStructure estrutura(texto);
    std::string resultado;
    resultado.reserve(texto.size());
    size_t copiado = 0;
    for (uint32_t e = 0; e < estrutura.size();) {
        const XmlStructure::Element& elemento = estrutura[e];
        CopiarEntreTags(texto, copiado, elemento.start, segredo, resultado);
        resultado.append(texto.substr(elemento.start, elemento.contentStart - elemento.start));
        copiado = elemento.contentStart;
        const bool fechado = elemento.end > elemento.contentEnd;
        if (fechado && elemento.contentEnd > elemento.contentStart && segredo(estrutura, e)) {
            resultado += MascararSegredo(estrutura.RawContent(e));
            copiado = elemento.contentEnd;
            e = elemento.after;
        } else {
            ++e;
        }
    }
    CopiarEntreTags(texto, copiado, texto.size(), segredo, resultado);
    return resultado;
}

bool SegredoDaRede(const XmlStructure& estrutura, uint32_t e) {
    return estrutura.NameIs(e, "codigo") || estrutura.NameIs(e, "senha") || estrutura.NameIs(e, "proxy_senha");
}

// A parameter's value is the Valor after its Nome.
bool ValorDeCodigo(const XmlStructure& estrutura, uint32_t e) {
    if (!estrutura.NameIs(e, "Valor")) return false;
    const uint32_t pai = estrutura.Parent(e);
    uint32_t nome = XmlStructure::kNone;
    for (uint32_t irmao = pai == XmlStructure::kNone ? estrutura.Root() : estrutura.FirstChild(pai); irmao != e;
         irmao = estrutura.NextSibling(irmao))
        if (estrutura.NameIs(irmao, "Nome")) nome = irmao;
    if (nome == XmlStructure::kNone) return false;
    std::string sala;
    std::string_view texto;
    estrutura.Text(nome, sala, texto);
    return texto == "codigoDeAtivacao" || texto == "novoCodigo" || texto == "confNovoCodigo";
}

}  // namespace

std::string MascararSegredo(std::string_view valor) { return valor.empty() ? std::string() : std::string(kMascara); }

std::string MascararRede(std::string_view texto) { return Mascarar(texto, &SegredoDaRede); }

std::string MascararComandoIntegrador(std::string_view texto) {
    return Mascarar(texto, [](const XmlStructure& estrutura, uint32_t e) {
        return SegredoDaRede(estrutura, e) || ValorDeCodigo(estrutura, e);
    });
}

}  // namespace quorlen::sat
