/*
 * Checks the tax conversions that stand outside the comparison with the 4.00 schema: a situation
 * code of older layouts, the "not given" members of ordinal 255, reading in lower case, and the
 * descriptions of the process indicators. Expected values are literals, and each reader's ok flag
 * is checked along with the member it returns.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

// The 4.00 layout no longer carries the service tax situation (cSitTrib).
TEST(ConversaoNFeImpostos, TheServiceTaxSituationOfTheOlderLayoutsRoundTrips) {
    using ST = TpcnISSQNcSitTrib;
    // The empty text is a row of this table like the others, and its member is included in the
    // count of 5.
    ConferirIdaEVolta("ISSQNcSitTrib",
                      {{ST::ISSQNcSitTribVazio, ""},
                       {ST::ISSQNcSitTribNORMAL, "N"},
                       {ST::ISSQNcSitTribRETIDA, "R"},
                       {ST::ISSQNcSitTribSUBSTITUTA, "S"},
                       {ST::ISSQNcSitTribISENTA, "I"}},
                      ISSQNcSitTribParaTexto, TextoParaISSQNcSitTrib, 5);
    // An unknown text yields the same member as the empty text, so a caller has to look at ok to
    // tell the two apart.
    ConferirDesconhecido("ISSQNcSitTrib", TextoParaISSQNcSitTrib, "X", ST::ISSQNcSitTribVazio);
}

// The member loop in ConversaoEsquemaTest stops at the last ordinary ordinal and does not reach
// 255, so the writing of these two members is checked here. The ordinal itself must stay fixed
// because the model keeps it as a raw byte.
TEST(ConversaoNFeImpostos, NotGivenIs255) {
    EXPECT_EQ(static_cast<int>(TpcnDeterminacaoBaseIcmsST::dbisNenhum), 255);
    EXPECT_EQ(static_cast<int>(TpcnMotivoDesoneracaoICMS::mdiNenhum), 255);
    // What the model stores as a raw byte answers like the named member.
    EXPECT_EQ(DeterminacaoBaseIcmsSTParaTexto(static_cast<TpcnDeterminacaoBaseIcmsST>(255)), "");
    EXPECT_EQ(MotivoDesoneracaoICMSParaTexto(static_cast<TpcnMotivoDesoneracaoICMS>(255)), "");
    bool ok = false;
    EXPECT_EQ(static_cast<int>(TextoParaMotivoDesoneracaoICMS(ok, "")), 255);
    EXPECT_TRUE(ok);
    // The call above left ok true; without this reset the next check could pass on the old value.
    ok = false;
    EXPECT_EQ(static_cast<int>(TextoParaDeterminacaoBaseIcmsST(ok, "")), 255);
    EXPECT_TRUE(ok);
}

TEST(ConversaoNFeImpostos, TextsReadInAnyLetterCaseAndProcessIndicatorsHaveTheirDescriptions) {
    bool ok = false;
    EXPECT_EQ(TextoParaISSQNcSitTrib(ok, "n"), TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL);
    EXPECT_TRUE(ok);

    using PR = TpcnIndicadorProcesso;
    const struct {
        PR valor;
        const char* descricao;
    } casos[] = {
        {PR::ipSEFAZ, "SEFAZ"},
        {PR::ipJusticaFederal, "JUSTIÇA FEDERAL"},
        {PR::ipJusticaEstadual, "JUSTIÇA ESTADUAL"},
        {PR::ipSecexRFB, "SECEX / RFB"},
        {PR::ipCONFAZ, "CONFAZ"},
        {PR::ipOutros, "OUTROS"},
    };
    // The descriptions contain Ç, so both sides must be stored in the same encoding to compare
    // equal.
    for (const auto& caso : casos) EXPECT_EQ(IndicadorProcessoParaDescricao(caso.valor), caso.descricao);
}

}  // namespace
}  // namespace quorlen::nfe
