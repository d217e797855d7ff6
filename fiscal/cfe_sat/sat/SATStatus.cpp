/*
 * Converts the three device states to and from their texts through one constant table per
 * enumeration. Both directions of a state share its table, except that reading the LAN state
 * compares with a single text.
 */
#include "fiscal/cfe_sat/sat/SATStatus.h"

#include "fiscal/common/conversao/ConversaoEngine.h"

namespace quorlen::sat {

namespace {

using common::EnumeradoParaTexto;
using common::TabelaNaOrdemDosMembros;
using common::TextoParaEnumerado;

// The texts are matched to the enumerations by position, so their order must follow the order of
// the members; moving one entry would change the meaning of both conversions.
constexpr std::string_view kStatusLan[] = {"CONECTADO", "NAO_CONECTADO"};
constexpr std::string_view kNivelBateria[] = {"ALTO", "MEDIO", "BAIXO"};
constexpr std::string_view kEstadoOperacao[] = {"DESBLOQUEADO", "BLOQUEIO_SEFAZ", "BLOQUEIO_CONTRIBUINTE",
                                                "BLOQUEIO_AUTONOMO", "BLOQUEIO_DESATIVACAO"};

// These tables must stay constexpr, because the battery and operation readers take theirs as a
// template argument.
constexpr auto kTabelaStatusLan = TabelaNaOrdemDosMembros<TDAZoSATStatusLan>(kStatusLan);
constexpr auto kTabelaNivelBateria = TabelaNaOrdemDosMembros<TDAZoSATNivelBateria>(kNivelBateria);
constexpr auto kTabelaEstadoOperacao = TabelaNaOrdemDosMembros<TDAZoSATEstadoOperacao>(kEstadoOperacao);

}  // namespace

std::string TDAZoSATStatus::StatusLanToStr(TDAZoSATStatusLan t) { return EnumeradoParaTexto(t, kTabelaStatusLan); }

std::string TDAZoSATStatus::NivelBateriaToStr(TDAZoSATNivelBateria t) {
    return EnumeradoParaTexto(t, kTabelaNivelBateria);
}

std::string TDAZoSATStatus::EstadoOperacaoToStr(TDAZoSATEstadoOperacao t) {
    return EnumeradoParaTexto(t, kTabelaEstadoOperacao);
}

// An empty or unknown text counts as not connected, and the unnamed parameter means the caller
// gets no sign of it.
TDAZoSATStatusLan TDAZoSATStatus::StrToStatusLan(bool&, std::string_view s) {
    return platform::SameText(s, "CONECTADO") ? TDAZoSATStatusLan::lanCONECTADO
                                              : TDAZoSATStatusLan::lanNAO_CONECTADO;
}

TDAZoSATNivelBateria TDAZoSATStatus::StrToNivelBateria(bool& ok, std::string_view s) {
    return TextoParaEnumerado<kTabelaNivelBateria>(ok, s);
}

TDAZoSATEstadoOperacao TDAZoSATStatus::StrToEstadoOperacao(bool& ok, std::string_view s) {
    return TextoParaEnumerado<kTabelaEstadoOperacao>(ok, s);
}

}  // namespace quorlen::sat
