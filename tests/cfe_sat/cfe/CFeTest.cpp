// The CF-e document: the two views of the emission moment, what Clear and
// ClearSessao keep, the stored text and the files in their encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Xml.h"
#include "tests/cfe_sat/support/CFeComparacao.h"
#include "tests/cfe_sat/support/CFeModelos.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

// Fixture for the tests that touch the disk. SetUp runs before each test and TearDown after it, so
// a test starts with its own folder and its files go with the folder even when an expectation
// failed.
class CFeArquivos : public ::testing::Test {
protected:
    void SetUp() override { pasta_ = MakeTempDir("cfe"); }
    void TearDown() override { std::filesystem::remove_all(pasta_); }

    // Puts the bytes in the test's folder and returns the path, ready to be handed to
    // LoadFromFile.
    std::filesystem::path Gravar(const std::string& nome, const std::string& bytes) const {
        const auto caminho = pasta_ / nome;
        // Binary mode keeps the line ends and the byte order mark as given on any platform. The
        // stream is a temporary, so it is flushed and closed at the end of this statement, before
        // the path is returned.
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho;
    }

    std::filesystem::path pasta_;
};

// Each setter must take its own half of the moment and leave the other alone, whichever comes
// first. Both orders therefore have to end in the same 2024-03-01 14:30:05.
TEST(CFe, EitherHalfOfTheEmissionMomentCanBeSetFirst) {
    const platform::TDateTime esperado = platform::EncodeDateTime(2024, 3, 1, 14, 30, 5);
    sat::Tide horaPrimeiro;
    horaPrimeiro.SethEmi(platform::EncodeTime(14, 30, 5));
    // The 9:00 given with the date must be dropped: the time set before it, 14:30:05, has to
    // survive.
    horaPrimeiro.SetdEmi(platform::EncodeDateTime(2024, 3, 1, 9, 0, 0));
    sat::Tide dataPrimeiro;
    dataPrimeiro.SetdEmi(platform::EncodeDate(2024, 3, 1));
    // The mirror case: the 1999 date that comes with the time must not replace the date already
    // set.
    dataPrimeiro.SethEmi(platform::EncodeDateTime(1999, 1, 1, 14, 30, 5));
    for (const sat::Tide* ide : {&horaPrimeiro, &dataPrimeiro}) {
        // A date is the whole part of the number and a time its fraction, so the sum of the two
        // views is the full moment.
        EXPECT_EQ(ide->dEmi() + ide->hEmi(), esperado);
        EXPECT_EQ(ide->dEmi(), platform::EncodeDate(2024, 3, 1));
        EXPECT_EQ(ide->hEmi(), platform::EncodeTime(14, 30, 5));
    }
}

