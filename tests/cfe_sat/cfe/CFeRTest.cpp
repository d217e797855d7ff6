// The CF-e reader: a device's signed coupon read field by field, the golden
// texts read and written back, the clearing and appending rule, the version
// thresholds and the faults the reader raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/cfe_sat/support/CFeModelos.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

using common::TpcnCodigoMP;
using common::TpcnCstCofins;
using common::TpcnCstPis;
using common::TpcnindRegra;

// The digits agree with the fields checked below: 35 is cUF, 2403 the year and month,
// 27345678000162 the issuer's CNPJ, 59 modelo, 900004019 nserieSAT, 000087 nCFe, 730421 cNF and 6
// cDV.
const std::string kChaveDispositivo = "35240327345678000162599000040190000877304216";

std::string Fixture(const std::string& nome) { return ReadFile(FixturePath("cfe/" + nome)); }

// The expected values are written out by hand instead of being taken from a second reading, so a
// field that reader and writer both got wrong would still show.
TEST(CFeR, ReadsADeviceCouponFieldByField) {
    sat::TCFe cfe;
    ASSERT_TRUE(cfe.LoadFromFile(FixturePath("cfe/cfe-dispositivo-assinado.xml")));

    EXPECT_EQ(cfe.infCFe.ID, kChaveDispositivo);
    EXPECT_EQ(cfe.infCFe.versao, M("0.08"));
    EXPECT_EQ(cfe.infCFe.versaoDadosEnt, M("0.08"));
    EXPECT_EQ(cfe.infCFe.versaoSB, 10000);

    const sat::Tide& ide = cfe.ide;
    EXPECT_EQ(ide.cUF, 35);
    EXPECT_EQ(ide.cNF, 730421);
    EXPECT_EQ(ide.modelo, 59);
    EXPECT_EQ(ide.nserieSAT, 900004019);
    EXPECT_EQ(ide.nCFe, 87);
    EXPECT_EQ(ide.dEmi(), platform::EncodeDate(2024, 3, 15));
    EXPECT_EQ(ide.hEmi(), platform::EncodeTime(10, 15, 30));
    EXPECT_EQ(ide.cDV, 6);
    EXPECT_EQ(ide.tpAmb, common::TpcnTipoAmbiente::taProducao);
    EXPECT_EQ(ide.CNPJ, "18407251000150");
    EXPECT_EQ(ide.signAC, kSignAC);
    EXPECT_EQ(ide.assinaturaQRCODE, kAssinaturaQRCODE);
    EXPECT_EQ(ide.numeroCaixa, 3);

    const sat::TEmit& emit = cfe.Emit;
    EXPECT_EQ(emit.CNPJ, "27345678000162");
    EXPECT_EQ(emit.xNome, "Mercearia Bom Preço Ltda");
    EXPECT_EQ(emit.xFant, "Bom Preço");
    EXPECT_EQ(emit.EnderEmit,
              (sat::TenderEmit{"Rua das Laranjeiras", "007", "Loja 2", "Centro", "São Paulo", 1310100}));
    EXPECT_EQ(emit.IE, "111222333444");
    EXPECT_EQ(emit.IM, "12345678");
    EXPECT_EQ(emit.cRegTrib, common::TpcnRegTrib::RTRegimeNormal);
    EXPECT_EQ(emit.cRegTribISSQN, common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal);
    EXPECT_EQ(emit.indRatISSQN, common::TpcnindRatISSQN::irNao);
    EXPECT_EQ(cfe.Dest, (sat::TDest{"30291465000100", "Padaria Pão Quente ME"}));
    // The coupon names no delivery address, and the part stays equal to a newly made one.
    EXPECT_EQ(cfe.Entrega, sat::TEntrega{});

    ASSERT_EQ(cfe.Det.Count(), 2);
    const sat::TDetCollectionItem& cafe = cfe.Det[0];
    EXPECT_EQ(cafe.nItem, 1);
    EXPECT_EQ(cafe.infAdProd, "Torra média");
    EXPECT_EQ(cafe.Prod.CEST, "1709600");
    EXPECT_EQ(cafe.Prod.qCom, 2.0);
    EXPECT_EQ(cafe.Prod.vUnCom, 12.5);
    EXPECT_EQ(cafe.Prod.vItem, M("24.00"));
    EXPECT_EQ(cafe.Prod.vRatDesc, M("0.50"));
    EXPECT_FALSE(cafe.Prod.EhCombustivel);
    EXPECT_EQ(cafe.Imposto.vItem12741, M("3.20"));
    // The amounts hold together on a base of 24.00: 18 percent is 4.32, 0.0165 of it rounds to
    // 0.40 and 0.076 of it to 1.82. The ICMS rate is held as a percentage, the other two as
    // fractions.
    EXPECT_EQ(cafe.Imposto.ICMS, (sat::TICMS{common::TpcnOrigemMercadoria::oeNacional, common::TpcnCSTIcms::cst00,
                                             common::TpcnCSOSNIcms::csosnVazio, M("18"), M("4.32")}));
    EXPECT_EQ(cafe.Imposto.PIS, (sat::TPIS{TpcnCstPis::pis01, M("24"), M("0.0165"), M("0.40"), {}, {}}));
    EXPECT_EQ(cafe.Imposto.COFINS, (sat::TCOFINS{TpcnCstCofins::cof01, M("24"), M("0.076"), M("1.82"), {}, {}}));

    const sat::TDetCollectionItem& diesel = cfe.Det[1];
    EXPECT_EQ(diesel.nItem, 2);
    EXPECT_EQ(diesel.Prod.cEAN, "SEM GTIN");
    EXPECT_EQ(diesel.Prod.xProd, "Óleo diesel S10");
    EXPECT_EQ(diesel.Prod.vUnCom, 6.199);
    EXPECT_TRUE(diesel.Prod.EhCombustivel);
    EXPECT_EQ(diesel.Prod.indRegra, TpcnindRegra::irTruncamento);
    // cANP stands after the observations and is read all the same.
    EXPECT_EQ(diesel.Prod.cANP, 820101034);
    ASSERT_EQ(diesel.Prod.obsFiscoDet.Count(), 1);
    EXPECT_EQ(diesel.Prod.obsFiscoDet[0], (sat::TobsFiscoDetCollectionItem{"Cod.Bico", "Bico 04 & tanque 2"}));
    EXPECT_EQ(diesel.Imposto.ICMS.CST, common::TpcnCSTIcms::cst60);
    EXPECT_EQ(diesel.Imposto.PIS.CST, TpcnCstPis::pis04);
    // The two use different pairs of fields: here 100 times 0.0165 gives 1.65, and below 20 times
    // 0.10 gives 2.00. Values read into the wrong pair would break the comparison.
    EXPECT_EQ(diesel.Imposto.PISST, (sat::TPISST{M("100"), M("0.0165"), {}, {}, M("1.65")}));
    EXPECT_EQ(diesel.Imposto.COFINSST, (sat::TCOFINSST{{}, {}, M("20"), M("0.10"), M("2.00")}));

    EXPECT_EQ(cfe.Total.ICMSTot,
              (sat::TICMSTot{M("4.32"), M("148.98"), M("1.00"), M("0.40"), M("1.82"), M("1.65"), M("2.00"), {}}));
    EXPECT_EQ(cfe.Total.vCFe, M("147.48"));
    EXPECT_EQ(cfe.Total.DescAcrEntr, (sat::TDescAcrEntr{M("1.00"), {}}));
    EXPECT_EQ(cfe.Total.vCFeLei12741, M("3.20"));

    ASSERT_EQ(cfe.Pagto.Count(), 1);
    // cAut belongs to layouts from 0.09: a 0.08 coupon's is not read.
    EXPECT_EQ(cfe.Pagto[0], (sat::TMPCollectionItem{TpcnCodigoMP::mpCartaodeDebito, M("150.00"), 15, ""}));
    // The change fits the other values: 150.00 paid less 147.48 for the coupon leaves 2.52.
    EXPECT_EQ(cfe.Pagto.vTroco, M("2.52"));
    EXPECT_EQ(cfe.InfAdic.infCpl, "Agradecemos a preferência");
    // In a 0.08 coupon the observations go to the document's own list, and the one in infAdic
    // stays empty.
    EXPECT_TRUE(cfe.InfAdic.obsFisco.Empty());
    ASSERT_EQ(cfe.obsFisco.Count(), 1);
    EXPECT_EQ(cfe.obsFisco[0], (sat::TobsFiscoCollectionItem{"xCampoFisco", "Observação do fisco"}));

    EXPECT_EQ(cfe.signature.URI, "#CFe" + kChaveDispositivo);
    EXPECT_EQ(cfe.signature.DigestValue, "q1w2e3r4t5y6u7i8o9p0a1s2d3f4g5h6j7k8l9z0x1c=");
    EXPECT_EQ(cfe.signature.SignatureValue, "ZGlzcG9zaXRpdm8gU0FUIGRlIHRlc3RlIGFzc2luYXR1cmEgZmljdGljaWE=");
    EXPECT_EQ(cfe.signature.X509Certificate, "TUlJQ2VydGlmaWNhZG9EZVRlc3RlRmljdGljaW8=");
    // LoadFromFile records where the coupon came from, with the full path.
    EXPECT_EQ(cfe.NomeArquivo, FixturePath("cfe/cfe-dispositivo-assinado.xml").string());
}

