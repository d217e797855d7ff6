/*
 * Writes a TRede as XML by walking kCamposRede in order, so the table fixes both the order and the
 * checks of the elements. Presente drops the rows that the current settings do not call for,
 * Conteudo turns a member of any of the row types into a field value, and Escrever sends it
 * through the common field writer or, for exact rows, as text escaped here.
 */
#include "fiscal/cfe_sat/rede/RedeW.h"

#include <limits>

#include "fiscal/cfe_sat/rede/RedeCampos.h"
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "platform/Text.h"

namespace quorlen::sat {
namespace {

using common::TpcnTipoCampo;
using common::TValorCampo;
using rede::Quando;

// With infETHE, lanIPFIX and proxy 0, for example, only tipoInter, tipoLan, the five lan address
// rows and proxy pass; SSID or usuario stay out even when filled.
bool Presente(Quando quando, const TRede& rede) {
    switch (quando) {
        case Quando::Sempre: return true;
        case Quando::Wifi: return rede.tipoInter == TTipoInterface::infWIFI;
        case Quando::PPPoE: return rede.tipoLan == TTipoLan::lanPPPoE;
        case Quando::IPFix: return rede.tipoLan == TTipoLan::lanIPFIX;
        case Quando::Proxy: return rede.proxy > 0;
    }
    return false;
}

TValorCampo Conteudo(const std::string& valor) { return valor; }
TValorCampo Conteudo(int32_t valor) { return valor; }
TValorCampo Conteudo(TTipoInterface valor) { return InterfaceRedeTexto(valor); }
TValorCampo Conteudo(TSegSemFio valor) { return SegurancaRedeTexto(valor); }
TValorCampo Conteudo(TTipoLan valor) { return TipoLanTexto(valor); }

}  // namespace

bool TRedeW::GerarXml() {
    Gerador.NovoDocumento();
    Gerador.ArquivoFormatoXML = std::string(common::kDeclaracaoUTF8) + (Gerador.Opcoes.IdentarXML ? "\r\n" : "");
    common::tabelas::escrita::EscreverGrupo(Gerador, "config", "", [this] {
        for (const rede::CampoRede& campo : rede::kCamposRede) {
            if (Presente(campo.quando, Rede)) Escrever(campo);
        }
    });
    return Gerador.ListaDeAlertas.empty();
}

void TRedeW::Escrever(const rede::CampoRede& campo) {
    const std::string id(campo.id);
    const std::string tag(campo.tag);
    const std::string descricao(campo.descricao);
    const TValorCampo valor = std::visit([this](auto membro) { return Conteudo(Rede.*membro); }, campo.membro);
    if (!campo.exato) {
        // Enumerations go as tcStr because Conteudo has already turned them into their codes; only
        // proxy and proxy_porta are int32_t members.
        const bool inteiro = std::holds_alternative<int32_t TRede::*>(campo.membro);
        Gerador.wCampo(inteiro ? TpcnTipoCampo::tcInt : TpcnTipoCampo::tcStr, id, tag, campo.min, campo.max,
                       campo.ocorrencias, valor, descricao);
        return;
    }
    const std::string texto = valor.AsString();
    // An exact field left empty is omitted without an alert.
    if (texto.empty()) return;
    // Measured before escaping: "a&b" counts as 3 characters, though it is written as "a&amp;b". A
    // longer text raises the alert but is still written whole.
    if (platform::LengthCP(texto) > campo.max)
        Gerador.wAlerta(id, tag, descricao, "Tamanho maior que o máximo permitido [" + texto + "]");
    // Escaped here and handed over as finished text, so the field writer
    // neither counts the entities nor trims, collapses or strips accents.
    Gerador.wCampo(TpcnTipoCampo::tcStrOrig, id, tag, 0, std::numeric_limits<int16_t>::max(), campo.ocorrencias,
                   common::ConverterEntidadesXml(texto), descricao, false);
}

}  // namespace quorlen::sat
