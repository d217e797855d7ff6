/*
 * Checks how a coupon is read from INI text and written back to it. The reading cases run from a
 * table, each over a document that already holds data, so they show what is replaced, what is
 * appended and what survives. The export is compared with a golden text, repeated to show it has
 * no side effects, and read back into an empty document. The last tests separate two kinds of
 * failure: a text or file that cannot be opened throws and leaves the document alone, while an
 * error during reading returns false and clears it.
 */
#include "fiscal/cfe_sat/ini/CFeIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

using common::TpcnCodigoMP;
using platform::Currency;
using platform::EncodeDate;
using platform::EncodeTime;

// Builds expected amounts from text with a decimal point, so no binary fraction enters the
// comparison. A text that does not parse fails the running test but does not stop it.
Currency Moeda(const char* texto) {
    Currency valor;
    EXPECT_TRUE(Currency::TryParse(texto, valor)) << texto;
    return valor;
}

// The groups of two documents that differ (the stored text and file name
// aside).
std::vector<std::string> GruposDiferentes(const sat::TCFe& a, const sat::TCFe& b) {
    // Returning names instead of a bool lets a failed comparison print which groups differ; an
    // empty list means that all the compared ones are equal.
    std::vector<std::string> grupos;
    const auto comparar = [&](bool iguais, const char* nome) {
        if (!iguais) grupos.push_back(nome);
    };
    comparar(a.infCFe == b.infCFe, "infCFe");
    comparar(a.ide == b.ide, "ide");
    comparar(a.Emit == b.Emit, "Emit");
    comparar(a.Dest == b.Dest, "Dest");
    comparar(a.Entrega == b.Entrega, "Entrega");
    comparar(a.Det == b.Det, "Det");
    comparar(a.Total == b.Total, "Total");
    comparar(a.Pagto == b.Pagto, "Pagto");
    comparar(a.InfAdic == b.InfAdic, "InfAdic");
    comparar(a.obsFisco == b.obsFisco, "obsFisco");
    // The signature is compared by these four members only.
    comparar(a.signature.URI == b.signature.URI && a.signature.DigestValue == b.signature.DigestValue &&
                 a.signature.SignatureValue == b.signature.SignatureValue &&
                 a.signature.X509Certificate == b.signature.X509Certificate,
             "signature");
    return grupos;
}

// The assertion needs a void function and leaves only this helper when it fails, so the calling
// test carries on with whatever the document holds.
void Carregar(sat::TCFe& cfe, const std::string& fixture) {
    ASSERT_TRUE(cfe.LoadFromFile(FixturePath("cfe/" + fixture)));
}

// A document carrying a moment, an issuer and a customer of its own.
void PreencherAnterior(sat::TCFe& cfe) {
    // The reading cases rely on these values: state 43 and the moment 2020-01-01 10:20:30 are what
    // they expect to find when the text gives nothing usable.
    cfe.ide.cUF = 43;
    cfe.ide.SetdEmi(EncodeDate(2020, 1, 1));
    cfe.ide.SethEmi(EncodeTime(10, 20, 30));
    cfe.Emit.xNome = "Loja";
    cfe.Dest.xNome = "Cliente";
    cfe.Entrega.xLgr = "Rua A";
    cfe.Entrega.UF = "RS";
    // This item takes index 0, so the first one read from a text is Det[1] and the counts in the
    // cases are one higher than the number of sections read. The payment below shifts Pagto in the
    // same way.
    cfe.Det.New().Prod.cProd = "X";
    cfe.Pagto.New();
    cfe.Total.vCFe = Moeda("9");
}

// One reading case: the text is loaded over the document of PreencherAnterior and verificar then
// looks at the result. The name in caso labels the failures.
struct CasoLeitura {
    const char* caso;
    const char* ini;
    std::function<void(const sat::TCFe&)> verificar;
};

