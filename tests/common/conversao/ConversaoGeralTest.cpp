/*
 * Checks the conversions between enum members and their text codes for a group of small tables,
 * and the lookup of a schema member by its name. The code tables go through two shared helpers:
 * one takes the pairs with the writer and the reader, the other takes a text outside the table and
 * the member expected for it. Two conversions have tests of their own because a plain table of
 * pairs can't describe them: one member that is read from two codes, and a lookup that throws on
 * an unknown name instead of reporting through a flag.
 */
#include <gtest/gtest.h>

#include "fiscal/common/conversao/Conversao.h"
#include "platform/Exception.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::common {
namespace {

using test::ConferirDesconhecido;
using test::ConferirIdaEVolta;

// The codes of these tables are the CF-e's, the CT-e's and the distribution
// service's, which the NF-e schema package does not list.
TEST(ConversaoGeral, TheTablesOfOtherDocumentsRoundTrip) {
    // The last argument equals the number of pairs listed, here 2, so a row added to or removed
    // from a table has to change that number too.
    ConferirIdaEVolta("IndRatISSQN", {{TpcnindRatISSQN::irSim, "S"}, {TpcnindRatISSQN::irNao, "N"}},
                      IndRatISSQNParaTexto, TextoParaIndRatISSQN, 2);
    ConferirDesconhecido("IndRatISSQN", TextoParaIndRatISSQN, "X", TpcnindRatISSQN::irSim);

    ConferirIdaEVolta("IndRegra", {{TpcnindRegra::irArredondamento, "A"}, {TpcnindRegra::irTruncamento, "T"}},
                      IndRegraParaTexto, TextoParaIndRegra, 2);
    // The empty text counts as unknown for this table, unlike IndicadorEx below, where it is the
    // code of a member.
    ConferirDesconhecido("IndRegra", TextoParaIndRegra, "", TpcnindRegra::irArredondamento);

    using MP = TpcnCodigoMP;
    ConferirIdaEVolta("CodigoMP",
                      {{MP::mpDinheiro, "01"}, {MP::mpCheque, "02"}, {MP::mpCartaodeCredito, "03"},
                       {MP::mpCartaodeDebito, "04"}, {MP::mpCreditoLoja, "05"}, {MP::mpValeAlimentacao, "10"},
                       {MP::mpValeRefeicao, "11"}, {MP::mpValePresente, "12"}, {MP::mpValeCombustivel, "13"},
                       {MP::mpBoletoBancario, "15"}, {MP::mpDepositoBancario, "16"},
                       {MP::mpPagamentoInstantaneo, "17"}, {MP::mpTransfBancario, "18"},
                       {MP::mpProgramaFidelidade, "19"}, {MP::mpSemPagamento, "90"}, {MP::mpOutros, "99"}},
                      CodigoMPParaTexto, TextoParaCodigoMP, 16);
    // "14" falls in the gap between "13" and "15", so a reader that worked by numeric range
    // instead of by listed codes would be caught here.
    ConferirDesconhecido("CodigoMP", TextoParaCodigoMP, "14", MP::mpDinheiro);

    using SD = TSituacaoDFe;
    // A null takes the place of the writer, so this table is only read. A null pointer gives the
    // compiler no enum to deduce, which is why the type is spelled out as a template argument.
    ConferirIdaEVolta<SD>("SituacaoDFe",
                          {{SD::snAutorizado, "1"}, {SD::snDenegado, "2"}, {SD::snCancelado, "3"},
                           {SD::snEncerrado, "4"}},
                          nullptr, TextoParaSituacaoDFe, 4);
    ConferirDesconhecido("SituacaoDFe", TextoParaSituacaoDFe, "5", SD::snAutorizado);

    using MC = TpcteModal;
    ConferirIdaEVolta<MC>("ModalCTe",
                          {{MC::mdRodoviario, "01"}, {MC::mdAereo, "02"}, {MC::mdAquaviario, "03"},
                           {MC::mdFerroviario, "04"}, {MC::mdDutoviario, "05"}, {MC::mdMultimodal, "06"}},
                          nullptr, TextoParaModalCTe, 6);
    // The codes have two digits, so "1" is unknown even though "01" is the code of mdRodoviario.
    ConferirDesconhecido("ModalCTe", TextoParaModalCTe, "1", MC::mdRodoviario);

    using IX = TIndicadorEx;
    ConferirIdaEVolta("IndicadorEx", {{IX::tieNenhum, ""}, {IX::tieSim, "1"}, {IX::tieNao, "0"}},
                      IndicadorExParaTexto, TextoParaIndicadorEx, 3);
    // The unknown sample must be a non-empty text, because "" is the code of tieNenhum, the same
    // member that is expected for unknown text.
    ConferirDesconhecido("IndicadorEx", TextoParaIndicadorEx, "2", IX::tieNenhum);
}

// Reading is many-to-one here: "0" and "3" both give RTRegimeNormal, and writing that member gives
// "3". A text "0" that is read and written again therefore comes back as "3".
TEST(ConversaoGeral, RegTribReadsTwoCodesAndWritesTheLast) {
    bool ok = false;
    EXPECT_EQ(TextoParaRegTrib(ok, "0"), TpcnRegTrib::RTRegimeNormal);
    EXPECT_TRUE(ok);
    // The flag is cleared again so that the success of the first read can't satisfy the check on
    // the second.
    ok = false;
    EXPECT_EQ(TextoParaRegTrib(ok, "3"), TpcnRegTrib::RTRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(RegTribParaTexto(TpcnRegTrib::RTRegimeNormal), "3");
    // RTSimplesNacional has a single code and fits the shared helper. RTRegimeNormal is left to
    // the direct checks above.
    test::ConferirIdaEVolta("RegTrib", {{TpcnRegTrib::RTSimplesNacional, "1"}}, RegTribParaTexto, TextoParaRegTrib,
                            1);
    ConferirDesconhecido("RegTrib", TextoParaRegTrib, "2", TpcnRegTrib::RTRegimeNormal);
}

// The lookup drops the part from the underscore on and puts "sch" in front unless it is already
// there: "resNFe_v1.01.xsd" becomes "resNFe", then "schresNFe". Names without a version suffix,
// such as "resCTe", take the same path.
TEST(ConversaoGeral, SchemaDFeByMemberName) {
    using SD = TSchemaDFe;
    const struct {
        const char* texto;
        SD schema;
    } casos[] = {
        {"resNFe_v1.01.xsd", SD::schresNFe},
        {"resEvento_v1.01.xsd", SD::schresEvento},
        {"procNFe_v4.00.xsd", SD::schprocNFe},
        {"procEventoNFe_v1.00.xsd", SD::schprocEventoNFe},
        {"resCTe", SD::schresCTe},
        {"procCTe", SD::schprocCTe},
        {"procCTeOS", SD::schprocCTeOS},
        {"procEventoCTe", SD::schprocEventoCTe},
        {"resMDFe", SD::schresMDFe},
        {"procMDFe", SD::schprocMDFe},
        {"procEventoMDFe", SD::schprocEventoMDFe},
        {"resBPe", SD::schresBPe},
        {"procBPe", SD::schprocBPe},
        {"procEventoBPe", SD::schprocEventoBPe},
        {"procGTVe_v1.00.xsd", SD::schprocGTVe},
        {"schresNFe", SD::schresNFe},          // already prefixed
        {"PROCNFE_v4.00.xsd", SD::schprocNFe},  // member names ignore letter case
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(TextoParaSchemaDFe(caso.texto), caso.schema);
    }
}

// The message quotes the name as it was looked up, not as it was passed in. "resXYZ_v1.00.xsd" is
// reported as "schresXYZ", and an empty text as the bare prefix "sch".
TEST(ConversaoGeral, SchemaDFeUnknownNameRaisesWithPrefixedName) {
    const struct {
        const char* texto;
        const char* mensagem;
    } casos[] = {
        {"resXYZ_v1.00.xsd", "\"schresXYZ\" não é um valor TSchemaDFe válido."},
        // "SCH" is not the prefix: letter case counts there.
        {"SCHresNFe", "\"schSCHresNFe\" não é um valor TSchemaDFe válido."},
        {"", "\"sch\" não é um valor TSchemaDFe válido."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        try {
            TextoParaSchemaDFe(caso.texto);
            // Reached when the call returns normally, which would otherwise let the case pass
            // unnoticed. The failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const platform::EDAZoException& e) {
            EXPECT_STREQ(e.what(), caso.mensagem);
        }
    }
}

}  // namespace
}  // namespace quorlen::common
