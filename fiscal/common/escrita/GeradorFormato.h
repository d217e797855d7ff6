#pragma once
// How TGerador::wCampo turns a value into element text by field kind: one row
// per kind says its family (text, integer, date, time, decimal...), its date
// mask or number of decimals, and whether it is zero-padded to the minimum.
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/xml/XmlTextoValor.h"

namespace quorlen::common {

// Formats valor by kind into f, whose texts are overwritten: a writer keeps
// one and hands it in for every field, so that the texts and numbers of
// common fields are formatted without allocating. For decimal kinds lo and
// hi grow by one for the separator unless decimals are suppressed. Raises
// the value's conversion error for date, time and Boolean kinds.
void FormatarCampo(TpcnTipoCampo tipo, const TValorCampo& valor, bool obrigatorio, const TGeradorOpcoes& opcoes,
                   int& lo, int& hi, TCampoFormatado& f);

}  // namespace quorlen::common
