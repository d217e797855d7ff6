// The SAT component's document services: a new coupon from the settings, the
// cancellation of a coupon, and the names of the documents' files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/DateTime.h"
#include "tests/cfe_sat/support/CFeModelos.h"
#include "tests/support/TestSupport.h"

namespace quorlen::test {
namespace {

namespace fs = std::filesystem;
using sat::EDAZoSATErro;
using sat::TDAZoSAT;

// Checks the SAT component's work on documents without sending a command to a device. Coupons and
// cancellations are filled by helpers or by hand, passed through the component's services and
// compared field by field or as file paths. The settings in Config supply the issuer and software
// house of a new coupon, and they stand in for an issuer that a cancellation lacks. ConfigArquivos
// decides the folders, and the document's key decides the file name.
TEST(TDAZoSAT, InicializaCFeStartsACouponFromTheSettings) {
    TDAZoSAT sat;
    sat::TDAZoSATConfig& config = sat.Config();
    config.infCFe_versaoDadosEnt = 0.08;
    config.ide_CNPJ = "18407251000150";
    config.ide_numeroCaixa = 7;
    config.ide_tpAmb = common::TpcnTipoAmbiente::taProducao;
    config.emit_CNPJ = "30291465000100";
    config.emit_IE = "123456789110";
    config.emit_IM = "98765432";
    config.emit_cRegTrib = common::TpcnRegTrib::RTRegimeNormal;
    config.emit_cRegTribISSQN = common::TpcnRegTribISSQN::RTISSNenhum;
    config.emit_indRatISSQN = common::TpcnindRatISSQN::irNao;
    sat.OnGetsignAC = [](std::string& chave) { chave = kSignAC; };

    // Shared by both calls below, so a coupon passed in and the component's own one must meet the
    // same expectations.
    const auto conferir = [](const sat::TCFe* cfe) {
        EXPECT_EQ(cfe->infCFe.versaoDadosEnt, M("0.08"));
        EXPECT_EQ(cfe->infCFe.ID, "");
        EXPECT_EQ(cfe->ide.CNPJ, "18407251000150");
        EXPECT_EQ(cfe->ide.numeroCaixa, 7);
        EXPECT_EQ(cfe->ide.tpAmb, common::TpcnTipoAmbiente::taProducao);
        EXPECT_EQ(cfe->ide.signAC, kSignAC);
        EXPECT_EQ(cfe->ide.modelo, 59);
        EXPECT_EQ(cfe->Emit.CNPJ, "30291465000100");
        EXPECT_EQ(cfe->Emit.xNome, "") << "the rest is cleared";
        EXPECT_EQ(cfe->Emit.IE, "123456789110");
        EXPECT_EQ(cfe->Emit.IM, "98765432");
        EXPECT_EQ(cfe->Emit.cRegTrib, common::TpcnRegTrib::RTRegimeNormal);
        EXPECT_EQ(cfe->Emit.cRegTribISSQN, common::TpcnRegTribISSQN::RTISSNenhum);
        EXPECT_EQ(cfe->Emit.indRatISSQN, common::TpcnindRatISSQN::irNao);
        EXPECT_EQ(cfe->Det.Count(), 0);
    };
    // The coupon is filled first so that leftovers would show: its items and the issuer's name
    // have to be gone afterwards.
    sat::TCFe outro;
    PreencherCFeSimples(outro);
    sat.InicializaCFe(&outro);
    conferir(&outro);
    PreencherCFeSimples(sat.CFe());
    // A null pointer stands for the component's own coupon.
    sat.InicializaCFe(nullptr);
    conferir(&sat.CFe());
}

// The cancellation repeats the sale's key, moment of issue, software house, till and customer. The
// total set beforehand must vanish, because the old cancellation is cleared before the copy.
TEST(TDAZoSAT, CFe2CFeCancNamesTheSaleAndCopiesWhatTheCancellationRepeats) {
    TDAZoSAT sat;
    PreencherCFeSimples(sat.CFe());
    sat.CFe().Dest.CNPJCPF = "52863714007";
    sat.CFeCanc().Total.vCFe = M("9.99");

    sat.CFe2CFeCanc();

    const sat::TCFeCanc& canc = sat.CFeCanc();
    EXPECT_EQ(canc.infCFe.versao, M("0.07"));
    // chCanc takes the key with its CFe prefix.
    EXPECT_EQ(canc.infCFe.chCanc, "CFe35240330291465000100599000040190000457316509");
    EXPECT_EQ(canc.infCFe.dEmi(), platform::EncodeDate(2024, 3, 15));
    EXPECT_EQ(canc.infCFe.hEmi(), platform::EncodeTime(9, 5, 0));
    EXPECT_EQ(canc.ide.CNPJ, "18407251000150");
    EXPECT_EQ(canc.ide.signAC, kSignAC);
    EXPECT_EQ(canc.ide.numeroCaixa, 12);
    EXPECT_EQ(canc.Dest.CNPJCPF, "52863714007");
    EXPECT_EQ(canc.Total.vCFe, M("0")) << "the cancellation was cleared first";
}

TEST(TDAZoSAT, GerarCFeIniWritesTheComponentsCoupon) {
    TDAZoSAT sat;
    ASSERT_TRUE(sat.CFe().LoadFromFile(FixturePath("cfe/cfe-normal-completo.xml")));
    EXPECT_EQ(sat.GerarCFeIni(), ReadFile(FixturePath("cfe/cfe-normal-completo.ini")));
}

// Gives each test its own component and temporary folder. Only sales get a folder here, with
// levels for CNPJ and year but not for the month.
class TDAZoSATArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        sat.ConfigArquivos().SetPastaCFeVenda((pasta / "vendas").string());
        sat.ConfigArquivos().SepararPorCNPJ = true;
        sat.ConfigArquivos().SepararPorAno = true;
    }
    void TearDown() override { fs::remove_all(pasta); }

