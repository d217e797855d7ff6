/*
 * Pins the codes, abbreviations and numbers of several NF-e enums against values written out by
 * hand. Pairs of member and code go to the shared round-trip helper, while the numeric conversions
 * are compared directly. Readers report success through a bool passed by reference, so the tests
 * start it at false before expecting true.
 */
#include <gtest/gtest.h>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::nfe {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

// Codes no layout of the schema package lists: the layout and QR code
// versions, the CSC operation.
TEST(ConversaoNFeDocumento, TheTablesNoSchemaListsRoundTrip) {
    using VD = TpcnVersaoDF;
    // With nullptr as the reader, nothing is read back from text here; the way back for this enum
    // is by number, in the last test. The enum is named in the call because nullptr carries no
    // type to deduce it from.
    ConferirIdaEVolta<VD>("VersaoDF",
                          {{VD::ve200, "2.00"}, {VD::ve300, "3.00"}, {VD::ve310, "3.10"}, {VD::ve400, "4.00"}},
                          VersaoDFParaTexto, nullptr, 4);

    using VQ = TpcnVersaoQrCode;
    ConferirIdaEVolta<VQ>("VersaoQrCode", {{VQ::veqr000, "0"}, {VQ::veqr100, "1"}, {VQ::veqr200, "2"}},
                          VersaoQrCodeParaTexto, nullptr, 3);

    using IO = TpcnIndOperacao;
    ConferirIdaEVolta("IndOperacao", {{IO::ioConsultaCSC, "1"}, {IO::ioNovoCSC, "2"}, {IO::ioRevogaCSC, "3"}},
                      IndOperacaoParaTexto, TextoParaIndOperacao, 3);
    ConferirDesconhecido("IndOperacao", TextoParaIndOperacao, "0", IO::ioConsultaCSC);
}

TEST(ConversaoNFeDocumento, CRTNormalRegimeHasTwoCodes) {
    using CRT = TpcnCRT;
    // The flag is what tells this empty text from an unknown one: "7" also reads as
    // crtRegimeNormal, but with ok false (see ConversaoEsquemaTest).
    bool ok = false;
    EXPECT_EQ(TextoParaCRT(ok, ""), CRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
}

TEST(ConversaoNFeDocumento, ModelsGiveTheirAbbreviationsAndVersionsTheirNumbersBothWays) {
    EXPECT_EQ(ModeloDFParaSigla(TpcnModeloDF::moNFe), "NFe");
    EXPECT_EQ(ModeloDFParaSigla(TpcnModeloDF::moNFCe), "NFCe");

    using VD = TpcnVersaoDF;
    EXPECT_EQ(VersaoDFParaNumero(VD::ve200), 2.0);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve300), 3.0);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve310), 3.1);
    EXPECT_EQ(VersaoDFParaNumero(VD::ve400), 4.0);
    // An ordinal outside the four versions gives 0.0 and no exception. That number does not lead
    // back to the ordinal, since 0 reads as ve200.
    EXPECT_EQ(VersaoDFParaNumero(static_cast<VD>(7)), 0.0);

    // A number reads as the highest version not above it, and below 3 as ve200: 2.9999 gives
    // ve200, 3.05 gives ve300, 3.99 gives ve310. The 3.1 step needs full double precision, as 3.1f
    // is about 3.0999999 and falls short of it.
    const struct {
        double numero;
        VD versao;
        // clang-format off
    } casos[] = {
        {0, VD::ve200},    {2.5, VD::ve200},  {2.9999, VD::ve200}, {3, VD::ve300},   {3.05, VD::ve300},
        // clang-format on
        {3.1, VD::ve310},
        {3.10, VD::ve310},
        {3.99, VD::ve310},
        {4, VD::ve400},
        {4.5, VD::ve400},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        bool ok = false;
        EXPECT_EQ(NumeroParaVersaoDF(ok, caso.numero), caso.versao);
        EXPECT_TRUE(ok);
    }
    // The round trip that the component relies on: a version's number gives
    // the version back.
    for (VD versao : {VD::ve200, VD::ve300, VD::ve310, VD::ve400}) {
        bool ok = false;
        EXPECT_EQ(NumeroParaVersaoDF(ok, VersaoDFParaNumero(versao)), versao);
    }

    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr000), 0.0);
    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr100), 1.0);
    EXPECT_EQ(VersaoQrCodeParaNumero(TpcnVersaoQrCode::veqr200), 2.0);
}

}  // namespace
}  // namespace quorlen::nfe
