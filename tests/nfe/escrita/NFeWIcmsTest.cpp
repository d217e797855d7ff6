// The ICMS group of an item: which inner group each regime, situation code and
// layout gives, under which group ID, with which fields in which order; the
// options that force optional fields; and the percentage formats by layout.
#include <gtest/gtest.h>

#include <sstream>

#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"
#include "tests/nfe/support/NFeWItensDocumento.h"

namespace quorlen::nfe {
namespace {

using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using platform::Currency;

// Every money, rate and quantity of the ICMS set, so that every optional block
// of a form shows.
void PreencherICMSCheio(TICMS& icms) {
    // clang-format off
    Currency TICMS::*const valores[] = {
        &TICMS::pRedBC,       &TICMS::vBC,          &TICMS::pICMS,        &TICMS::vICMS,        &TICMS::pMVAST,
        &TICMS::pRedBCST,     &TICMS::vBCST,        &TICMS::pICMSST,      &TICMS::vICMSST,      &TICMS::pBCOp,
        &TICMS::vBCSTRet,     &TICMS::vICMSSTRet,   &TICMS::pCredSN,      &TICMS::vCredICMSSN,  &TICMS::vBCSTDest,
        &TICMS::vICMSSTDest,  &TICMS::vICMSDeson,   &TICMS::vICMSOp,      &TICMS::pDif,         &TICMS::vICMSDif,
        &TICMS::vBCFCP,       &TICMS::pFCP,         &TICMS::vFCP,         &TICMS::vBCFCPST,     &TICMS::pFCPST,
        &TICMS::vFCPST,       &TICMS::vBCFCPSTRet,  &TICMS::pFCPSTRet,    &TICMS::vFCPSTRet,    &TICMS::pST,
        &TICMS::pRedBCEfet,   &TICMS::vBCEfet,      &TICMS::pICMSEfet,    &TICMS::vICMSEfet,    &TICMS::vICMSSubstituto,
        &TICMS::vICMSSTDeson, &TICMS::pFCPDif,      &TICMS::vFCPDif,      &TICMS::vFCPEfet,     &TICMS::adRemICMS,
        &TICMS::vICMSMono,    &TICMS::qBCMono,      &TICMS::adRemICMSReten, &TICMS::vICMSMonoReten,
        &TICMS::qBCMonoReten, &TICMS::pRedAdRem,    &TICMS::vICMSMonoOp,  &TICMS::vICMSMonoDif, &TICMS::adRemICMSRet,
        &TICMS::vICMSMonoRet, &TICMS::qBCMonoRet,
    };
    // clang-format on
    for (Currency TICMS::*valor : valores) icms.*valor = Currency::FromDouble(1.5);
    // The loop above gives each listed amount 1.5, which is not zero and shows the number of
    // decimals: 1.50 or 1.5000. The fields from here on are not amounts and are set one by one.
    // CST and CSOSN are left to the caller, since they choose the group.
    icms.orig = common::TpcnOrigemMercadoria::oeNacional;
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    icms.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
    icms.motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiOutros;
    icms.indDeduzDeson = common::TIndicadorEx::tieSim;
    icms.motRedAdRem = TmotRedAdRem::motOutros;
    icms.UFST = "SP";
    // Among the groups in the table below, just ICMS51 writes this one.
    icms.cBenefRBC = "SP123456";
}

// Every ID an ICMS group can open, as text-layout records: the writer copies
// the record of each group it opens, which shows the group IDs in order.
std::vector<std::string> LayoutDosIDs() {
    // "N" is listed too because the forms with no inner group of their own open under it; without
    // its record those rows would give one ID instead of two.
    std::vector<std::string> linhas = {"<N>", "<N01>"};
    for (const char* id : {"N02", "N03", "N04", "N05",  "N06",  "N07",  "N08",  "N09",  "N10",  "N11",  "N12", "N13",
                           "N14", "N15", "N16", "N10A", "N10B", "N10C", "N10D", "N10E", "N10F", "N10G", "N10H"})
        linhas.push_back(std::string("<") + id + ">");
    // The IDs are in capitals here, while the table has forms such as "N10a"; the test raises the
    // expected ID to capitals before comparing.
    return linhas;
}

// What one writing of the group left behind, copied out of the writer so that the same writer can
// be used again while the result is still being checked.
struct TResultadoICMS {
    std::string xml;
    std::vector<std::string> ids;
    std::vector<std::string> alertas;
};

// Writes the ICMS group of the document's first item, after a generation has
// set the writer's layout state.
TResultadoICMS EscreverICMS(TNFeW& w) {
    // The document is read again on each call, so a test may change its ICMS data after building
    // the writer and call this once more. It must have at least one item.
    w.GerarXml();
    // The full generation has filled the outputs and perhaps the alerts. They are emptied so that
    // what is read below comes from the ICMS group alone.
    w.Gerador.ArquivoFormatoXML.clear();
    w.Gerador.ArquivoFormatoTXT.clear();
    w.Gerador.ListaDeAlertas.clear();
    // Set after the full generation, so the records are copied for this group and not for the
    // whole document.
    w.Gerador.LayoutArquivoTXT = LayoutDosIDs();
    TNFeWItens(w).EscreveICMS(0);
    // Emptied again because a second call with this writer starts with another full generation,
    // which should run as the first did, without a text layout.
    w.Gerador.LayoutArquivoTXT.clear();

    TResultadoICMS r{w.Gerador.ArquivoFormatoXML, {}, w.Gerador.ListaDeAlertas};
    std::string linha;
    std::istringstream txt(w.Gerador.ArquivoFormatoTXT);
    while (std::getline(txt, linha, '\n')) {
        linha = platform::Trim(linha);
        // Takes off the angle brackets: "<N02>" has five characters, so substr(1, 3) gives "N02".
        // Blank lines are skipped, as they would count as IDs.
        if (!linha.empty()) r.ids.push_back(linha.substr(1, linha.size() - 2));
    }
    return r;
}

// Cheios fills the group with PreencherICMSCheio; Zerados leaves a fresh TICMS, which shows the
// fields a form writes even with nothing in them.
enum class TValores { Cheios, Zerados };

// One form of the group: the input that chooses it, then the element, the ID and the fields
// expected. A field missing from campos or out of place fails the row, so adding one to the writer
// means updating each row that has it.
struct TCasoForma {
    // Decides which code counts. Simples Nacional and MEI go by CSOSN, the normal regime and
    // crtSimplesExcessoReceita by CST. Codes 02 and 53 are taken from the CST even for a Simples
    // Nacional issuer.
    TpcnCRT crt;
    TpcnCSTIcms cst;
    TpcnCSOSNIcms csosn;
    double versao;
    TValores valores;
    // The element name, which is not always that of the code: CST 41 and 50 are written in ICMS40,
    // and CSOSN 103, 300 and 400 in ICMSSN102.
    const char* grupo;
    const char* id;
    const char* campos;  // the element names inside the inner group, in order
};

// Lets GoogleTest name the failing row in words; without it the parameter would be printed as raw
// bytes. The enums are cast to int because scoped enums have no conversion of their own.
std::ostream& operator<<(std::ostream& os, const TCasoForma& c) {
    return os << c.grupo << " (CRT " << static_cast<int>(c.crt) << ", CST " << static_cast<int>(c.cst) << ", CSOSN "
              << static_cast<int>(c.csosn) << ", versao " << c.versao
              << (c.valores == TValores::Cheios ? ", cheio)" : ", zerado)");
}

// Short names that keep each row of the table close to one line.
constexpr auto N = TpcnCRT::crtRegimeNormal;
constexpr auto SN = TpcnCRT::crtSimplesNacional;
constexpr auto C = TValores::Cheios;
constexpr auto Z = TValores::Zerados;
// For rows in which the CST decides and the CSOSN stays empty.
constexpr auto sem = TpcnCSOSNIcms::csosnVazio;

// Rows with the same code differ in layout or in values, and the difference is the rule. CST 00
// with all values has pFCP and vFCP at 4.0 and not at 3.1. CST 60 at 4.0 has eleven fields after
// CST when full and none when zero, so all of them are optional there. cstRep60 is written as
// ICMSST at 4.0 but as ICMS60 at 3.1, under the same ID N10b.
const TCasoForma kCasos[] = {
    {N, TpcnCSTIcms::cst00, sem, 4.0, C, "ICMS00", "N02", "orig CST modBC vBC pICMS vICMS pFCP vFCP"},
    {N, TpcnCSTIcms::cst00, sem, 3.1, C, "ICMS00", "N02", "orig CST modBC vBC pICMS vICMS"},
    {TpcnCRT::crtSimplesExcessoReceita, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn102, 4.0, Z, "ICMS00", "N02",
     "orig CST modBC vBC pICMS vICMS"},
    {N, TpcnCSTIcms::cst10, sem, 4.0, C, "ICMS10", "N03",
     "orig CST modBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST "
     "vFCPST vICMSSTDeson motDesICMSST"},
    {N, TpcnCSTIcms::cst10, sem, 3.1, C, "ICMS10", "N03",
     "orig CST modBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {N, TpcnCSTIcms::cst20, sem, 4.0, C, "ICMS20", "N04",
     "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP vICMSDeson motDesICMS indDeduzDeson"},
    {N, TpcnCSTIcms::cst20, sem, 3.0, C, "ICMS20", "N04", "orig CST modBC pRedBC vBC pICMS vICMS"},
    {N, TpcnCSTIcms::cst30, sem, 4.0, C, "ICMS30", "N05",
     "orig CST modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST vICMSDeson motDesICMS "
     "indDeduzDeson"},
    {N, TpcnCSTIcms::cst40, sem, 4.0, C, "ICMS40", "N06", "orig CST vICMSDeson motDesICMS indDeduzDeson"},
    {N, TpcnCSTIcms::cst41, sem, 3.1, C, "ICMS40", "N06", "orig CST vICMSDeson motDesICMS"},
    {N, TpcnCSTIcms::cst50, sem, 2.0, C, "ICMS40", "N06", "orig CST vICMS motDesICMS"},
    {N, TpcnCSTIcms::cst41, sem, 3.1, Z, "ICMS40", "N06", "orig CST"},
    {N, TpcnCSTIcms::cst51, sem, 4.0, C, "ICMS51", "N07",
     "orig CST modBC pRedBC cBenefRBC vBC pICMS vICMSOp pDif vICMSDif vICMS vBCFCP pFCP vFCP pFCPDif vFCPDif "
     "vFCPEfet"},
    {N, TpcnCSTIcms::cst60, sem, 4.0, C, "ICMS60", "N08",
     "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {N, TpcnCSTIcms::cst60, sem, 3.1, C, "ICMS60", "N08", "orig CST vBCSTRet vICMSSTRet"},
    {N, TpcnCSTIcms::cst60, sem, 1.1, C, "ICMS60", "N08", "orig CST vBCST vICMSST"},
    {N, TpcnCSTIcms::cst60, sem, 4.0, Z, "ICMS60", "N08", "orig CST"},
    {N, TpcnCSTIcms::cst70, sem, 4.0, C, "ICMS70", "N09",
     "orig CST modBC pRedBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
     "pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
    {N, TpcnCSTIcms::cst70, sem, 3.0, C, "ICMS70", "N09",
     "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vICMSDeson motDesICMS"},
    {N, TpcnCSTIcms::cst80, sem, 4.0, C, "ICMS80", "N10", "orig CST"},
    {N, TpcnCSTIcms::cst81, sem, 4.0, C, "ICMS81", "N11", "orig CST"},
    {N, TpcnCSTIcms::cst90, sem, 4.0, C, "ICMS90", "N12",
     "orig CST modBC vBC pRedBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST "
     "pFCPST vFCPST vICMSDeson motDesICMS indDeduzDeson vICMSSTDeson motDesICMSST"},
    {N, TpcnCSTIcms::cst90, sem, 4.0, Z, "ICMS90", "N12", "orig CST"},
    {N, TpcnCSTIcms::cstPart10, sem, 4.0, C, "ICMSPart", "N10a",
     "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
     "pBCOp UFST"},
    {N, TpcnCSTIcms::cstPart90, sem, 4.0, C, "ICMSPart", "N10a",
     "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
     "pBCOp UFST"},
    {N, TpcnCSTIcms::cstPart90, sem, 4.0, Z, "ICMSPart", "N10a", "orig CST"},
    {N, TpcnCSTIcms::cstRep41, sem, 4.0, C, "ICMSST", "N10b",
     "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest "
     "pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    {N, TpcnCSTIcms::cstRep60, sem, 4.0, Z, "ICMSST", "N10b", "orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {N, TpcnCSTIcms::cstRep60, sem, 3.1, C, "ICMS60", "N10b",
     "orig CST vBCSTRet vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet vBCSTDest vICMSSTDest pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {N, TpcnCSTIcms::cst45, sem, 4.0, C, "ICMS", "N", "orig CST"},
    {N, TpcnCSTIcms::cstVazio, sem, 4.0, C, "ICMS", "N", "orig CST"},
    {SN, TpcnCSTIcms::cst02, TpcnCSOSNIcms::csosn102, 4.0, C, "ICMS02", "N13", "orig CST qBCMono adRemICMS vICMSMono"},
    {N, TpcnCSTIcms::cst15, sem, 4.0, C, "ICMS15", "N14",
     "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem motRedAdRem"},
    {N, TpcnCSTIcms::cst15, sem, 4.0, Z, "ICMS15", "N14",
     "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten"},
    {SN, TpcnCSTIcms::cst53, sem, 3.1, C, "ICMS53", "N15",
     "orig CST qBCMono adRemICMS vICMSMonoOp pDif vICMSMonoDif vICMSMono"},
    {N, TpcnCSTIcms::cst61, sem, 4.0, C, "ICMS61", "N16", "orig CST qBCMonoRet adRemICMSRet vICMSMonoRet"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn101, 4.0, C, "ICMSSN101", "N10c", "orig CSOSN pCredSN vCredICMSSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn102, 4.0, C, "ICMSSN102", "N10d", "orig CSOSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn103, 4.0, C, "ICMSSN102", "N10d", "orig CSOSN"},
    {TpcnCRT::crtMEI, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn300, 4.0, C, "ICMSSN102", "N10d", "orig CSOSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn400, 4.0, C, "ICMSSN102", "N10d", "orig CSOSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn201, 4.0, C, "ICMSSN201", "N10e",
     "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN vCredICMSSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn202, 3.1, C, "ICMSSN202", "N10f",
     "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn203, 4.0, C, "ICMSSN202", "N10f",
     "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn500, 4.0, C, "ICMSSN500", "N10g",
     "orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn500, 3.1, C, "ICMSSN500", "N10g", "orig CSOSN vBCSTRet vICMSSTRet"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn500, 4.0, Z, "ICMSSN500", "N10g", "orig CSOSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn900, 4.0, C, "ICMSSN900", "N10h",
     "orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST "
     "pCredSN vCredICMSSN"},
    {SN, TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn900, 4.0, Z, "ICMSSN900", "N10h", "orig CSOSN"},
    {TpcnCRT::crtMEI, TpcnCSTIcms::cst10, TpcnCSOSNIcms::csosnVazio, 4.0, C, "ICMSSN", "N", "orig CSOSN"},
};

class NFeWIcmsFormas : public testing::TestWithParam<TCasoForma> {};

// Writes one row and compares the result in three ways: the element names in order, the closing
// tags and the group IDs. The values are left to the format tests further down.
TEST_P(NFeWIcmsFormas, EachFormWritesItsInnerGroupUnderItsIdWithItsFieldsInOrder) {
    const TCasoForma& caso = GetParam();
    TNFe nfe;
    test::DocumentoComItem(nfe, caso.versao);
    nfe.Emit.CRT = caso.crt;
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    // Drops the ICMS values the base document brings; otherwise a Zerados row would still have
    // amounts in it and write optional fields.
    icms = TICMS();
    if (caso.valores == TValores::Cheios) PreencherICMSCheio(icms);
    // Set after the filling and after the reset above, which would wipe them.
    icms.CST = caso.cst;
    icms.CSOSN = caso.csosn;
    TNFeW w(nfe);

    const TResultadoICMS r = EscreverICMS(w);

    const std::vector<std::string> tags = test::Tags(r.xml);
    // Stops here when the group is missing, since the two lines after it read the first two names.
    ASSERT_GE(tags.size(), 2U) << r.xml;
    EXPECT_EQ(tags[0], "ICMS");
    EXPECT_EQ(tags[1], caso.grupo);
    std::string campos;
    // Starts after ICMS and the inner group. The space goes before each name but the first, giving
    // "orig CST modBC" with none at either end, as in the table.
    for (size_t i = 2; i < tags.size(); ++i) campos += (i > 2 ? " " : "") + tags[i];
    EXPECT_EQ(campos, caso.campos);
    // The inner group must close right before ICMS does, so a field written after it, directly
    // under ICMS, is caught.
    EXPECT_TRUE(r.xml.ends_with("</" + std::string(caso.grupo) + "></ICMS>")) << r.xml;
    // One ID for ICMS and one for the inner group: a further group opened on the way would make it
    // three.
    ASSERT_EQ(r.ids.size(), 2U) << r.xml;
    EXPECT_EQ(r.ids[0], "N01");
    // The record copied comes from LayoutDosIDs, in capitals: the "N10a" of the table is compared
    // as "N10A".
    EXPECT_EQ(r.ids[1], platform::UpperCaseAscii(caso.id));
}

// Gives the suite its parameters; a row added to the table becomes a test of its own without
// further code.
INSTANTIATE_TEST_SUITE_P(Tabela, NFeWIcmsFormas, testing::ValuesIn(kCasos));

// The forcing options: 938 makes the retained-substitution fields required,
// 906 the effective-taxation block, each by environment and 906 only for a
// final consumer.
struct TCasoForcado {
    TpcnCSTIcms cst;
    TpcnCSOSNIcms csosn;  // a Simples Nacional issuer when not csosnVazio
    // Both options take the same four settings: never, always, and in just one of the two
    // environments.
    TForcarGeracaoTag op938;
    TForcarGeracaoTag op906;
    common::TpcnTipoAmbiente tpAmb;
    TpcnConsumidorFinal indFinal;
    // Begins with the inner group, unlike the list in TCasoForma, because this table has no
    // separate column for it.
    const char* campos;
};

// Prints the inputs of the row; the expected fields appear in the failure message of the
// comparison itself.
std::ostream& operator<<(std::ostream& os, const TCasoForcado& c) {
    return os << "CST " << static_cast<int>(c.cst) << ", CSOSN " << static_cast<int>(c.csosn) << ", 938 "
              << static_cast<int>(c.op938) << ", 906 " << static_cast<int>(c.op906) << ", tpAmb "
              << static_cast<int>(c.tpAmb) << ", indFinal " << static_cast<int>(c.indFinal);
}

using F = TForcarGeracaoTag;
constexpr auto prod = common::TpcnTipoAmbiente::taProducao;
constexpr auto homo = common::TpcnTipoAmbiente::taHomologacao;
constexpr auto consumidor = TpcnConsumidorFinal::cfConsumidorFinal;
constexpr auto naoFinal = TpcnConsumidorFinal::cfNao;

// The amounts are zero in each row, so an optional field can appear only because an option forces
// it. With fgtSomenteProducao the four retained fields are there in prod and gone in homo. With
// 906 at fgtSempre the block still needs consumidor. For cstRep41 the base and the tax are written
// without any option, and 938 adds pST and vICMSSubstituto between them.
const TCasoForcado kForcados[] = {
    {TpcnCSTIcms::cst60, sem, F::fgtNunca, F::fgtNunca, prod, consumidor, "ICMS60 orig CST"},
    {TpcnCSTIcms::cst60, sem, F::fgtSempre, F::fgtNunca, homo, naoFinal,
     "ICMS60 orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet"},
    {TpcnCSTIcms::cst60, sem, F::fgtSomenteProducao, F::fgtNunca, prod, naoFinal,
     "ICMS60 orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet"},
    {TpcnCSTIcms::cst60, sem, F::fgtSomenteProducao, F::fgtNunca, homo, naoFinal, "ICMS60 orig CST"},
    {TpcnCSTIcms::cst60, sem, F::fgtSomenteHomologacao, F::fgtNunca, homo, naoFinal,
     "ICMS60 orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet"},
    {TpcnCSTIcms::cst60, sem, F::fgtNunca, F::fgtSempre, prod, consumidor,
     "ICMS60 orig CST pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
    {TpcnCSTIcms::cst60, sem, F::fgtNunca, F::fgtSempre, prod, naoFinal, "ICMS60 orig CST"},
    {TpcnCSTIcms::cst60, sem, F::fgtNunca, F::fgtSomenteHomologacao, prod, consumidor, "ICMS60 orig CST"},
    {TpcnCSTIcms::cstRep41, sem, F::fgtNunca, F::fgtNunca, prod, naoFinal,
     "ICMSST orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {TpcnCSTIcms::cstRep41, sem, F::fgtSempre, F::fgtSempre, prod, consumidor,
     "ICMSST orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet vBCSTDest vICMSSTDest pRedBCEfet vBCEfet pICMSEfet "
     "vICMSEfet"},
    {TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn500, F::fgtNunca, F::fgtNunca, prod, consumidor, "ICMSSN500 orig CSOSN"},
    {TpcnCSTIcms::cst00, TpcnCSOSNIcms::csosn500, F::fgtSempre, F::fgtSempre, prod, consumidor,
     "ICMSSN500 orig CSOSN vBCSTRet pST vICMSSubstituto vICMSSTRet pRedBCEfet vBCEfet pICMSEfet vICMSEfet"},
};

class NFeWIcmsTagsForcadas : public testing::TestWithParam<TCasoForcado> {};

// Checks the fields as names in order, and that writing a forced field with a zero value raises no
// alert.
TEST_P(NFeWIcmsTagsForcadas, TheForcingOptionsWriteTheirFieldsWithZeroValuesByEnvironmentAndConsumer) {
    const TCasoForcado& caso = GetParam();
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    nfe.Ide.tpAmb = caso.tpAmb;
    nfe.Ide.indFinal = caso.indFinal;
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    // Starts from zero: an amount left over from the base document would write its field whatever
    // the option says.
    icms = TICMS();
    icms.CST = caso.cst;
    icms.CSOSN = caso.csosn;
    // The CSOSN rows need an issuer that goes by CSOSN. For the others the regime of the base
    // document stays, and the CST decides.
    if (caso.csosn != TpcnCSOSNIcms::csosnVazio) nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
    TNFeW w(nfe);
    // Set on the writer before EscreverICMS, which runs the full generation first and then the
    // group, both with these options.
    w.Opcoes.ForcarGerarTagRejeicao938 = caso.op938;
    w.Opcoes.ForcarGerarTagRejeicao906 = caso.op906;

    const TResultadoICMS r = EscreverICMS(w);

    // Cuts the five characters of "ICMS " from the front: "ICMS ICMS60 orig CST" is compared as
    // "ICMS60 orig CST".
    EXPECT_EQ(test::TagsTexto(r.xml).substr(5), caso.campos);
    EXPECT_TRUE(r.alertas.empty());
}

INSTANTIATE_TEST_SUITE_P(Tabela, NFeWIcmsTagsForcadas, testing::ValuesIn(kForcados));

// The amount is 1.5 throughout, so just the number of decimals can differ. The rate changes from
// 1.50 to 1.5000 between 2.0 and 3.1, while the margin of ICMS 90 is the same in the three rows.
TEST(NFeWIcmsFormatos, RatesHaveFourDecimalsFromLayout310AndTwoBefore) {
    for (const auto& [versao, pICMS, pMVAST90] : {std::tuple{2.0, "<pICMS>1.50</pICMS>", "<pMVAST>1.50</pMVAST>"},
                                                  std::tuple{3.1, "<pICMS>1.5000</pICMS>", "<pMVAST>1.50</pMVAST>"},
                                                  std::tuple{4.0, "<pICMS>1.5000</pICMS>", "<pMVAST>1.50</pMVAST>"}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, versao);
        TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
        // No reset is needed first: each amount checked below is overwritten with 1.5.
        PreencherICMSCheio(icms);
        icms.CST = TpcnCSTIcms::cst10;
        TNFeW w(nfe);
        const std::string icms10 = EscreverICMS(w).xml;
        EXPECT_NE(icms10.find(pICMS), std::string::npos) << versao << icms10;

        // Changed after the writer was built, and seen by it on the next call, because the writer
        // works on this document and not on a copy.
        icms.CST = TpcnCSTIcms::cst90;
        const std::string icms90 = EscreverICMS(w).xml;
        // ICMS 90 keeps its margin with two decimals at every layout.
        EXPECT_NE(icms90.find(pMVAST90), std::string::npos) << versao << icms90;
    }
}

// Within the same group the reduction has two decimals and the rate four, so the format goes with
// the field and the form, not with the layout alone.
TEST(NFeWIcmsFormatos, TheSharedFormOf10WritesItsReductionWithTwoDecimals) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    PreencherICMSCheio(icms);
    icms.CST = TpcnCSTIcms::cstPart10;
    TNFeW w(nfe);
    EXPECT_NE(EscreverICMS(w).xml.find("<pRedBC>1.50</pRedBC><pICMS>1.5000</pICMS>"), std::string::npos);
}

TEST(NFeWIcmsCasos, ASharedFormWithAStateButNoRateWritesAZeroRate) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    icms = TICMS();
    icms.CST = TpcnCSTIcms::cstPart90;
    // The state alone brings in the pair pBCOp and UFST; in the zeroed cstPart90 row of the table,
    // with no state, neither is written.
    icms.UFST = "SP";
    TNFeW w(nfe);
    EXPECT_NE(EscreverICMS(w).xml.find("<pBCOp>0.0000</pBCOp><UFST>SP</UFST>"), std::string::npos);

    // The partilha block belongs to ICMSPart only.
    icms.CST = TpcnCSTIcms::cst10;
    // The state is still "SP" from above, so its absence here is due to the group and not to
    // missing data.
    EXPECT_EQ(EscreverICMS(w).xml.find("UFST"), std::string::npos);
}

// With just the FCP amount set, ICMS10 writes the base and the rate as zeros in front of it, and
// ICMS90 writes the amount alone.
TEST(NFeWIcmsCasos, TheFCPBaseAndRateAreOptionalOnlyInICMS90) {
    for (const auto& [cst, esperado] :
         {std::pair{TpcnCSTIcms::cst10, "<vBCFCP>0.00</vBCFCP><pFCP>0.0000</pFCP><vFCP>2.00</vFCP>"},
          std::pair{TpcnCSTIcms::cst90, "<vFCP>2.00</vFCP>"}}) {
        TNFe nfe;
        test::DocumentoComItem(nfe, 4.0);
        TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
        // The ICMS data are not reset here: the 4.50 expected as vICMS below comes from the base
        // document.
        icms.CST = cst;
        icms.vFCP = Currency(2);
        TNFeW w(nfe);
        const std::string xml = EscreverICMS(w).xml;
        // Joined to the end of vICMS so that, for ICMS90, a zero base or rate written before vFCP
        // would break the match.
        EXPECT_NE(xml.find(std::string("<vICMS>4.50</vICMS>") + esperado), std::string::npos) << xml;
    }
}

TEST(NFeWIcmsCasos, ANegativeAdRemReductionCountsAsGiven) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    icms = TICMS();
    icms.CST = TpcnCSTIcms::cst15;
    // Below zero on purpose: a check for a value greater than zero would drop the field, one for a
    // value other than zero keeps it. The reason is not set and follows with its default, 1.
    icms.pRedAdRem = Currency::FromDouble(-1);
    TNFeW w(nfe);
    const std::string xml = EscreverICMS(w).xml;
    EXPECT_NE(xml.find("<pRedAdRem>-1.00</pRedAdRem><motRedAdRem>1</motRedAdRem>"), std::string::npos) << xml;
}

TEST(NFeWIcmsCasos, ICMS51WithoutABaseModalityLeavesOutModBC) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    icms = TICMS();
    icms.CST = TpcnCSTIcms::cst51;
    // The value that means no modality. The element is left out altogether, not written empty.
    icms.modBC = TpcnDeterminacaoBaseIcms::dbiNenhum;
    TNFeW w(nfe);
    // The remaining fields up to vICMS are written although they are all zero, so in ICMS51 they
    // do not depend on their values; cBenefRBC and the FCP fields do.
    EXPECT_EQ(test::TagsTexto(EscreverICMS(w).xml),
              "ICMS ICMS51 orig CST pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS");
}

// One document without an origin, written under two codes: 102 leaves the element out without a
// word, 101 writes it empty and reports it.
TEST(NFeWIcmsCasos, AnEmptyOriginIsLeftOutOnlyWhereTheGroupDoesNotRequireIt) {
    TNFe nfe;
    test::DocumentoComItem(nfe, 4.0);
    nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
    TICMS& icms = nfe.Det.Items(0).Imposto.ICMS;
    icms = TICMS();
    icms.orig = common::TpcnOrigemMercadoria::oeVazio;
    icms.CSOSN = TpcnCSOSNIcms::csosn102;
    TNFeW w(nfe);
    TResultadoICMS r = EscreverICMS(w);
    EXPECT_EQ(test::TagsTexto(r.xml), "ICMS ICMSSN102 CSOSN");
    EXPECT_TRUE(r.alertas.empty());

    // Just the code changes between the two writings; the alerts are emptied inside EscreverICMS,
    // so the count below is that of the second.
    icms.CSOSN = TpcnCSOSNIcms::csosn101;
    r = EscreverICMS(w);
    EXPECT_NE(r.xml.find("<orig/>"), std::string::npos);
    // Exactly one alert, and an ASSERT because the next lines read the first entry.
    ASSERT_EQ(r.alertas.size(), 1U);
    EXPECT_NE(r.alertas[0].find("ID:N11/orig"), std::string::npos);
    EXPECT_NE(r.alertas[0].find("Nenhum valor informado"), std::string::npos);
}

}  // namespace
}  // namespace quorlen::nfe
