#pragma once
// How TGerador::wCampo turns a value into element text by field kind: one row
// per kind says its family (text, integer, date, time, decimal...), its date
// mask or number of decimals, and whether it is zero-padded to the minimum.
#include <string>

#include "fiscal/common/Conversao.h"
#include "fiscal/common/Gerador.h"
#include "fiscal/common/XmlTextoValor.h"

namespace quorlen::common {

struct TCampoFormatado {
    std::string texto;
    // The field counts as not given.
    bool vazio = false;
    // An alert the formatting itself raises ("Conteúdo inválido", decimals).
    std::string alerta;
};

// Formats valor by kind; for decimal kinds lo and hi grow by one for the
// separator unless decimals are suppressed. Raises the value's conversion error
// for date, time and Boolean kinds.
TCampoFormatado FormatarCampo(TpcnTipoCampo tipo, const TValorCampo& valor, bool obrigatorio,
                              const TGeradorOpcoes& opcoes, int& lo, int& hi);

}  // namespace quorlen::common
