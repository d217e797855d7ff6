#pragma once
// Whole NF-e models compared at once through the model's own ==, so that no
// group can be left out of a comparison; a failure names the groups that differ.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::test {

// The names of the groups in which a and b differ ("Det[2]", "procNFe"). It
// only words a failure: the comparison is TNFe's ==, which takes every member.
inline std::string GruposDiferentes(const nfe::TNFe& a, const nfe::TNFe& b) {
    std::string nomes;
    const auto grupo = [&nomes](const std::string& nome, const auto& x, const auto& y) {
        if (!(x == y)) nomes += " " + nome;
    };
    grupo("infNFe", a.infNFe, b.infNFe);
    grupo("Ide", a.Ide, b.Ide);
    grupo("Emit", a.Emit, b.Emit);
    grupo("Avulsa", a.Avulsa, b.Avulsa);
    grupo("Dest", a.Dest, b.Dest);
    grupo("Retirada", a.Retirada, b.Retirada);
    grupo("Entrega", a.Entrega, b.Entrega);
    grupo("autXML", a.autXML, b.autXML);
    if (a.Det.Count() != b.Det.Count()) nomes += " Det.Count";
    for (int i = 0; i < std::min(a.Det.Count(), b.Det.Count()); ++i)
        grupo("Det[" + std::to_string(i) + "]", a.Det[i], b.Det[i]);
    grupo("Total", a.Total, b.Total);
    grupo("Transp", a.Transp, b.Transp);
    grupo("Cobr", a.Cobr, b.Cobr);
    grupo("pag", a.pag, b.pag);
    grupo("infIntermed", a.infIntermed, b.infIntermed);
    grupo("InfAdic", a.InfAdic, b.InfAdic);
    grupo("exporta", a.exporta, b.exporta);
    grupo("compra", a.compra, b.compra);
    grupo("cana", a.cana, b.cana);
    grupo("infNFeSupl", a.infNFeSupl, b.infNFeSupl);
    grupo("signature", a.signature, b.signature);
    grupo("procNFe", a.procNFe, b.procNFe);
    grupo("infRespTec", a.infRespTec, b.infRespTec);
    grupo("agropecuario", a.agropecuario, b.agropecuario);
    return nomes.empty() ? " a group missing from GruposDiferentes" : nomes;
}

// Expects the two documents equal in every group, list and text.
inline void ConferirDocumento(const nfe::TNFe& a, const nfe::TNFe& b) {
    EXPECT_TRUE(a == b) << "the documents differ in" << GruposDiferentes(a, b);
}

}  // namespace quorlen::test