const CasoLeitura kCasosLeitura[] = {
    {"items run until the first missing Produto section",
     "[Produto001]\nCodigo=A\n[Produto002]\nCodigo=B\n[Produto003]\ncProd=C\n[Produto005]\ncProd=E\n",
     [](const sat::TCFe& c) {
         // One earlier item plus three read. Produto004 is missing, so Produto005 is never
         // reached.
         ASSERT_EQ(c.Det.Count(), 4);
         for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.Det[i].nItem, i);
         EXPECT_EQ(c.Det[3].Prod.cProd, "C");
     }},
    {"cProd FIM ends the items", "[Produto001]\ncProd=A\n[Produto002]\ncProd=FIM\n[Produto003]\ncProd=C\n",
     [](const sat::TCFe& c) { EXPECT_EQ(c.Det.Count(), 2); }},
    {"Codigo wins the end test and cProd the field", "[Produto001]\nCodigo=7\ncProd=FIM\n[Produto002]\nCodigo=8\n",
     [](const sat::TCFe& c) {
         // The end test looks at Codigo, which is 7, so the FIM in cProd does not stop the reading
         // and is stored as an ordinary code. The second item has no cProd and falls back to
         // Codigo.
         ASSERT_EQ(c.Det.Count(), 3);
         EXPECT_EQ(c.Det[1].Prod.cProd, "FIM");
         EXPECT_EQ(c.Det[2].Prod.cProd, "8");
     }},
    {"the end mark compares exactly", "[Produto001]\ncProd=fim\n",
     [](const sat::TCFe& c) {
         // Lower case fim is not the end mark, so the item is read and kept.
         ASSERT_EQ(c.Det.Count(), 2);
         EXPECT_EQ(c.Det[1].Prod.cProd, "fim");
     }},
    {"dhEmi with a date alone is that date at midnight", "[Identificacao]\ndhEmi=05/03/2024\nhEmi=11:00:00\n",
     [](const sat::TCFe& c) {
         // The date in dhEmi settles both halves: hEmi=11:00:00 is not consulted and the time
         // becomes 0.
         EXPECT_EQ(c.ide.dEmi(), EncodeDate(2024, 3, 5));
         EXPECT_EQ(c.ide.hEmi(), 0);
     }},
    {"dhEmi with a date and a time sets both", "[Identificacao]\ndhEmi=05/03/2024 14:30:05\n",
     [](const sat::TCFe& c) {
         EXPECT_EQ(c.ide.dEmi(), EncodeDate(2024, 3, 5));
         EXPECT_EQ(c.ide.hEmi(), EncodeTime(14, 30, 5));
     }},
    {"a dhEmi that is no date keeps the moment", "[Identificacao]\ndhEmi=ontem\ndEmi=01/02/2024\n",
     [](const sat::TCFe& c) {
         // A dhEmi that is present but unreadable still shuts out dEmi, so 1 February 2024 is not
         // taken.
         EXPECT_EQ(c.ide.dEmi(), EncodeDate(2020, 1, 1));
         EXPECT_EQ(c.ide.hEmi(), EncodeTime(10, 20, 30));
     }},
    {"dEmi and hEmi set the two halves", "[Identificacao]\ndEmi=05/03/2024\nhEmi=10:20:31\n",
     [](const sat::TCFe& c) {
         EXPECT_EQ(c.ide.dEmi(), EncodeDate(2024, 3, 5));
         EXPECT_EQ(c.ide.hEmi(), EncodeTime(10, 20, 31));
     }},
    {"Emissao stands for dEmi, and a dEmi with a time keeps the date",
     "[Identificacao]\nEmissao=06/03/2024\ndEmi=05/03/2024 10:00\n",
     [](const sat::TCFe& c) {
         // Neither 6 March from Emissao nor 5 March from dEmi is taken. The time after the date
         // makes dEmi unusable, and the reader does not go back to Emissao, so the earlier moment
         // stays.
         EXPECT_EQ(c.ide.dEmi(), EncodeDate(2020, 1, 1));
         EXPECT_EQ(c.ide.hEmi(), EncodeTime(10, 20, 30));
     }},
    {"cUF comes from the issuer's state when absent", "[Emitente]\nUF=SP\n",
     [](const sat::TCFe& c) { EXPECT_EQ(c.ide.cUF, 35); }},
    {"cUF wins over the issuer's state", "[Identificacao]\ncUF=41\n[Emitente]\nUF=SP\n",
     [](const sat::TCFe& c) { EXPECT_EQ(c.ide.cUF, 41); }},
    {"an unknown state gives cUF 0", "[Emitente]\nUF=sp\n", [](const sat::TCFe& c) { EXPECT_EQ(c.ide.cUF, 0); }},
    {"without either cUF keeps its value", "[Identificacao]\nnCFe=12\n",
     [](const sat::TCFe& c) {
         // With no cUF and no issuer state in the text, the earlier 43 is left in place.
         EXPECT_EQ(c.ide.cUF, 43);
         EXPECT_EQ(c.ide.nCFe, 12);
     }},
    {"a whole number that is none counts as absent: a later key gives it, else the member stays",
     "[Identificacao]\ncUF=RS\ncNF=abc\nCodigo=12\n[Emitente]\nUF=SP\n",
     [](const sat::TCFe& c) {
         // The unreadable cUF=RS leaves 43 and, because the key is there, the issuer's SP does not
         // supply 35. For cNF the unreadable abc gives way to Codigo, which yields 12.
         EXPECT_EQ(c.ide.cUF, 43);
         EXPECT_EQ(c.ide.cNF, 12);
     }},
    {"an ST section is read only with a base or a quantity",
     "[Produto001]\nCodigo=1\n[PISST001]\nvBC=10\npPis=1,65\n[COFINSST001]\nQuantidade=3\n"
     "[Produto002]\nCodigo=2\n[PISST002]\npPis=1,65\nvPIS=9\n[COFINSST002]\nvCOFINS=4\n",
     [](const sat::TCFe& c) {
         // Item 1 has a base for one tax and a quantity for the other, so both sections count.
         // Item 2 has only a rate and values, so its groups stay equal to empty ones.
         EXPECT_EQ(c.Det[1].Imposto.PISST.vBc, Moeda("10"));
         EXPECT_EQ(c.Det[1].Imposto.PISST.pPis, Moeda("1.65"));
         EXPECT_EQ(c.Det[1].Imposto.COFINSST.qBCProd, Moeda("3"));
         EXPECT_EQ(c.Det[2].Imposto.PISST, sat::TPISST{});
         EXPECT_EQ(c.Det[2].Imposto.COFINSST, sat::TCOFINSST{});
     }},
    {"ICMS is read unless its code says FIM",
     "[Produto001]\nCodigo=1\n[ICMS001]\nCSOSN=102\nOrigem=2\n[Produto002]\nCodigo=2\n[ICMS002]\nCST=FIM\npICMS=18\n",
     [](const sat::TCFe& c) {
         // A section without CST is still read. In the second one CST=FIM skips the whole section,
         // so the rate of 18 never arrives.
         EXPECT_EQ(c.Det[1].Imposto.ICMS.CSOSN, common::TpcnCSOSNIcms::csosn102);
         EXPECT_EQ(c.Det[1].Imposto.ICMS.orig, common::TpcnOrigemMercadoria::oeEstrangeiraAdquiridaBrasil);
         EXPECT_EQ(c.Det[2].Imposto.ICMS.pICMS, Currency());
     }},
    {"a payment comes from pag or else Pagto, until neither has a code",
     "[pag001]\ncMP=\n[Pagto001]\ncMP=03\nvMP=10\n[pag002]\nvMP=5\n[Pagto002]\nvMP=5\n[pag003]\ncMP=01\n",
     [](const sat::TCFe& c) {
         // One earlier payment plus one read. The empty cMP in pag001 hands over to Pagto001; at
         // number 2 neither section has a code, so the loop ends before pag003.
         ASSERT_EQ(c.Pagto.Count(), 2);
         EXPECT_EQ(c.Pagto[1].cMP, TpcnCodigoMP::mpCartaodeCredito);
         EXPECT_EQ(c.Pagto[1].vMP, Moeda("10"));
     }},
    {"layout 0.07 puts observations in infAdic and reads no authorisation",
     "[infCFe]\nversao=0.07\n[ObsFisco001]\nxCampo=a\nxTexto=b\n[ObsFisco002]\nCampo=c\nTexto=d\n"
     "[ObsFisco003]\nxCampo=\n[ObsFisco004]\nxCampo=e\n[pag001]\ncMP=01\ncAut=X\n",
     [](const sat::TCFe& c) {
         // The empty xCampo in the third section ends the observations, so the fourth is not read
         // and two remain. The second one shows that Campo and Texto are accepted as names too.
         EXPECT_EQ(c.infCFe.versaoDadosEnt, Moeda("0.07"));
         ASSERT_EQ(c.InfAdic.obsFisco.Count(), 2);
         EXPECT_EQ(c.InfAdic.obsFisco[1].xTexto, "d");
         EXPECT_EQ(c.obsFisco.Count(), 0);
         EXPECT_EQ(c.Pagto[1].cAut, "");
     }},
    {"layout 0.08 puts observations in infCFe", "[infCFe]\nversao=0,08\n[ObsFisco001]\nxCampo=a\nxTexto=b\n",
     [](const sat::TCFe& c) {
         // The version is written with a comma here and still selects the newer place for
         // observations.
         EXPECT_EQ(c.obsFisco.Count(), 1);
         EXPECT_EQ(c.InfAdic.obsFisco.Count(), 0);
     }},
    {"layout 0.09 reads the authorisation", "[infCFe]\nversao=0.09\n[pag001]\ncMP=04\ncAut=X\n",
     [](const sat::TCFe& c) { EXPECT_EQ(c.Pagto[1].cAut, "X"); }},
    {"numbers take a comma or a point and read 0 when they are none",
     "[Produto001]\nCodigo=1\nvProd=12,50\nvDesc=12.50\nvOutro=abc\nqCom=1,5\nvUnCom=2.125\n"
     "[Total]\nValorNota=1.234,56\n",
     [](const sat::TCFe& c) {
         // The text abc gives zero instead of failing the load. In 1.234,56 the point separates
         // thousands and the comma decimals, which makes 1234.56.
         const sat::TProd& p = c.Det[1].Prod;
         EXPECT_EQ(p.vProd, Moeda("12.5"));
         EXPECT_EQ(p.vDesc, Moeda("12.5"));
         EXPECT_EQ(p.vOutro, Currency());
         EXPECT_EQ(p.qCom, 1.5);
         EXPECT_EQ(p.vUnCom, 2.125);
         EXPECT_EQ(c.Total.vCFe, Moeda("1234.56"));
     }},
    {"the document is appended to, the customer and totals start empty",
     "[Produto001]\nCodigo=Y\n[Destinatario]\nCPF=52863714007\n[Emitente]\nxFant=F\n",
     [](const sat::TCFe& c) {
         // Items are appended, with numbering that starts again at 1 for those read. The issuer
         // keeps members the text does not name, and the delivery place stays because it has no
         // section. The customer and totals are emptied first, so the name Cliente and the total
         // of 9 are gone.
         ASSERT_EQ(c.Det.Count(), 2);
         EXPECT_EQ(c.Det[0].Prod.cProd, "X");
         EXPECT_EQ(c.Det[1].nItem, 1);
         EXPECT_EQ(c.Emit.xNome, "Loja");
         EXPECT_EQ(c.Emit.xFant, "F");
         EXPECT_EQ(c.Dest.CNPJCPF, "52863714007");
         EXPECT_EQ(c.Dest.xNome, "");
         EXPECT_EQ(c.Pagto.Count(), 1);
         EXPECT_EQ(c.Total.vCFe, Currency());
         EXPECT_EQ(c.Entrega.UF, "RS");
     }},
    {"the delivery place is read only with its street", "[Entrega]\nxLgr=Rua B\nnro=5\n",
     [](const sat::TCFe& c) {
         // Once the street is present the group starts from empty: the earlier state RS does not
         // survive beside the new address.
         EXPECT_EQ(c.Entrega.xLgr, "Rua B");
         EXPECT_EQ(c.Entrega.nro, "5");
         EXPECT_EQ(c.Entrega.UF, "");
     }},
    {"the fuel flag comes from Combustivel, else from the truncation rule",
     "[Produto001]\nCodigo=1\nCombustivel=1\n[Produto002]\nCodigo=2\nindRegra=T\n"
     "[Produto003]\nCodigo=3\nindRegra=T\nCombustivel=0\n[Produto004]\nCodigo=4\n",
     [](const sat::TCFe& c) {
         // Item 1 is fuel by its own flag alone, with the rule left at rounding. Item 2 is fuel
         // because of the rule T. In item 3 the explicit 0 overrules that same T.
         EXPECT_TRUE(c.Det[1].Prod.EhCombustivel);
         EXPECT_EQ(c.Det[1].Prod.indRegra, common::TpcnindRegra::irArredondamento);
         EXPECT_TRUE(c.Det[2].Prod.EhCombustivel);
         EXPECT_FALSE(c.Det[3].Prod.EhCombustivel);
         EXPECT_FALSE(c.Det[4].Prod.EhCombustivel);
     }},
    {"what the export writes elsewhere is read back from there",
     "[Produto001]\nCodigo=1\ncANP=320102001\n[OBSFISCODET001001]\nxCampoDet=a\nxTextoDet=b\n"
     "[OBSFISCODET001002]\nxCampoDet=c\n[OBSFISCODET001004]\nxCampoDet=e\n"
     "[DescAcrEntr]\nvCFeLei12741=3,5\nvDescSubtot=1\n[pag001]\ncMP=01\nvTroco=2\n",
     [](const sat::TCFe& c) {
         // The section number joins the item and the observation, three digits each: 001002 is the
         // second observation of item 1. Number 003 is missing, so 004 is not read and the count
         // is 2.
         const sat::TProd& p = c.Det[1].Prod;
         EXPECT_EQ(p.cANP, 320102001);
         ASSERT_EQ(p.obsFiscoDet.Count(), 2);
         EXPECT_EQ(p.obsFiscoDet[0].xTextoDet, "b");
         EXPECT_EQ(p.obsFiscoDet[1].xCampoDet, "c");
         EXPECT_EQ(c.Total.vCFeLei12741, Moeda("3.5"));
         EXPECT_EQ(c.Total.DescAcrEntr.vDescSubtot, Moeda("1"));
         EXPECT_EQ(c.Pagto.vTroco, Moeda("2"));
     }},
    {"[Total] wins over the other sections",
     "[Total]\nvTroco=1\nvTotTrib=4\nvISS=1\nvDescSubtot=6\n[DescAcrEntr]\nvCFeLei12741=3\nvDescSubtot=7\n"
     "[ISSQNtot]\nValorBaseISS=7\nValorISSQN=8\n[pag001]\ncMP=01\nvTroco=2\n",
     [](const sat::TCFe& c) {
         // Where both sections give a value, [Total] decides: change 1 over 2, taxes 4 over 3,
         // service tax 1 over 8, discount 6 over 7. The service base appears only in [ISSQNtot],
         // so its 7 is used.
         EXPECT_EQ(c.Pagto.vTroco, Moeda("1"));
         EXPECT_EQ(c.Total.vCFeLei12741, Moeda("4"));
         EXPECT_EQ(c.Total.ISSQNtot.vBC, Moeda("7"));
         EXPECT_EQ(c.Total.ISSQNtot.vISS, Moeda("1"));
         EXPECT_EQ(c.Total.DescAcrEntr.vDescSubtot, Moeda("6"));
     }},
    {"names of the older form",
     "[Emitente]\nRazao=A\nxNome=B\nFantasia=C\nCidade=D\n[Total]\nValorICMS=1\nvICMS=2\n"
     "[Produto001]\nCodigo=1\nDescricao=Cafe\nValorUnitario=3\n[ISSQN001]\nCodigoServico=14.01\ncNatOp=1\n",
     [](const sat::TCFe& c) {
         // When both names are present the newer one wins: xNome=B over Razao=A, and vICMS=2 over
         // ValorICMS=1. The older names count where they stand alone, as with Fantasia and Cidade.
         EXPECT_EQ(c.Emit.xNome, "B");
         EXPECT_EQ(c.Emit.xFant, "C");
         EXPECT_EQ(c.Emit.EnderEmit.xMun, "D");
         EXPECT_EQ(c.Total.ICMSTot.vICMS, Moeda("2"));
         EXPECT_EQ(c.Det[1].Prod.xProd, "Cafe");
         EXPECT_EQ(c.Det[1].Prod.vUnCom, 3);
         EXPECT_EQ(c.Det[1].Imposto.ISSQN.cListServ, "14.01");
         EXPECT_EQ(c.Det[1].Imposto.ISSQN.cNatOp, 1);
         // The section has no key for this member, so iiSim is what reading gives in its absence.
         EXPECT_EQ(c.Det[1].Imposto.ISSQN.indIncFisc, common::TpcnindIncentivo::iiSim);
     }},
};