    fs::path pasta = MakeTempDir("sat-arquivos");
    TDAZoSAT sat;
};

// Only the digits of the ID form the name, so the path parts in front of it cannot move the file
// out of its folder.
TEST_F(TDAZoSATArquivos, ADocumentsFileLiesInItsFolderNamedAfterTheDigitsOfItsKey) {
    PreencherCFeSimples(sat.CFe());
    sat.CFe().infCFe.ID = "../../CFe35240330291465000100599000040190000457316509";

    // An empty folder argument selects the configured sales folder, and an empty name selects AD
    // plus the key.
    const std::string nome = sat.CalcCFeNomeArq("", "", "-teste", ".xml");

    const fs::path pastaDoCupom = pasta / "vendas/30291465000100/2024";
    EXPECT_EQ(nome, (pastaDoCupom / "AD35240330291465000100599000040190000457316509-teste.xml").string());
    EXPECT_TRUE(fs::is_directory(pastaDoCupom)) << "the folder is made";
    // A folder and name given by the caller replace the defaults, yet the CNPJ and year levels are
    // still added.
    EXPECT_EQ(sat.CalcCFeNomeArq((pasta / "outra").string(), "meu", "", ".txt"),
              (pasta / "outra/30291465000100/2024/meu.txt").string());

    sat.CFe().infCFe.ID = "../..";
    EXPECT_THROW(sat.CalcCFeNomeArq("", "", "", ".xml"), EDAZoSATErro) << "no key, no shared file name";
}

// The name comes from the cancellation's own key if it has one, otherwise from chCanc. With digits
// in neither, the call throws.
TEST_F(TDAZoSATArquivos, ACancellationWithoutItsOwnKeyIsNamedAfterTheKeyItCancels) {
    sat.Config().emit_CNPJ = "47.382.916/0001-17";
    sat::TCFeCanc& canc = sat.CFeCanc();
    canc.infCFe.chCanc = "CFe35240347382916000117590001234560001226543217";
    // The year level follows this date of issue, hence 2023 in the expected path.
    canc.ide.SetdEmi(platform::EncodeDate(2023, 12, 31));
    sat.ConfigArquivos().SetPastaCFeCancelamento((pasta / "canc").string());

    EXPECT_EQ(sat.CalcCFeCancNomeArq(sat.ConfigArquivos().PastaCFeCancelamento(), "", "", ".xml"),
              (pasta / "canc/47382916000117/2023/ADC35240347382916000117590001234560001226543217.xml").string())
        << "without an issuer the configured one names the folder";

    canc.infCFe.ID = "35240347382916000117590001234560001231234561";
    EXPECT_EQ(fs::path(sat.CalcCFeCancNomeArq("", "", "-env", ".xml")).filename(),
              "ADC35240347382916000117590001234560001231234561-env.xml");

    canc.infCFe.ID.clear();
    canc.infCFe.chCanc = "CFe";
    EXPECT_THROW(sat.CalcCFeCancNomeArq("", "", "", ".xml"), EDAZoSATErro);
}

}  // namespace
}  // namespace quorlen::test
