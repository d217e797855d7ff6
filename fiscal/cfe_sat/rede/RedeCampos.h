#pragma once
// The fields of the "config" document in writing order, shared by its writer
// and its reader: one row per element with the setting it holds, its checks
// and when it belongs in the document.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fiscal/cfe_sat/rede/Rede.h"

namespace quorlen::sat::rede {

// Which settings put a field in the document.
enum class Quando { Sempre, Wifi, PPPoE, IPFix, Proxy };

using Membro = std::variant<std::string TRede::*, int32_t TRede::*, TTipoInterface TRede::*, TSegSemFio TRede::*,
                            TTipoLan TRede::*>;

struct CampoRede {
    std::string_view id;
    std::string_view tag;
    Membro membro;
    int16_t min;
    int16_t max;
    int16_t ocorrencias;
    std::string_view descricao;
    Quando quando;
    // The device must receive the text exactly as typed (names, users,
    // passwords): escaped and nothing else, read back without trimming.
    bool exato = false;
};

inline constexpr CampoRede kCamposRede[] = {
    {"C01", "tipoInter", &TRede::tipoInter, 1, 4, 1, "Tipo de interface de rede utilizada pelo Equipamento",
     Quando::Sempre},
    {"C02", "SSID", &TRede::SSID, 1, 32, 0, "Nome da rede sem fio do estabelecimento", Quando::Wifi, true},
    {"C03", "seg", &TRede::seg, 1, 25, 0, "Se a rede sem fio possui algum tipo de segurança", Quando::Wifi},
    {"C04", "codigo", &TRede::codigo, 1, 64, 0, "Frase ou chave de acesso à rede sem fio", Quando::Wifi, true},
    {"C05", "tipoLan", &TRede::tipoLan, 1, 8, 1, "Tipo de Rede LAN utilizada", Quando::Sempre},
    {"C11", "usuario", &TRede::usuario, 1, 64, 0, "Se a rede necessitar de usuário para obtenção do endereço IP",
     Quando::PPPoE, true},
    {"C12", "senha", &TRede::senha, 1, 64, 0, "Se a rede necessitar de senha para obtenção do endereço IP",
     Quando::PPPoE, true},
    {"C06", "lanIP", &TRede::lanIP, 1, 15, 0, "Endereço IP", Quando::IPFix},
    {"C07", "lanMask", &TRede::lanMask, 1, 15, 0, "Máscara de sub-rede", Quando::IPFix},
    {"C08", "lanGW", &TRede::lanGW, 1, 15, 0, "Gateway Padrão", Quando::IPFix},
    {"C09", "lanDNS1", &TRede::lanDNS1, 1, 15, 0, "DNS preferencial", Quando::IPFix},
    {"C10", "lanDNS2", &TRede::lanDNS2, 1, 15, 0, "DNS alternativo", Quando::IPFix},
    {"C13", "proxy", &TRede::proxy, 1, 1, 1, "0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente",
     Quando::Sempre},
    {"C14", "proxy_ip", &TRede::proxy_ip, 1, 15, 0, "Endereço IP do Servidor Proxy", Quando::Proxy},
    {"C15", "proxy_porta", &TRede::proxy_porta, 1, 5, 0, "Porta TCP do Servidor Proxy", Quando::Proxy},
    {"C16", "proxy_user", &TRede::proxy_user, 1, 64, 0, "Se o proxy necessitar de usuário para navegação",
     Quando::Proxy, true},
    {"C17", "proxy_senha", &TRede::proxy_senha, 1, 64, 0, "Se o proxy necessitar de senha para navegação",
     Quando::Proxy, true},
};

}  // namespace quorlen::sat::rede
