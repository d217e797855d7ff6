/*
 * Formats the date-time and double members of INI rows as text, the row's kind choosing the form.
 */
#include "fiscal/common/tabelas/IniCampos.h"

#include "platform/DateText.h"

namespace quorlen::common::tabelas::ini {

std::string TextoDeDataHora(Tipo tipo, TDateTime valor) {
    switch (tipo) {
        case Tipo::Data:
            return platform::FormatDateTime("dd/mm/yyyy", valor);
        case Tipo::DataHoraFixa:
            return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
        default:
            return platform::DataHoraSistemaParaTexto(valor);
    }
}

std::string TextoDeReal(Tipo tipo, double valor) {
    if (tipo == Tipo::Real) return platform::FloatToStr(valor);
    // Currency rounds to four decimals first, so 1.23456 is written from 1.2346.
    if (tipo == Tipo::Moeda) return Currency::FromDouble(valor).ToString();
    // The remaining kinds are date-times, which share the double type.
    return TextoDeDataHora(tipo, valor);
}

}  // namespace quorlen::common::tabelas::ini
