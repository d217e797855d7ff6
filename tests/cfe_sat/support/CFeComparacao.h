#pragma once
// Two CF-e models, or two cancellations, compared group by group, so that a
// difference names its group (and its item).
#include <gtest/gtest.h>

#include <algorithm>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"

namespace quorlen::test {

// The signature's values; its URI is left to the caller.
inline void ConferirAssinatura(const common::TSignature& a, const common::TSignature& b) {
    EXPECT_EQ(a.DigestValue, b.DigestValue);
    EXPECT_EQ(a.SignatureValue, b.SignatureValue);
    EXPECT_EQ(a.X509Certificate, b.X509Certificate);
}

// Every group the XML carries and the signature's values; the signature's
// URI is left to the caller, since the writer sets it on purpose.
inline void ConferirCFe(const sat::TCFe& a, const sat::TCFe& b) {
    EXPECT_EQ(a.infCFe, b.infCFe);
    EXPECT_EQ(a.ide, b.ide);
    EXPECT_EQ(a.ide.dEmi(), b.ide.dEmi());
    EXPECT_EQ(a.ide.hEmi(), b.ide.hEmi());
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Entrega, b.Entrega);
    for (int i = 0; i < std::min(a.Det.Count(), b.Det.Count()); ++i) {
        EXPECT_EQ(a.Det[i].nItem, b.Det[i].nItem) << "item " << i + 1;
        EXPECT_EQ(a.Det[i].Prod, b.Det[i].Prod) << "item " << i + 1;
        EXPECT_EQ(a.Det[i].Imposto, b.Det[i].Imposto) << "item " << i + 1;
        EXPECT_EQ(a.Det[i].infAdProd, b.Det[i].infAdProd) << "item " << i + 1;
    }
    EXPECT_EQ(a.Det, b.Det);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.Pagto, b.Pagto);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.obsFisco, b.obsFisco);
    ConferirAssinatura(a.signature, b.signature);
}

// A cancellation's own fields, its signature's among them.
inline void ConferirCancelamento(const sat::TCFeCanc& a, const sat::TCFeCanc& b) {
    EXPECT_EQ(a.infCFe, b.infCFe);
    EXPECT_EQ(a.ide, b.ide);
    EXPECT_EQ(a.Emit, b.Emit);
    EXPECT_EQ(a.Dest, b.Dest);
    EXPECT_EQ(a.Total, b.Total);
    EXPECT_EQ(a.InfAdic, b.InfAdic);
    EXPECT_EQ(a.signature.URI, b.signature.URI);
    ConferirAssinatura(a.signature, b.signature);
}

}  // namespace quorlen::test
