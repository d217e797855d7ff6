// A document read into a model that held another gives the items a new model
// reads from it: the items of the earlier reading, handed back by the list to
// the later one, keep nothing of it.
#include <gtest/gtest.h>

#include <string>

#include "tests/nfe/support/NFeIdaEVolta.h"
#include "tests/nfe/support/NFeRDocumentos.h"

using namespace quorlen::nfe;
using namespace quorlen::test;

namespace {

// Every NF-e fixture with items: between them they hold each optional group
// of an item, and the eight items of the interstate sale outnumber the items
// of any other, so that every item of a full document is reused by a sparse one.
constexpr const char* kDocumentos[] = {
    "nfeProc-55-v400-completo.xml",
    "nfeProc-55-v400-itens.xml",
    "nfeProc-55-v400-escritor.xml",
    "nfeProc-55-v400.xml",
    "NFe-55-v400-valida.xml",
    "NFe-55-v200-minima.xml",
    "NFe-65-v400-escritor.xml",
    "NFe-65-v400-itens.xml",
    "NFCe-65-v310-aspas-simples.xml",
    "reais/NFe-65-nfce-contingencia-offline.xml",
    "reais/nfeProc-55-devolucao.xml",
    "reais/nfeProc-55-icmspart-icmsst.xml",
    "reais/nfeProc-55-simples-nacional.xml",
    "reais/nfeProc-55-venda-interestadual-difal.xml",
    "reais/nfeProc-65-nfce-simples-pdv.xml",
};

// The items as the writer writes them, from the first det through the last:
// the groups outside the items keep what an earlier document gave them when
// the later one lacks them, as the reader has always done.
std::string ItensEscritos(TNFe& nfe) {
    const std::string texto = Escrever(nfe);
    const auto inicio = texto.find("<det ");
    const auto fim = texto.rfind("</det>");
    if (inicio == std::string::npos || fim == std::string::npos) return {};
    return texto.substr(inicio, fim + 6 - inicio);
}

}  // namespace

TEST(NFeRReleitura, EachDocumentReadOverAnyOtherGivesTheItemsOfANewModel) {
    for (const char* depois : kDocumentos) {
        TNFe novo;
        Ler(novo, Fixture(depois));
        const std::string esperado = ItensEscritos(novo);
        ASSERT_NE(esperado, "") << depois;
        for (const char* antes : kDocumentos) {
            SCOPED_TRACE(std::string(antes) + " then " + depois);
            TNFe usado;
            Ler(usado, Fixture(antes));
            Ler(usado, Fixture(depois));
            EXPECT_TRUE(usado.Det == novo.Det);
            EXPECT_EQ(ItensEscritos(usado), esperado);
        }
    }
}
