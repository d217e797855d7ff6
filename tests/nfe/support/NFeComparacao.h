#pragma once
// Two NF-e models compared group by group, so that a difference names its group.
#include <gtest/gtest.h>

#include <algorithm>

#include "fiscal/nfe/modelo/NFe.h"

namespace quorlen::nfe::teste {

// Every group that the XML carries, with the signature values and the protocol
// fields; the technical responsible and the signature's URI are left to the
// caller, since the writer changes them on purpose.
inline void ConferirGrupos(const TNFe& a, const TNFe& b) {
    EXPECT_EQ(a.infNFe, b.infNFe);
    EXPECT_EQ(a.Ide, b.Ide);
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Avulsa, b.Avulsa);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Retirada, b.Retirada);
    EXPECT_EQ(a.Entrega, b.Entrega);
    EXPECT_TRUE(*a.autXML == *b.autXML);
    for (int i = 0; i < std::min(a.Det.Count(), b.Det.Count()); ++i) {
        EXPECT_EQ(a.Det.Items(i).Prod, b.Det.Items(i).Prod) << "item " << i + 1;
        EXPECT_EQ(a.Det.Items(i).Imposto, b.Det.Items(i).Imposto) << "item " << i + 1;
    }
    EXPECT_EQ(a.Det, b.Det);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Transp, b.Transp);
    EXPECT_EQ(a.Cobr, b.Cobr);
    EXPECT_EQ(a.pag, b.pag);
    EXPECT_EQ(a.pag.vTroco, b.pag.vTroco);
    EXPECT_EQ(a.infIntermed, b.infIntermed);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.exporta, b.exporta);
    EXPECT_EQ(a.compra, b.compra);
    EXPECT_EQ(a.cana, b.cana);
    EXPECT_EQ(a.infNFeSupl, b.infNFeSupl);
    EXPECT_EQ(a.agropecuario, b.agropecuario);
    EXPECT_EQ(a.signature.DigestValue, b.signature.DigestValue);
    EXPECT_EQ(a.signature.SignatureValue, b.signature.SignatureValue);
    EXPECT_EQ(a.signature.X509Certificate, b.signature.X509Certificate);
    EXPECT_EQ(a.procNFe.nProt, b.procNFe.nProt);
    EXPECT_EQ(a.procNFe.chNFe, b.procNFe.chNFe);
    EXPECT_EQ(a.procNFe.dhRecbto, b.procNFe.dhRecbto);
    EXPECT_EQ(a.procNFe.cStat, b.procNFe.cStat);
    EXPECT_EQ(a.procNFe.xMotivo, b.procNFe.xMotivo);
    EXPECT_EQ(a.procNFe.digVal, b.procNFe.digVal);
    EXPECT_EQ(a.procNFe.verAplic, b.procNFe.verAplic);
}

// The whole document, for copies and readings that must give it back as it was.
inline void ConferirDocumento(const TNFe& a, const TNFe& b) {
    ConferirGrupos(a, b);
    EXPECT_EQ(a.infRespTec, b.infRespTec);
    EXPECT_EQ(a.signature.URI, b.signature.URI);
}

}  // namespace quorlen::nfe::teste