TEST(CFeIni, ReadingFollowsTheFormsRules) {
    for (const CasoLeitura& c : kCasosLeitura) {
        SCOPED_TRACE(c.caso);
        // A new document for each case keeps one text's results out of the next. A failed load
        // ends the whole table, whereas a failed check inside verificar leaves the remaining cases
        // running.
        sat::TCFe cfe;
        PreencherAnterior(cfe);
        ASSERT_TRUE(cfe.LoadFromIni(c.ini));
        c.verificar(cfe);
    }
}

TEST(CFeIni, ExportOfAFullCouponMatchesTheGoldenText) {
    sat::TCFe cfe;
    Carregar(cfe, "cfe-normal-completo.xml");
    EXPECT_EQ(sat::GerarIniCFe(cfe), ReadFile(FixturePath("cfe/cfe-normal-completo.ini")));
}

TEST(CFeIni, ExportingTwiceGivesOneTextAndChangesNothing) {
    sat::TCFe cfe;
    Carregar(cfe, "cfe-normal-completo.xml");
    // A second load of the same fixture serves as the untouched reference, since cfe itself is the
    // document under suspicion.
    sat::TCFe antes;
    Carregar(antes, "cfe-normal-completo.xml");
    const std::string primeiro = sat::GerarIniCFe(cfe);
    EXPECT_EQ(sat::GerarIniCFe(cfe), primeiro);
    EXPECT_EQ(GruposDiferentes(cfe, antes), std::vector<std::string>{});
    // The stored text is checked apart because GruposDiferentes does not look at it.
    EXPECT_EQ(cfe.XMLOriginal(), antes.XMLOriginal());
}

