#pragma once
// Internal to fiscal/cfe_sat/cfe, fiscal/cfe_sat/ini: the children of infCFe,
// in the layout's order, as the reader, the writer and the INI form walk them. A Subgrupo row is read and
// written by the walks; a Grupo row is a group with code of its own in each of
// them, its reason beside it. Each row says whether the sale data the
// application sends carries it (NaVenda, ForaDaVenda).
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/cfe/campos/CamposIdentificacao.h"
#include "fiscal/cfe_sat/cfe/campos/CamposTotais.h"

namespace quorlen::sat::campos {

// The delivery place stands when any of its texts holds anything, blanks
// included.
inline bool ComEntrega(const TEntrega& e) {
    return !e.xLgr.empty() || !e.nro.empty() || !e.xCpl.empty() || !e.xBairro.empty() || !e.xMun.empty() ||
           !e.UF.empty();
}

inline constexpr Campo<TCFe> kInfCFe[] = {
    // Read with readings of its own: the emission's halves as dates, a CNPJ
    // and never a CPF.
    Subgrupo<&TCFe::ide, kIde>("B01", "ide", 1).NaVenda(),
    // Read with readings of its own: what a sale-data text leaves blank keeps
    // the issuer's configured values.
    Subgrupo<&TCFe::Emit, kEmit>("C01", "emit", 1).NaVenda(),
    Subgrupo<&TCFe::Dest, kDest>("E01", "dest", 1).NaVenda(),
    Subgrupo<&TCFe::Entrega, kEntrega>("G01", "entrega", 0).PresenteSe<&ComEntrega>().NaVenda(),
    // The items: the number attribute, the taxes chosen by their codes.
    Campo<TCFe>(Grupo{"H01", "det", 1, 500}).NaVenda(),
    Subgrupo<&TCFe::Total, kTotal>("W01", "total", 1).NaVenda(),
    // Its payments are its object itself, no member of it, their limit told before it opens.
    Campo<TCFe>(Grupo{"WA01", "pgto", 1}).NaVenda(),
    // Stands with the taxpayer's text or with the older layouts' observations.
    Subgrupo<&TCFe::InfAdic, kInfAdic>("Z01", "infAdic", 0).NaVenda(),
    // The device's, out of the sale data; alerted past its limit before its
    // entries, as the coupon's writer always did.
    SubgrupoLista<&TCFe::obsFisco, kObsFisco>("ZA01", "obsFisco", 0, 10, "Observações de interesse do Fisco")
        .Desde(0.08)
        .AlertaAntesDaLista()
        .ForaDaVenda(),
};

}  // namespace quorlen::sat::campos