TEST(CFeR, GoldenTextsReadAndWrittenAgainComeBackByteForByte) {
    // Sale data carries neither the coupon's layout nor the regime: the
    // document holds them from the device's configuration. (A 0.07 coupon
    // is left out: its CEST is written but read only from 0.08.)
    const struct {
        const char* arquivo;
        bool ApenasTagsAplicacao;
        const char* versao;
        common::TpcnRegTrib regime;
    } casos[] = {
        {"cfe-normal-completo.xml", false, "0", common::TpcnRegTrib::RTSimplesNacional},
        {"cfe-normal-dadosvenda.xml", true, "0.10", common::TpcnRegTrib::RTRegimeNormal},
        {"cfe-simples-dadosvenda.xml", true, "0.07", common::TpcnRegTrib::RTSimplesNacional},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const std::string texto = Fixture(caso.arquivo);
        sat::TCFe cfe;
        // The version and regime are set before the reading because sale data does not clear the
        // document, so they last until the writer needs them. In the first case the full coupon
        // clears them and brings its own.
        cfe.infCFe.versao = M(caso.versao);
        cfe.Emit.cRegTrib = caso.regime;
        cfe.SetXMLString(texto);
        sat::TCFeW escritor(cfe);
        EXPECT_TRUE(escritor.GerarXml(caso.ApenasTagsAplicacao));
        // Taken straight from the writer, so the document's kept copy of the text read cannot
        // stand in for a fresh one.
        EXPECT_EQ(escritor.Gerador.ArquivoFormatoXML, texto);
    }
}