TEST(CFeIni, ExportThenImportGivesTheDocumentBackButForTheKeptDifferences) {
    for (const char* fixture : {"cfe-normal-completo.xml", "cfe-simples-completo.xml"}) {
        SCOPED_TRACE(fixture);
        sat::TCFe original;
        Carregar(original, fixture);
        sat::TCFe lido;
        // The import goes into an empty document, so whatever is found in it came from the
        // exported text.
        ASSERT_TRUE(lido.LoadFromIni(sat::GerarIniCFe(original)));

        // What the form does not carry back: the key and two versions are not
        // read and the coupon's version comes back as the sale data's; the
        // service totals are read from [Total]; the observations at infCFe
        // level and the signature are not written.
        sat::TCFe esperado;
        // The expectation starts as the same fixture and is then changed only where the round trip
        // is known to lose or move something. A loss in another compared group therefore fails the
        // test.
        Carregar(esperado, fixture);
        esperado.infCFe.Clear();
        esperado.infCFe.versaoDadosEnt = original.infCFe.versao;
        const sat::TICMSTot& icms = original.Total.ICMSTot;
        // The first two amounts are zero, and the other four repeat the PIS and COFINS totals of
        // the ICMS group, because both groups read them from the same section.
        esperado.Total.ISSQNtot = {Currency(), Currency(), icms.vPIS, icms.vCOFINS, icms.vPISST, icms.vCOFINSST};
        esperado.obsFisco.Clear();
        esperado.signature.Clear();
        EXPECT_EQ(GruposDiferentes(lido, esperado), std::vector<std::string>{});
    }
}

