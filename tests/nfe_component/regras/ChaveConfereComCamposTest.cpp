/*
 * Checks that the access key in a note's ID agrees with the fields it is made from. Each row
 * starts from a freshly read NF-e baseline, applies one change and says whether
 * ChaveConfereComCampos must still accept the note. A changed field or a shortened key has to be
 * refused, while a changed check digit passes.
 */
#include "fiscal/nfe_component/regras/ChaveConfereComCampos.h"

#include <gtest/gtest.h>

#include "tests/nfe_component/regras/RegrasNegocioSupport.h"

namespace quorlen::test {
namespace {

using nfe::TNFe;

struct TCasoChave {
    const char* caso;
    void (*mudar)(TNFe&);
    bool confere;
};

constexpr TCasoChave kCasos[] = {
    {"the fields the key was made from", [](TNFe&) {}, true},
    {"only the check digit changed", [](TNFe& n) { n.infNFe.ID.back() = '9'; }, true},
    {"state", [](TNFe& n) { n.Ide.cUF = 33; }, false},
    {"year", [](TNFe& n) { n.Ide.dEmi = platform::EncodeDate(2025, 1, 15); }, false},
    {"month", [](TNFe& n) { n.Ide.dEmi = platform::EncodeDate(2024, 2, 15); }, false},
    {"issuer", [](TNFe& n) { n.Emit.CNPJCPF = "11222333000100"; }, false},
    {"model", [](TNFe& n) { n.Ide.modelo = 65; }, false},
    {"series", [](TNFe& n) { n.Ide.serie = 2; }, false},
    {"number", [](TNFe& n) { n.Ide.nNF = 124; }, false},
    {"a number wider than its nine digits", [](TNFe& n) { n.Ide.nNF = 1000000123; }, false},
    {"emission type", [](TNFe& n) { n.Ide.tpEmis = common::TpcnTipoEmissao::teContingencia; }, false},
    {"numeric code", [](TNFe& n) { n.Ide.cNF = 40719284; }, false},
    {"a key cut short", [](TNFe& n) { n.infNFe.ID.resize(40); }, false},
    {"an issuer with a CPF, zero-padded in the key",
     [](TNFe& n) {
         // The issuer takes 14 places in the key, so the 11 digits of 12345678909 go in as
         // 00012345678909. The key is rebuilt because the fixture's own holds another issuer.
         n.Emit.CNPJCPF = "12345678909";
         Rechavear(n);
     },
     true},
};

TEST(ChaveConfereComCampos, ComparesEveryPartOfTheKeyButTheCheckDigit) {
    for (const TCasoChave& caso : kCasos) {
        SCOPED_TRACE(caso.caso);
        const std::unique_ptr<TNFe> nfe = LerBase(TBase::NFe);
        caso.mudar(*nfe);
        EXPECT_EQ(nfecomp::ChaveConfereComCampos(*nfe), caso.confere);
    }
}

}  // namespace
}  // namespace quorlen::test