TEST(CFeR, ReadWriteAndReadAgainGivesTheSameModel) {
    sat::TCFe lido;
    lido.LoadFromFile(FixturePath("cfe/cfe-dispositivo-assinado.xml"));
    // Removing accents would turn names such as Bom Preço into other texts, and the two models
    // would no longer match.
    lido.RetirarAcentos = false;
    sat::TCFe relido;
    relido.SetXMLString(lido.GerarXML(false));
    ConferirCFe(lido, relido);
    // The writer refers to the key's digits alone.
    EXPECT_EQ(relido.signature.URI, kChaveDispositivo);
}

TEST(CFeR, AsXMLStringAfterSetXMLStringIsTheGivenText) {
    const std::string texto = Fixture("cfe-dispositivo-assinado.xml");
    sat::TCFe cfe;
    cfe.SetXMLString(texto);
    EXPECT_EQ(cfe.XMLOriginal(), texto);
    // Nothing has been written in between, so both calls return the text as it came, byte for
    // byte.
    EXPECT_EQ(cfe.AsXMLString(), texto);
}

TEST(CFeR, SaleDataIsReadOverWhatTheDocumentHolds) {
    sat::TCFe cfe;
    PreencherCFeNormal(cfe);
    cfe.SetXMLString(Fixture("cfe-simples-dadosvenda.xml"));

    // The six items already there are kept and the text's two follow them. The new ones stand at
    // positions 6 and 7 but keep their own numbers, 1 and 2, so nItem is neither unique nor a
    // position after such a reading.
    ASSERT_EQ(cfe.Det.Count(), 8);
    EXPECT_EQ(cfe.Det[5].Prod.xProd, "Biscoito recheado");
    EXPECT_EQ(cfe.Det[6].nItem, 1);
    EXPECT_EQ(cfe.Det[6].Prod.xProd, "Pao frances");
    EXPECT_EQ(cfe.Det[7].nItem, 2);
    ASSERT_EQ(cfe.Pagto.Count(), 3);
    EXPECT_EQ(cfe.Pagto[2].vMP, M("20.00"));
    // What the text carries is overwritten, what it leaves out stays.
    EXPECT_EQ(cfe.Emit.CNPJ, "30291465000100");
    EXPECT_EQ(cfe.Emit.indRatISSQN, common::TpcnindRatISSQN::irSim);
    EXPECT_EQ(cfe.Emit.xNome, "Mercearia Bom Preço Ltda");
    EXPECT_EQ(cfe.Emit.EnderEmit.xMun, "São Paulo");
    EXPECT_EQ(cfe.Emit.cRegTribISSQN, common::TpcnRegTribISSQN::RTISSMicroempresaMunicipal);
    // The version in sale data goes to versaoDadosEnt; versao keeps the 0.10 the document had,
    // since it speaks for the coupon's layout.
    EXPECT_EQ(cfe.infCFe.versaoDadosEnt, M("0.07"));
    EXPECT_EQ(cfe.infCFe.versao, M("0.10"));
    EXPECT_EQ(cfe.ide.numeroCaixa, 12);

    // A full coupon clears the document first.
    cfe.SetXMLString(Fixture("cfe-simples-completo.xml"));
    // Eight items become two and three payments become one, so nothing of the earlier content is
    // mixed in.
    EXPECT_EQ(cfe.Det.Count(), 2);
    EXPECT_EQ(cfe.Pagto.Count(), 1);
    EXPECT_EQ(cfe.Emit.xNome, "Padaria Pao Quente ME");
}

