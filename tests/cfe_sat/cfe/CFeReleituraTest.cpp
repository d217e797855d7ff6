// A device's coupon read into a document that held another, and the sale data
// read over it, give what a new document gives: the items the clearing keeps
// for the next reading keep nothing of the coupon they held.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// The device's coupons, which clear the document before they are read: the
// normal regime's six items outnumber the others'.
constexpr const char* kCupons[] = {
    "cfe-normal-completo.xml",   "cfe-normal-completo-indentado.xml",  "cfe-simples-completo.xml",
    "cfe-simples-completo-indentado.xml", "cfe-dispositivo-assinado.xml",
};

// Sale data, read over the document: its items join the coupon's, from the
// cleared document's spares.
constexpr const char* kDadosDeVenda = "cfe-simples-dadosvenda.xml";

std::string Fixture(const std::string& nome) { return ReadFile(FixturePath("cfe/" + nome)); }

}  // namespace

TEST(CFeReleitura, EachCouponReadOverAnyOtherGivesWhatANewDocumentGives) {
    for (const char* depois : kCupons) {
        sat::TCFe novo;
        novo.SetXMLString(Fixture(depois));
        novo.SetXMLString(Fixture(kDadosDeVenda));
        const std::string esperado = novo.GerarXML(false);
        for (const char* antes : kCupons) {
            SCOPED_TRACE(std::string(antes) + " then " + depois);
            sat::TCFe usado;
            usado.SetXMLString(Fixture(antes));
            usado.SetXMLString(Fixture(depois));
            usado.SetXMLString(Fixture(kDadosDeVenda));
            EXPECT_TRUE(usado.Det == novo.Det);
            EXPECT_EQ(usado.GerarXML(false), esperado);
        }
    }
}

}  // namespace quorlen::test
