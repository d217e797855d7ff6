/*
 * Pins down the ICMS code tables: how each CST is written and read, and which group name and field
 * suffix a CSOSN or a CST leads to. The tests walk tables of expected results and compare them
 * with the conversion functions. Writing and reading a CST are listed in separate columns because
 * several members share one written code, so a round trip would not bring the same member back.
 * Texts outside the table go through the shared helper for unknown codes.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "fiscal/common/conversao/Conversao.h"
#include "tests/common/conversao/ConversaoCasos.h"

namespace quorlen::common {
namespace {

using CST = TpcnCSTIcms;
using SN = TpcnCSOSNIcms;
using test::ConferirDesconhecido;

// "90" is written for cst90, cstICMSOutraUF and cstPart90, and a reader given "90" returns cst90.
// The other two are read from "91" and "90part". In the same way "10", "41" and "60" are each
// written for two members, and the "part" and "rep" endings tell them apart on reading.
TEST(ConversaoIcms, CSTIcmsWritesAndReadsItsOwnColumns) {
    const struct {
        CST valor;
        const char* escrito;
        const char* lido;  // nullptr: no code reads into the member
    } casos[] = {
        {CST::cstVazio, "", ""},          {CST::cst00, "00", "00"},        {CST::cst10, "10", "10"},
        {CST::cst20, "20", "20"},         {CST::cst30, "30", "30"},        {CST::cst40, "40", "40"},
        {CST::cst41, "41", "41"},         {CST::cst45, "45", "45"},        {CST::cst50, "50", "50"},
        {CST::cst51, "51", "51"},         {CST::cst60, "60", "60"},        {CST::cst70, "70", "70"},
        {CST::cst80, "80", "80"},         {CST::cst81, "81", "81"},        {CST::cst90, "90", "90"},
        {CST::cstICMSOutraUF, "90", "91"}, {CST::cstICMSSN, "SN", "SN"},   {CST::cstPart10, "10", "10part"},
        {CST::cstPart90, "90", "90part"}, {CST::cstRep41, "41", "41rep"},  {CST::cstRep60, "60", "60rep"},
        {CST::cst02, "02", "02"},         {CST::cst15, "15", "15"},        {CST::cst53, "53", "53"},
        {CST::cst61, "61", "61"},         {CST::cst01, "", nullptr},       {CST::cst12, "", nullptr},
        {CST::cst13, "", nullptr},        {CST::cst14, "", nullptr},       {CST::cst21, "", nullptr},
        {CST::cst72, "", nullptr},        {CST::cst73, "", nullptr},       {CST::cst74, "", nullptr},
    };
    // Fixes the table at 33 rows at compile time, so a row lost in an edit stops the build instead
    // of silently shrinking the test.
    static_assert(std::size(casos) == 33);
    for (const auto& caso : casos) {
        // The trace shows the member's number, since the written text is shared by several rows
        // and would not identify the failing one.
        SCOPED_TRACE(static_cast<int>(caso.valor));
        EXPECT_EQ(CSTIcmsParaTexto(caso.valor), caso.escrito);
        // These members are written as an empty text, and an empty text reads back as cstVazio, so
        // there is nothing to read for them.
        if (!caso.lido) continue;
        bool ok = false;
        EXPECT_EQ(TextoParaCSTIcms(ok, caso.lido), caso.valor);
        EXPECT_TRUE(ok);
    }
}

// Letter case is ignored for the codes that contain letters: "10PART" reads like "10part" and "sn"
// like "SN".
TEST(ConversaoIcms, TheCSTIcmsReaderKnowsItsSpecialCodesAndNoOthers) {
    bool ok = false;
    EXPECT_EQ(TextoParaCSTIcms(ok, "10PART"), CST::cstPart10);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextoParaCSTIcms(ok, "sn"), CST::cstICMSSN);
    EXPECT_TRUE(ok);
    // The members without a row have no code of their own either.
    for (const char* texto : {"01", "12", "72", "90 ", "part"}) {
        // Unknown text gives cstVazio. "90 " shows that a trailing space is not trimmed away, and
        // "part" that the ending means nothing without its number.
        ConferirDesconhecido("CSTIcms", TextoParaCSTIcms, texto, CST::cstVazio);
    }
}

// Several codes share one group, and the suffix goes with the group: 102, 103, 300 and 400 all
// give "102" and "10d", while 202 and 203 give "202" and "10f". The empty member gives two empty
// texts.
TEST(ConversaoIcms, EachCSOSNGivesItsICMSSNGroupAndFieldSuffix) {
    const struct {
        SN valor;
        const char* grupo;
        const char* idCampo;
    } casos[] = {
        {SN::csosnVazio, "", ""},        {SN::csosn101, "101", "10c"}, {SN::csosn102, "102", "10d"},
        {SN::csosn103, "102", "10d"},    {SN::csosn201, "201", "10e"}, {SN::csosn202, "202", "10f"},
        {SN::csosn203, "202", "10f"},    {SN::csosn300, "102", "10d"}, {SN::csosn400, "102", "10d"},
        {SN::csosn500, "500", "10g"},    {SN::csosn900, "900", "10h"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.valor));
        EXPECT_EQ(CSOSNParaGrupoICMSSN(caso.valor), caso.grupo);
        EXPECT_EQ(CSOSNParaIdCampoICMSSN(caso.valor), caso.idCampo);
    }
}

// The suffix is a position of its own and not the CST code: cst00 gives "02", while cst02 gives
// "13". Codes 40, 41 and 50 share "06", the two Part members share "10a" and the two Rep members
// "10b". An empty text means no suffix, as for cst45 and cst72.
TEST(ConversaoIcms, EachCSTIcmsGivesItsFieldSuffixOrNone) {
    const struct {
        CST valor;
        const char* idCampo;
    } casos[] = {
        {CST::cst00, "02"},     {CST::cst10, "03"},     {CST::cst20, "04"},        {CST::cst30, "05"},
        {CST::cst40, "06"},     {CST::cst41, "06"},     {CST::cst50, "06"},        {CST::cst51, "07"},
        {CST::cst60, "08"},     {CST::cst70, "09"},     {CST::cst80, "10"},        {CST::cst81, "11"},
        {CST::cst90, "12"},     {CST::cstPart10, "10a"}, {CST::cstPart90, "10a"},  {CST::cstRep41, "10b"},
        {CST::cstRep60, "10b"}, {CST::cst02, "13"},     {CST::cst15, "14"},        {CST::cst53, "15"},
        {CST::cst61, "16"},     {CST::cst45, ""},       {CST::cstVazio, ""},       {CST::cstICMSOutraUF, ""},
        {CST::cstICMSSN, ""},   {CST::cst72, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.valor));
        EXPECT_EQ(CSTIcmsParaIdCampo(caso.valor), caso.idCampo);
    }
}

}  // namespace
}  // namespace quorlen::common