TEST(CFeIni, FilesAndBadTextsAreTheLoadersBusiness) {
    sat::TCFe cfe;
    Carregar(cfe, "cfe-normal-completo.xml");
    sat::TCFe antes;
    Carregar(antes, "cfe-normal-completo.xml");
    const auto pasta = MakeTempDir("cfeini");

    // The first text has two lines but no INI structure, so it is refused as content. The second
    // is the path of a file that does not exist, so it is refused as a file. Only a part of each
    // message is looked for.
    const struct {
        std::string texto;
        const char* mensagem;
    } erros[] = {
        {"linha um\nlinha dois", "String INI informada não é válida."},
        {(pasta / "nada.ini").string(), "não encontrado."},
    };
    for (const auto& e : erros) {
        try {
            cfe.LoadFromIni(e.texto);
            ADD_FAILURE() << e.texto;
        } catch (const platform::EDAZoException& erro) {
            EXPECT_NE(std::string(erro.what()).find(e.mensagem), std::string::npos) << erro.what();
        }
        // Both refusals come before the document is touched, so the coupon loaded earlier is still
        // whole, stored text included.
        EXPECT_EQ(GruposDiferentes(cfe, antes), std::vector<std::string>{});
        EXPECT_EQ(cfe.XMLOriginal(), antes.XMLOriginal());
    }

    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before LoadFromIni opens it.
    std::ofstream(pasta / "cupom.ini", std::ios::binary) << sat::GerarIniCFe(antes);
    sat::TCFe doArquivo;
    ASSERT_TRUE(doArquivo.LoadFromIni((pasta / "cupom.ini").string()));
    EXPECT_EQ(doArquivo.Det.Count(), antes.Det.Count());
    std::filesystem::remove_all(pasta);
}

TEST(CFeIni, AnErrorWhileReadingClearsTheDocument) {
    sat::TCFe cfe;
    Carregar(cfe, "cfe-normal-completo.xml");
    // An option of the document and not coupon data: it is set here to show that clearing leaves
    // it alone.
    cfe.RetirarAcentos = false;
    // Unlike abc, which reads as 0, the amount 1e300 makes the reading fail. LoadFromIni then
    // returns false instead of throwing, and nothing of the earlier coupon may remain, not even
    // the groups that the text does not mention.
    EXPECT_FALSE(cfe.LoadFromIni("[Produto001]\nCodigo=1\nvProd=1e300\n"));
    EXPECT_EQ(cfe.infCFe.ID, "");
    EXPECT_EQ(cfe.Emit.xNome, "");
    EXPECT_EQ(cfe.Det.Count(), 0);
    EXPECT_EQ(cfe.XMLOriginal(), "");
    EXPECT_FALSE(cfe.RetirarAcentos);
}

}  // namespace
}  // namespace quorlen::test