// A small coupon whose parts the cases below replace.
std::string Cupom(const std::string& versao, const std::string& itens, const std::string& resto = "") {
    return "<CFe><infCFe versao=\"" + versao + "\" Id=\"CFe" + kChaveDispositivo +
           "\"><ide><nserieSAT>900004019</nserieSAT></ide>" + itens + "<total><vCFe>1.00</vCFe></total>" + resto +
           "</infCFe></CFe>";
}

std::string Item(int nItem, const std::string& prod) {
    return "<det nItem=\"" + std::to_string(nItem) + "\"><prod>" + prod + "</prod></det>";
}

// Each case pairs a text with the checks on the model read from it; regra only names the rule in a
// failure's trace.
struct TCasoLeitura {
    const char* regra;
    std::string texto;
    std::function<void(const sat::TCFe&)> conferir;
};

TEST(CFeR, FollowsTheLayoutRules) {
    // Three cases share these two observations under 0.07, 0.075 and 0.08, so only the version
    // accounts for the different lists.
    const std::string obsInfAdic =
        "<infAdic><obsFisco xCampo=\"a\"><xTexto>um</xTexto></obsFisco>"
        "<obsFisco xCampo=\"b\"><xTexto>dois</xTexto></obsFisco></infAdic>";
    const std::vector<TCasoLeitura> casos = {
        {"an Id with a lower-case prefix gives the 44 digits",
         "<CFe><infCFe Id=\"cfe" + kChaveDispositivo + "\" versao=\"0.08\"><ide/></infCFe></CFe>",
         [](const sat::TCFe& c) { EXPECT_EQ(c.infCFe.ID, kChaveDispositivo); }},
        // A parser reads an attribute in either quote, whatever quote another
        // one uses.
        {"apostrophes around versao and an item's nItem, double quotes around the other's",
         "<CFe><infCFe versao='0.08'><ide><nserieSAT>1</nserieSAT></ide><det nItem='7'><prod><cProd>A</cProd>"
         "</prod></det><det nItem=\"8\"><prod><cProd>B</cProd></prod></det><total></total></infCFe></CFe>",
         [](const sat::TCFe& c) {
             // A failed ASSERT leaves only this lambda, which guards the indexing below; the loop
             // still goes on to the next case.
             ASSERT_EQ(c.Det.Count(), 2);
             EXPECT_EQ(c.Det[0].nItem, 7);
             EXPECT_EQ(c.Det[1].Prod.cProd, "B");
         }},
        {"0.07 keeps the observations of infAdic in both lists", Cupom("0.07", "", obsInfAdic),
         [](const sat::TCFe& c) {
             ASSERT_EQ(c.InfAdic.obsFisco.Count(), 2);
             EXPECT_EQ(c.InfAdic.obsFisco[1], (sat::TobsFiscoCollectionItem{"b", "dois"}));
             // Older layouts have a single place for observations, and filling both lists lets
             // calling code use the document's list whatever the version.
             EXPECT_EQ(c.obsFisco, c.InfAdic.obsFisco);
         }},
        // From 0.08 the observations are children of infCFe: one written inside
        // infAdic is in no place that layout has, and a parser sees it there.
        {"0.08 fills only the document's list, from infCFe's children",
         Cupom("0.08", "", obsInfAdic + "<obsFisco xCampo=\"c\"><xTexto>tres</xTexto></obsFisco>"),
         [](const sat::TCFe& c) {
             EXPECT_TRUE(c.InfAdic.obsFisco.Empty());
             ASSERT_EQ(c.obsFisco.Count(), 1);
             EXPECT_EQ(c.obsFisco[0], (sat::TobsFiscoCollectionItem{"c", "tres"}));
         }},
        {"between 0.07 and 0.08 neither list is filled", Cupom("0.075", "", obsInfAdic),
         [](const sat::TCFe& c) {
             EXPECT_TRUE(c.InfAdic.obsFisco.Empty());
             EXPECT_TRUE(c.obsFisco.Empty());
         }},
        {"indRegra T is a fuel; none is rounding",
         Cupom("0.08", Item(1, "<indRegra>T</indRegra>") + Item(2, "<cProd>X</cProd>")),
         [](const sat::TCFe& c) {
             // The item has no other sign of being a fuel: the T in indRegra alone sets
             // EhCombustivel.
             EXPECT_TRUE(c.Det[0].Prod.EhCombustivel);
             EXPECT_EQ(c.Det[1].Prod.indRegra, TpcnindRegra::irArredondamento);
             EXPECT_FALSE(c.Det[1].Prod.EhCombustivel);
         }},
        {"CEST from 0.08 only", Cupom("0.07", Item(1, "<CEST>1709600</CEST>")),
         [](const sat::TCFe& c) { EXPECT_EQ(c.Det[0].Prod.CEST, ""); }},
        {"cAut from 0.09", Cupom("0.09", "", "<pgto><MP><cMP>03</cMP><cAut>77</cAut></MP></pgto>"),
         [](const sat::TCFe& c) { EXPECT_EQ(c.Pagto[0].cAut, "77"); }},
        {"without <total there are no items",
         "<CFe><infCFe versao=\"0.08\">" + Item(1, "<cProd>A</cProd>") + "</infCFe></CFe>",
         [](const sat::TCFe& c) { EXPECT_EQ(c.Det.Count(), 0); }},
        // A parser sees the total inside the item left open, so infCFe has no
        // totals and no items.
        {"an item without </det> takes the total with it",
         Cupom("0.08", Item(1, "<cProd>A</cProd>") + "<det nItem=\"2\"><prod><cProd>B</cProd></prod>"),
         [](const sat::TCFe& c) { EXPECT_EQ(c.Det.Count(), 0); }},
        {"an item after the total is none",
         "<CFe><infCFe versao=\"0.08\">" + Item(1, "<cProd>A</cProd>") + "<total/>" + Item(2, "<cProd>B</cProd>") +
             "</infCFe></CFe>",
         [](const sat::TCFe& c) {
             ASSERT_EQ(c.Det.Count(), 1);
             EXPECT_EQ(c.Det[0].Prod.cProd, "A");
         }},
        // The item is the element itself, never found again by its number.
        {"an item number with leading zeros and blanks reads its item",
         Cupom("0.08", Item(1, "<cProd>A</cProd>") + "<det nItem=\" 02\"><prod><cProd>B</cProd></prod></det>"),
         [](const sat::TCFe& c) {
             ASSERT_EQ(c.Det.Count(), 2);
             // The number is read with its blank and zero removed, so 02 preceded by a blank gives
             // 2.
             EXPECT_EQ(c.Det[1].nItem, 2);
             EXPECT_EQ(c.Det[1].Prod.cProd, "B");
         }},
        {"PIS does not take PISST, nor COFINS COFINSST",
         Cupom("0.08",
               "<det nItem=\"1\"><imposto><PISST><vPIS>0.50</vPIS></PISST><PIS><PISAliq><vPIS>1.00</vPIS>"
               "</PISAliq></PIS><COFINSST><vCOFINS>0.30</vCOFINS></COFINSST></imposto></det>"),
         [](const sat::TCFe& c) {
             // PISST comes first in the text, so a search by the start of the name would take 0.50
             // for PIS. COFINS is missing altogether and must stay zero, not borrow the 0.30 of
             // COFINSST.
             EXPECT_EQ(c.Det[0].Imposto.PIS.vPIS, M("1.00"));
             EXPECT_EQ(c.Det[0].Imposto.PISST.vPIS, M("0.50"));
             EXPECT_EQ(c.Det[0].Imposto.COFINS.vCOFINS, Currency());
             EXPECT_EQ(c.Det[0].Imposto.COFINSST.vCOFINS, M("0.30"));
         }},
        {"vPIS and vPISST of ISSQNtot are two values",
         "<CFe><infCFe versao=\"0.08\"><total><ISSQNtot><vPIS>1.00</vPIS><vPISST>0.50</vPISST></ISSQNtot>"
         "</total></infCFe></CFe>",
         [](const sat::TCFe& c) {
             EXPECT_EQ(c.Total.ISSQNtot.vPIS, M("1.00"));
             EXPECT_EQ(c.Total.ISSQNtot.vPISST, M("0.50"));
         }},
    };
    for (const TCasoLeitura& caso : casos) {
        SCOPED_TRACE(caso.regra);
        // A new document for each case, because sale data would otherwise be added to what the
        // case before left.
        sat::TCFe cfe;
        cfe.SetXMLString(caso.texto);
        caso.conferir(cfe);
    }
}

