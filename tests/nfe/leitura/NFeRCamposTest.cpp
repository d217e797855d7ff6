// The reader's walk of a field table: each row read in its reading kind, the
// rows the reader never reads left as they were.
#include "fiscal/nfe/leitura/NFeRCampos.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::nfe {
namespace {

struct TLido {
    std::string digitos;
    std::string bruto;
    // The non-empty start value lets the tests tell a row that was never assigned from one that
    // was read.
    std::string antigo = "mantido";
    int32_t novo = 0;
};

// T1 and T2 share the kind tcEsp and differ only in LidoComo, so the same file text separates the
// two readings.
constexpr campos::Campo<TLido> kLido[] = {
    campos::Valor("T1", "digitos", campos::tcEsp, 1, 44, 1, &TLido::digitos, "").LidoComo(campos::tcStr),
    campos::Valor("T2", "bruto", campos::tcEsp, 1, 44, 1, &TLido::bruto, ""),
    campos::Valor("T3", "antigo", campos::tcStr, 1, 9, 1, &TLido::antigo, "").Ate(2.00).NuncaLido(),
    campos::Valor("T4", "novo", campos::tcInt, 1, 9, 1, &TLido::novo, "").Desde(4.00),
};

TLido Ler(const std::string& grupo, double versao) {
    common::TLeitor leitor;
    // The reader finds fields inside the group last extracted, so "g" wraps the fragment and is
    // extracted before LerCampos runs.
    leitor.SetArquivo("<g>" + grupo + "</g>");
    leitor.rExtrai(1, "g");
    TLido lido;
    leitura::LerCampos(leitor, lido, kLido, versao);
    return lido;
}

TEST(NFeRCampos, ARowIsReadInItsReadingKindWhereThatIsNotTheWritersKind) {
    const TLido lido = Ler("<digitos>A&amp;B</digitos><bruto>A&amp;B</bruto>", 4.00);
    EXPECT_EQ(lido.digitos, "A&B");
    EXPECT_EQ(lido.bruto, "A&amp;B");
}

TEST(NFeRCampos, TheWritersLayoutsDoNotLimitTheReaderButARowNeverReadKeepsItsValue) {
    // Each layout puts one row outside its range: 1.10 comes before novo's Desde(4.00), and 4.00
    // after antigo's Ate(2.00). At 1.10 antigo is within range and still keeps "mantido", so it is
    // NuncaLido that holds it back.
    for (double versao : {1.10, 4.00}) {
        const TLido lido = Ler("<antigo>X</antigo><novo>7</novo>", versao);
        EXPECT_EQ(lido.antigo, "mantido") << versao;
        EXPECT_EQ(lido.novo, 7) << versao;
    }
}

}  // namespace
}  // namespace quorlen::nfe
