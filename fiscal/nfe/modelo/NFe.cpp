/*
 * Gives a new document its country defaults and copies one document over another, group by group.
 */
#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe {

namespace {

constexpr int32_t kCodigoPaisBrasil = 1058;
constexpr const char* kNomePaisBrasil = "BRASIL";

}  // namespace

TNFe::TNFe() {
    // Only the issuer's and recipient's addresses are set here; Retirada and Entrega get no
    // country.
    Emit.EnderEmit.cPais = kCodigoPaisBrasil;
    Emit.EnderEmit.xPais = kNomePaisBrasil;
    Dest.EnderDest.cPais = kCodigoPaisBrasil;
    Dest.EnderDest.xPais = kNomePaisBrasil;
}

// The members are listed by hand: one added to TNFe must be added here too, while the defaulted
// operator== picks it up by itself.
void TNFe::Assign(const TNFe& source) {
    if (&source == this) return;
    infNFe.Assign(source.infNFe);
    Ide.Assign(source.Ide);
    Emit.Assign(source.Emit);
    Avulsa.Assign(source.Avulsa);
    Dest.Assign(source.Dest);
    Retirada.Assign(source.Retirada);
    Entrega.Assign(source.Entrega);
    // Dereferenced on both sides, so the entries go into the list this document already holds,
    // even one a caller installed.
    autXML->Assign(*source.autXML);
    Det.Assign(source.Det);
    Total.Assign(source.Total);
    Transp.Assign(source.Transp);
    Cobr.Assign(source.Cobr);
    pag.Assign(source.pag);
    infIntermed.Assign(source.infIntermed);
    InfAdic.Assign(source.InfAdic);
    exporta.Assign(source.exporta);
    compra.Assign(source.compra);
    cana.Assign(source.cana);
    infNFeSupl.Assign(source.infNFeSupl);
    signature.Assign(source.signature);
    procNFe.Assign(source.procNFe);
    infRespTec.Assign(source.infRespTec);
    // A copy that silently kept the target's agricultural data would not be a copy.
    agropecuario = source.agropecuario;
}

}  // namespace quorlen::nfe