TEST(CFeR, RaisesOnlyOnABadItemNumberOrEmissionMomentKeepingWhatWasRead) {
    sat::TCFe cfe;
    cfe.SetXMLString(Fixture("cfe-simples-completo.xml"));
    const std::string anterior = cfe.XMLOriginal();

    // Sale data whose second item number is no number: its first item is
    // appended, the second is not. The document was not cleared, so it keeps
    // its items and its text. (A number in the other quote than versao's is
    // a number: a parser reads either quote.)
    const std::string semNumero = "<CFe><infCFe versao=\"0.07\">" + Item(1, "<cProd>A</cProd>") +
                                  "<det nItem='dois'><prod><cProd>B</cProd></prod></det><total/></infCFe></CFe>";
    EXPECT_THROW(cfe.SetXMLString(semNumero), platform::EConvertError);
    // Two items from the full coupon and one from the failed text: reading stops at the bad number
    // but takes nothing back. The kept text is still the earlier one, so after such a failure it
    // no longer describes the items.
    ASSERT_EQ(cfe.Det.Count(), 3);
    EXPECT_EQ(cfe.Det[2].Prod.cProd, "A");
    EXPECT_EQ(cfe.XMLOriginal(), anterior);

    // A full coupon clears the document, text included, before it fails.
    const std::string dataRuim =
        "<CFe><infCFe versao=\"0.08\"><ide><cUF>35</cUF><nserieSAT>1</nserieSAT>"
        "<dEmi>20241345</dEmi></ide></infCFe></CFe>";
    // The date has month 13. cUF stands before it and is already read when the error is raised, so
    // it remains in a document otherwise emptied of items and text.
    EXPECT_THROW(cfe.SetXMLString(dataRuim), platform::EConvertError);
    EXPECT_EQ(cfe.ide.cUF, 35);
    EXPECT_EQ(cfe.Det.Count(), 0);
    EXPECT_EQ(cfe.XMLOriginal(), "");
}

}  // namespace
}  // namespace quorlen::test
