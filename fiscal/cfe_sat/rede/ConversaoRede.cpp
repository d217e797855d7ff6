/*
 * Translates the network enumerations to and from their document codes, each pair of functions
 * running one constexpr table through the shared engine in both directions. The writer of the
 * "config" document uses the Texto functions and its reader the DeTexto ones, so a code changed in
 * a row changes both sides together.
 */
#include "fiscal/cfe_sat/rede/ConversaoRede.h"

#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::sat {
namespace {

using common::TLinhaConversao;

constexpr TLinhaConversao<TTipoInterface> kInterface[] = {
    {"ETHE", TTipoInterface::infETHE},
    {"WIFI", TTipoInterface::infWIFI},
};

// The empty row makes the text of an absent or empty seg a known code, segNONE; without it that
// text would count as unknown.
constexpr TLinhaConversao<TSegSemFio> kSeguranca[] = {
    {"", TSegSemFio::segNONE},
    {"WEP", TSegSemFio::segWEP},
    {"WPA", TSegSemFio::segWPA},
    {"WPA2", TSegSemFio::segWPA2},
    {"WPAPERSONAL", TSegSemFio::segWPA_PERSONAL},
    {"WPAENTERPRISE", TSegSemFio::segWPA_ENTERPRISE},
};

constexpr TLinhaConversao<TTipoLan> kTipoLan[] = {
    {"DHCP", TTipoLan::lanDHCP},
    {"PPPoE", TTipoLan::lanPPPoE},
    {"IPFIX", TTipoLan::lanIPFIX},
};

}  // namespace

std::string InterfaceRedeTexto(TTipoInterface valor) { return common::EnumeradoParaTexto(valor, kInterface); }
TTipoInterface InterfaceRedeDeTexto(bool& ok, std::string_view texto) {
    return common::TextoParaEnumerado<kInterface>(ok, texto);
}

std::string SegurancaRedeTexto(TSegSemFio valor) { return common::EnumeradoParaTexto(valor, kSeguranca); }
TSegSemFio SegurancaRedeDeTexto(bool& ok, std::string_view texto) {
    return common::TextoParaEnumerado<kSeguranca>(ok, texto);
}

std::string TipoLanTexto(TTipoLan valor) { return common::EnumeradoParaTexto(valor, kTipoLan); }
TTipoLan TipoLanDeTexto(bool& ok, std::string_view texto) { return common::TextoParaEnumerado<kTipoLan>(ok, texto); }

}  // namespace quorlen::sat
