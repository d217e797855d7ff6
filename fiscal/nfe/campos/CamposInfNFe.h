#pragma once
// Internal to fiscal/nfe: the children of infNFe, in the layout's order, as
// the reader and the writer walk them. A Subgrupo row is read and written by
// the walks; a Grupo row is a group with code of its own in each of them (a
// choice of group by a code, an attribute, an order or a presence the tables
// cannot say), its reason beside it.
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTotais.h"
#include "fiscal/nfe/campos/CamposTransporte.h"
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe::campos {

// The export stands when the layout's state or place of shipment is given.
inline bool ComExportacao(const TNFe& n) {
    static constexpr auto kAntes310 = Trecho(kExporta, "UFEmbarq", "xLocEmbarq");
    static constexpr auto kDesde310 = Trecho(kExporta, "UFSaidaPais", "xLocExporta");
    return common::tabelas::GrupoPresente(n.exporta, n.infNFe.Versao >= 3.10 ? kDesde310 : kAntes310);
}

// The technical responsible stands when its CNPJ is given.
inline bool ComResponsavelTecnico(const TinfRespTec& r) { return !r.CNPJ.empty(); }

inline constexpr Campo<TNFe> kInfNFe[] = {
    // The date-times' offsets; the referenced documents, a list whose
    // groups are chosen by what they hold.
    Grupo{"B01", "ide", 1},
    // The address is in Brazil unless it says otherwise, and is adjusted.
    Grupo{"C01", "emit", 1},
    // Written when its CNPJ is given.
    Grupo{"D01", "avulsa", 0},
    // Written for a consumer receipt only when the recipient is identified;
    // an absent one reads as a non-taxpayer.
    Grupo{"E01", "dest", 0},
    // Written when the street is given; the pickup place's address adjusted.
    Grupo{"F01", "retirada", 0},
    // Written when the street is given; the delivery place's address adjusted.
    Grupo{"G01", "entrega", 0},
    SubgrupoLista<&TNFe::autXML, kAutXML>("G50", "autXML", 0, 10),
    // The items: the number attribute, the taxes chosen by their codes.
    Grupo{"H01", "det", 1, 990},
    Subgrupo<&TNFe::Total, kTotal>("W01", "total", 1),
    Subgrupo<&TNFe::Transp, kTransp>("X01", "transp", 1),
    Subgrupo<&TNFe::Cobr, kCobr>("Y01", "cobr", 0),
    // Before 4.00 the payments are pag groups themselves; each holds its card's fields.
    Grupo{"YA01", "pag", 0},
    Subgrupo<&TNFe::infIntermed, kInfIntermed>("YB01", "infIntermed", 0).Desde(4.00),
    Subgrupo<&TNFe::InfAdic, kInfAdic>("Z01", "infAdic", 0),
    Subgrupo<&TNFe::exporta, kExporta>("ZA01", "exporta", 0).Quando(ComExportacao),
    Subgrupo<&TNFe::compra, kCompra>("ZB01", "compra", 0),
    Subgrupo<&TNFe::cana, kCana>("ZC01", "cana", 0).PresenteSe<&CanaPresente>(),
    Subgrupo<&TNFe::infRespTec, kInfRespTec>("#081", "infRespTec", 0).Desde(4.00).PresenteSe<&ComResponsavelTecnico>(),
    // A prescription or a guide, never both; read after the signature and
    // the supplement, which a failing guide leaves read.
    Campo<TNFe>(Grupo{"ZF01", "agropecuario", 0}).NuncaLido(),
};

}  // namespace quorlen::nfe::campos
