#pragma once
// TDAZoSATStatus: the operational status of the device, as the component
// reads it from a ConsultarStatusOperacional answer, with the converters of
// its three states to and from the device's texts.
#include <string>
#include <string_view>

#include "fiscal/cfe_sat/sat/SATTipos.h"
#include "platform/DateTime.h"

namespace quorlen::sat {

class TDAZoSATStatus {
public:
    std::string NSERIE;
    std::string LAN_MAC;
    TDAZoSATStatusLan STATUS_LAN = TDAZoSATStatusLan::lanCONECTADO;
    TDAZoSATNivelBateria NIVEL_BATERIA = TDAZoSATNivelBateria::batALTO;
    // Total and used memory, as the device writes them.
    std::string MT_TOTAL;
    std::string MT_USADA;
    platform::TDateTime DH_ATUAL = 0;
    std::string VER_SB;
    std::string VER_LAYOUT;
    std::string ULTIMO_CFe;
    std::string LISTA_INICIAL;
    std::string LISTA_FINAL;
    platform::TDateTime DH_CFe = 0;
    platform::TDateTime DH_ULTIMA = 0;
    platform::TDateTime CERT_EMISSAO = 0;
    platform::TDateTime CERT_VENCIMENTO = 0;
    TDAZoSATEstadoOperacao ESTADO_OPERACAO = TDAZoSATEstadoOperacao::opDESBLOQUEADO;

    // Texts empty, moments 0, connected, battery high, unblocked.
    void Clear() { *this = TDAZoSATStatus{}; }

    // The device's text of a state; empty for a value outside the list.
    static std::string StatusLanToStr(TDAZoSATStatusLan t);
    static std::string NivelBateriaToStr(TDAZoSATNivelBateria t);
    static std::string EstadoOperacaoToStr(TDAZoSATEstadoOperacao t);
    // "CONECTADO" in any letter case is connected, any other text not; ok is
    // left as it was.
    static TDAZoSATStatusLan StrToStatusLan(bool& ok, std::string_view s);
    // Any letter case; an unknown text gives ok false and the first value.
    static TDAZoSATNivelBateria StrToNivelBateria(bool& ok, std::string_view s);
    static TDAZoSATEstadoOperacao StrToEstadoOperacao(bool& ok, std::string_view s);
};

}  // namespace quorlen::sat
