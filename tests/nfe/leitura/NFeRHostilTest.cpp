// Documents shaped to hold the reader for minutes read in full and right:
// long lists, a CDATA section full of "<", thousands of distinct references.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/nfe/support/NFeRDocumentos.h"
#include "platform/CodePage.h"
#include "tests/support/DocumentosHostis.h"

using namespace quorlen::nfe;
using namespace quorlen::test::hostis;

namespace {

// Large enough for a reader that rescans the list from its start for each entry to become
// noticeably slow, since that work grows with the square of the count.
constexpr int kEntradas = 5000;

// What the model holds of the k-th entry (from 1) of each list, and its count,
// in the order of kListas.
struct Leitura {
    // The three functions let one loop check lists of different types: the first gives the count,
    // the second turns an entry into text, and the third builds the text it should have.
    std::function<int(TNFe&)> quantas;
    std::function<std::string(TNFe&, int)> entrada;
    std::function<std::string(int)> esperada;
};

// Entries must stay in step with kListas, since the test pairs the two by index. k counts from 1
// and Items from 0, hence k - 1; for k = 1 the first list must give "C1/T1". Payments are compared
// as formatted text, so entry 5000 must read "5000.00".
const Leitura kLeituras[] = {
    {[](TNFe& n) { return n.InfAdic.obsCont.Count(); },
     [](TNFe& n, int k) { return n.InfAdic.obsCont.Items(k - 1).xCampo + "/" + n.InfAdic.obsCont.Items(k - 1).xTexto; },
     [](int k) { return "C" + std::to_string(k) + "/T" + std::to_string(k); }},
    {[](TNFe& n) { return n.Ide.NFref.Count(); }, [](TNFe& n, int k) { return n.Ide.NFref.Items(k - 1).refNFe; },
     [](int k) { return "35240311222333000181550010" + Numero(k, 18); }},
    {[](TNFe& n) { return n.autXML->Count(); }, [](TNFe& n, int k) { return n.autXML->Items(k - 1).CNPJCPF; },
     [](int k) { return Numero(k, 11); }},
    {[](TNFe& n) { return n.pag.Count(); }, [](TNFe& n, int k) { return n.pag.Items(k - 1).vPag.Format(2); },
     [](int k) { return std::to_string(k) + ".00"; }},
    {[](TNFe& n) { return n.Transp.Vol.Count(); },
     [](TNFe& n, int k) { return std::to_string(n.Transp.Vol.Items(k - 1).qVol); },
     [](int k) { return std::to_string(k); }},
};

}  // namespace

TEST(NFeRHostil, EveryEntryOfALongListIsReadInItsPlace) {
    // This catches a list added to one table and not to the other at compile time, but not a
    // difference in their order.
    static_assert(std::size(kLeituras) == std::size(kListas));
    for (size_t i = 0; i < std::size(kListas); ++i) {
        SCOPED_TRACE(std::string(kListas[i].lugar));
        TNFe nfe;
        quorlen::test::Ler(nfe, NFeComLista(kListas[i], kEntradas));
        const Leitura& leitura = kLeituras[i];
        ASSERT_EQ(leitura.quantas(nfe), kEntradas);
        for (int k = 1; k <= kEntradas; ++k) {
            const std::string lida = leitura.entrada(nfe, k);
            // Only the first wrong entry is reported, because one slip in position would otherwise
            // print thousands of failures.
            if (lida != leitura.esperada(k)) {
                ADD_FAILURE() << "entry " << k << ": " << lida;
                break;
            }
        }
        // The single item and the total must still be right, so a long list cannot disturb the
        // rest of the document.
        EXPECT_EQ(nfe.Det.Count(), 1);
        EXPECT_EQ(nfe.Total.ICMSTot.vNF, quorlen::test::M("10.00"));
    }
}

// The sizes are 1 and 1,048,576 characters, the smallest section and a very long one. Inside CDATA
// a "<" opens nothing, so all of them must come back as text, and the groups around it must still
// be found.
TEST(NFeRHostil, ACdataSectionFullOfLessThanSignsReadsAsItStands) {
    for (const size_t tamanho : {size_t{1}, size_t{1} << 20}) {
        TNFe nfe;
        quorlen::test::Ler(nfe, NFeComCdataDeMenores(tamanho));
        EXPECT_EQ(nfe.InfAdic.infCpl, std::string(tamanho, '<'));
        EXPECT_EQ(nfe.InfAdic.obsCont.Count(), 0);
        EXPECT_EQ(nfe.Total.ICMSTot.vNF, quorlen::test::M("10.00"));
        EXPECT_EQ(nfe.Emit.CNPJCPF, "11222333000181");
    }
}

TEST(NFeRHostil, ANameOfDistinctReferencesDecodesEachOne) {
    constexpr int kReferencias = 150000;
    std::string esperado;
    // The expected name is built in UTF-8 from the same character sequence, so order matters as
    // well as content: a reference decoded twice, dropped or swapped makes the strings differ.
    for (int k = 0; k < kReferencias; ++k) quorlen::platform::AppendUtf8(esperado, CaractereDaReferencia(k));
    TNFe nfe;
    quorlen::test::Ler(nfe, NFeComReferencias(kReferencias));
    EXPECT_EQ(nfe.Emit.xNome, esperado);
    EXPECT_EQ(nfe.Emit.EnderEmit.xMun, "Sao Paulo");
}
