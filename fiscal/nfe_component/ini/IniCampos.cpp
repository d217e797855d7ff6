/*
 * Gives a date-time the text form that its row's kind asks for.
 */
#include "fiscal/nfe_component/ini/IniCampos.h"

#include "platform/DateText.h"

namespace quorlen::nfecomp::ini {

std::string TextoDeDataHora(Tipo tipo, TDateTime valor) {
    switch (tipo) {
        case Tipo::Data:
            return platform::FormatDateTime("dd/mm/yyyy", valor);
        case Tipo::DataHoraFixa:
            // Minutes are "nn" because "mm" is the month.
            return platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
        // DataHora is handled here.
        default:
            return platform::DataHoraSistemaParaTexto(valor);
    }
}

}  // namespace quorlen::nfecomp::ini