TEST(CFe, ClearSessaoKeepsTheDeviceAndIssuerAndClearEmptiesThemToo) {
    sat::TCFe cfe;
    PreencherCFeNormal(cfe);
    cfe.IdentarXML = true;
    cfe.AjustarTagNro = false;
    // Writing the coupon first makes the empty XMLOriginal() below say something about the
    // clearing, not about a document that was never written.
    cfe.GerarXML(false);

    cfe.ClearSessao();
    EXPECT_EQ(cfe.infCFe.ID, "35240327345678000162599000040190001234829136");
    EXPECT_EQ(cfe.Emit.xNome, "Mercearia Bom Preço Ltda");
    EXPECT_EQ(cfe.ide.CNPJ, "18407251000150");
    EXPECT_EQ(cfe.ide.signAC, kSignAC);
    EXPECT_EQ(cfe.ide.numeroCaixa, 1);
    EXPECT_EQ(cfe.ide.nserieSAT, 900004019);
    // From here on come the values of one sale, which have to go, while those checked above stay
    // for the next coupon.
    EXPECT_EQ(cfe.ide.nCFe, 0);
    EXPECT_EQ(cfe.ide.cNF, 0);
    EXPECT_EQ(cfe.ide.cDV, 0);
    EXPECT_EQ(cfe.ide.assinaturaQRCODE, "");
    EXPECT_EQ(cfe.ide.dEmi() + cfe.ide.hEmi(), 0.0);
    EXPECT_EQ(cfe.Det.Count(), 0);
    EXPECT_EQ(cfe.Pagto.Count(), 0);
    EXPECT_EQ(cfe.Pagto.vTroco, Currency());
    EXPECT_EQ(cfe.Total, sat::TTotal{});
    EXPECT_EQ(cfe.Dest, sat::TDest{});
    EXPECT_EQ(cfe.Entrega, sat::TEntrega{});
    EXPECT_TRUE(cfe.obsFisco.Empty());
    EXPECT_EQ(cfe.signature.DigestValue, "");
    EXPECT_EQ(cfe.XMLOriginal(), "");

    // Clear runs on what ClearSessao left, so the key and the issuer, still filled until here, are
    // what it has to empty.
    cfe.Clear();
    EXPECT_EQ(cfe.infCFe, sat::TInfCFe{});
    EXPECT_EQ(cfe.Emit, sat::TEmit{});
    EXPECT_EQ(cfe.ide.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    // The comparison with a fresh TEmit would hold whatever its defaults were; naming the values
    // pins the defaults themselves.
    EXPECT_EQ(cfe.Emit.cRegTribISSQN, common::TpcnRegTribISSQN::RTISSNenhum);
    EXPECT_EQ(cfe.Emit.indRatISSQN, common::TpcnindRatISSQN::irSim);
    // The writer options belong to the program, not to the coupon.
    EXPECT_TRUE(cfe.IdentarXML);
    EXPECT_FALSE(cfe.AjustarTagNro);

    // A document made by the batch list must start with the same defaults as one declared on its
    // own.
    sat::TLoteCFeCollection lote;
    sat::TCFe& novo = lote.New();
    EXPECT_EQ(novo.ide.tpAmb, common::TpcnTipoAmbiente::taHomologacao);
    EXPECT_TRUE(novo.RetirarAcentos);
    EXPECT_EQ(novo.TamanhoIdentacao, 3);
}

TEST(CFe, ListsAppendClearedItemsAndPagtoClearZeroesTheChange) {
    sat::TCFe cfe;
    sat::TDetCollectionItem& primeiro = cfe.Det.Add();
    // Marks the first item, so that a second one made as a copy of it would fail the comparison
    // below.
    primeiro.Prod.cANP = 5;
    sat::TDetCollectionItem& segundo = cfe.Det.New();
    EXPECT_EQ(cfe.Det.Count(), 2);
    EXPECT_EQ(segundo, sat::TDetCollectionItem{});
    EXPECT_EQ(segundo.Imposto.ISSQN.indIncFisc, common::TpcnindIncentivo::iiNao);
    cfe.Pagto.Add().vMP = M("1.00");
    // The change belongs to the list and not to one of its entries, so emptying the entries alone
    // would leave it behind.
    cfe.Pagto.vTroco = M("0.50");
    cfe.Pagto.Clear();
    EXPECT_EQ(cfe.Pagto.Count(), 0);
    EXPECT_EQ(cfe.Pagto.vTroco, Currency());
}

TEST(CFe, AsXMLStringGeneratesOnceAndThenKeepsTheText) {
    sat::TCFe cfe;
    PreencherCFeNormal(cfe);
    const std::string primeiro = cfe.AsXMLString();
    EXPECT_EQ(primeiro,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + ReadFile(FixturePath("cfe/cfe-normal-completo.xml")));
    // Changed by hand, the document still answers the text it has.
    cfe.Total.vCFe = M("1.00");
    EXPECT_EQ(cfe.AsXMLString(), primeiro);
    // GerarXML writes from the fields again, so the total of 1.00 reaches its text although
    // AsXMLString did not show it.
    EXPECT_NE(cfe.GerarXML(false), primeiro);
}

TEST(CFe, GeneratedTextIsDeclaredUTF8OnceAndParses) {
    sat::TCFe cfe;
    cfe.LoadFromFile(FixturePath("cfe/cfe-dispositivo-assinado.xml"));
    // With the default, accents are stripped on writing, and the "Óleo" looked for below would
    // never appear.
    cfe.RetirarAcentos = false;
    const std::string texto = cfe.GerarXML(false);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(texto.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe ", 0), 0U);
    // Starting at 1 skips the declaration just checked, so a hit would be a second one.
    EXPECT_EQ(texto.find("<?xml", 1), std::string::npos);
    EXPECT_TRUE(platform::IsValidUtf8(texto));
    EXPECT_NE(texto.find("Óleo diesel S10"), std::string::npos);
    platform::XmlDocument documento;
    EXPECT_NO_THROW(documento.LoadFromXml(texto));
}

TEST(CFe, AttributesHoldingQuotesAndMarkupRoundTrip) {
    const std::string valor = "a\"b<c&d'e>";
    sat::TCFe cfe;
    PreencherCFeNormal(cfe);
    cfe.infCFe.ID = valor;
    cfe.Det[0].Prod.obsFiscoDet[0].xCampoDet = valor;
    cfe.obsFisco[0].xCampo = valor;

    const std::string texto = cfe.GerarXML(false);
    platform::XmlDocument documento;
    ASSERT_NO_THROW(documento.LoadFromXml(texto));
    // Reading through the XML parser checks the escaping on its own, apart from the coupon's
    // reader.
    const platform::XmlNode infCFe = documento.Root().FindAnyNs("infCFe");
    EXPECT_EQ(infCFe.Attribute("Id").Text(), valor);
    EXPECT_EQ(infCFe.FindAnyNs("obsFisco").Attribute("xCampo").Text(), valor);

    sat::TCFe lido;
    lido.SetXMLString(texto);
    EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xCampoDet, valor);
    EXPECT_EQ(lido.obsFisco[0].xCampo, valor);
    // The key loses every "CFE" and is upper-cased, as any key read.
    EXPECT_EQ(lido.infCFe.ID, "A\"B<C&D'E>");
}

TEST_F(CFeArquivos, OneCouponInItsThreeEncodingsReadsToOneModel) {
    const std::string utf8 = ReadFile(FixturePath("cfe/cfe-dispositivo-assinado.xml"));
    sat::TCFe referencia;
    referencia.SetXMLString(utf8);
    // The "ç" matters: without a character outside ASCII the UTF-8 and Windows-1252 files would
    // hold the same bytes and the test would prove nothing.
    ASSERT_EQ(referencia.Emit.xNome, "Mercearia Bom Preço Ltda");

    const struct {
        const char* nome;
        std::string bytes;
    } arquivos[] = {
        {"utf8.xml", utf8},
        {"utf8-bom.xml", "\xEF\xBB\xBF" + utf8},
        {"windows1252.xml", platform::Utf8ToWindows1252(utf8)},
    };
    for (const auto& arquivo : arquivos) {
        SCOPED_TRACE(arquivo.nome);
        sat::TCFe cfe;
        EXPECT_TRUE(cfe.LoadFromFile(Gravar(arquivo.nome, arquivo.bytes)));
        ConferirCFe(referencia, cfe);
        EXPECT_EQ(cfe.signature.URI, referencia.signature.URI);
        // The file's text as decoded once: UTF-8, without the mark.
        EXPECT_EQ(cfe.XMLOriginal(), utf8 + "\r\n");
    }
}

TEST_F(CFeArquivos, SaveToFileWritesTheTextAsItIs) {
    sat::TCFe cfe;
    PreencherCFeSimples(cfe);
    const auto caminho = pasta_ / "saida.xml";
    // Earlier content in the file shows that saving replaces it and does not append to it.
    std::ofstream(caminho) << "texto anterior, mais longo que nada";
    EXPECT_TRUE(cfe.SaveToFile(caminho));
    EXPECT_EQ(ReadFile(caminho), cfe.XMLOriginal());
    EXPECT_EQ(cfe.NomeArquivo, caminho.string());

    // The expected model is read from the saved text, not taken from cfe, because writing may
    // change values, such as stripping accents.
    sat::TCFe esperado;
    esperado.SetXMLString(cfe.XMLOriginal());
    sat::TCFe lido;
    lido.LoadFromFile(caminho);
    ConferirCFe(esperado, lido);

    // Saving does not create the missing folder: it throws, as loading a file that does not exist
    // does.
    EXPECT_THROW(cfe.SaveToFile(pasta_ / "sem-pasta" / "x.xml"), platform::Exception);
    EXPECT_THROW(cfe.LoadFromFile(pasta_ / "nao-existe.xml"), platform::Exception);
}

}  // namespace
}  // namespace quorlen::test
