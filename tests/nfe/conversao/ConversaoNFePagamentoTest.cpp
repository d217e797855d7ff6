/*
 * Pins the payment form, card brand and transit guide codes by literal value, along with reading
 * the scale indicator in lower case. Two styles of reader meet here. Most return a fallback member
 * and clear an ok flag when the text is unknown, while the transit guide reader takes no flag and
 * throws, so its test needs a try block and checks the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "platform/Exception.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

// The layout gives tPag and tBand as any two digits, not as a list of codes.
TEST(ConversaoNFePagamento, ThePaymentFormsAndCardBrandsRoundTrip) {
    using FP = TpcnFormaPagamento;
    // The pairs do not run in code order: 20, 21 and 22 come after 99. A code therefore cannot be
    // worked out from a member's position.
    ConferirIdaEVolta("FormaPagamento",
                      {{FP::fpDinheiro, "01"},
                       {FP::fpCheque, "02"},
                       {FP::fpCartaoCredito, "03"},
                       {FP::fpCartaoDebito, "04"},
                       {FP::fpCreditoLoja, "05"},
                       {FP::fpValeAlimentacao, "10"},
                       {FP::fpValeRefeicao, "11"},
                       {FP::fpValePresente, "12"},
                       {FP::fpValeCombustivel, "13"},
                       {FP::fpDuplicataMercantil, "14"},
                       {FP::fpBoletoBancario, "15"},
                       {FP::fpDepositoBancario, "16"},
                       {FP::fpPagamentoInstantaneo, "17"},
                       {FP::fpTransfBancario, "18"},
                       {FP::fpProgramaFidelidade, "19"},
                       {FP::fpSemPagamento, "90"},
                       {FP::fpRegimeEspecial, "98"},
                       {FP::fpOutro, "99"},
                       {FP::fpPagamentoInstantaneoEstatico, "20"},
                       {FP::fpCreditoEmLojaPorDevolucao, "21"},
                       {FP::fpFalhaHardware, "22"}},
                      FormaPagamentoParaTexto, TextoParaFormaPagamento, 21);
    // 23 is the first code after the highest in the 20s. It is unknown only here, since among the
    // card brands below it is bcSodexo.
    ConferirDesconhecido("FormaPagamento", TextoParaFormaPagamento, "23", FP::fpDinheiro);

    using BC = TpcnBandeiraCartao;
    // 29 pairs are listed but the count is 28: bcNenhum, with its empty text, has ordinal 255 and
    // stands outside the consecutive members.
    ConferirIdaEVolta("BandeiraCartao",
                      {{BC::bcVisa, "01"},        {BC::bcMasterCard, "02"}, {BC::bcAmericanExpress, "03"},
                       {BC::bcSorocred, "04"},    {BC::bcDinersClub, "05"}, {BC::bcElo, "06"},
                       {BC::bcHipercard, "07"},   {BC::bcAura, "08"},       {BC::bcCabal, "09"},
                       {BC::bcAlelo, "10"},       {BC::bcBanesCard, "11"},  {BC::bcCalCard, "12"},
                       {BC::bcCredz, "13"},       {BC::bcDiscover, "14"},   {BC::bcGoodCard, "15"},
                       {BC::bcGreenCard, "16"},   {BC::bcHiper, "17"},      {BC::bcJcB, "18"},
                       {BC::bcMais, "19"},        {BC::bcMaxVan, "20"},     {BC::bcPolicard, "21"},
                       {BC::bcRedeCompras, "22"}, {BC::bcSodexo, "23"},     {BC::bcValeCard, "24"},
                       {BC::bcVerocheque, "25"},  {BC::bcVR, "26"},         {BC::bcTicket, "27"},
                       {BC::bcOutros, "99"},      {BC::bcNenhum, ""}},
                      BandeiraCartaoParaTexto, TextoParaBandeiraCartao, 28);
    ConferirDesconhecido("BandeiraCartao", TextoParaBandeiraCartao, "28", BC::bcVisa);
    // Fixes the ordinal that keeps "not given" apart from the brands, so adding a brand must not
    // move it.
    EXPECT_EQ(static_cast<int>(BC::bcNenhum), 255);
}

TEST(ConversaoNFePagamento, TheTablesReadTextsInAnyLetterCase) {
    bool ok = false;
    EXPECT_EQ(TextoParaIndEscala(ok, "s"), TpcnIndEscala::ieRelevante);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaIndEscala(ok, "n"), TpcnIndEscala::ieNaoRelevante);
    EXPECT_TRUE(ok);
}

// The empty text is a valid code here, read as tpgNenhum without an exception, so a missing guide
// is not an error.
TEST(ConversaoNFePagamento, TransitGuideMatchesExactly) {
    using TG = TtpGuia;
    const struct {
        TG valor;
        const char* codigo;
    } casos[] = {
        {TG::tpgNenhum, ""}, {TG::tpgGTA, "1"}, {TG::tpgTTA, "2"}, {TG::tpgDTA, "3"},
        {TG::tpgATV, "4"},   {TG::tpgPTV, "5"}, {TG::tpgGTV, "6"}, {TG::tpgGuiaFlorestal, "7"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(tpGuiaParaTexto(caso.valor), caso.codigo);
        EXPECT_EQ(TextoParatpGuia(caso.codigo), caso.valor);
    }
    // Each text probes a different slip: 8 is one past the last code, the spaces show that nothing
    // is trimmed, "01" that the text is not read as a number, and "a" is no digit at all.
    for (const std::string texto : {"8", " 1", "1 ", "01", "a"}) {
        SCOPED_TRACE(texto);
        try {
            TextoParatpGuia(texto);
            // Reached only when the call returns normally; without it, a text accepted by mistake
            // would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const platform::EDAZoException& e) {
            // The message ends with the text exactly as given, so for " 1" there are two spaces
            // after the colon.
            EXPECT_EQ(std::string(e.what()), "Valor string inválido para TtpGuia: " + texto);
        }
    }
}

}  // namespace
}  // namespace quorlen::nfe
