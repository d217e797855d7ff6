/*
 * Checks which folder the configuration builds for each kind of document, and that the folder then
 * exists on disk. The tests work under a temporary folder owned by the GetPathTest fixture: they
 * set flags on a configuration, call one of its GetPath functions and compare the result with the
 * path Esperado builds under the same base. The configuration takes the order of the levels from
 * its flags on the first call and keeps it, so a test that changes a flag midway has to clear
 * OrdenacaoPath before the change counts.
 */
#include "fiscal/nfe_component/configuracao/ArquivosConf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/common/DFeException.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;
using test::ComponenteNFeTeste;

// Folders under a fresh temporary folder, with the clock pinned on 5 March 2024.
class GetPathTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so the folders that the calls under test created do not pile
    // up.
    ~GetPathTest() override { fs::remove_all(base_); }

    std::string Base() const { return base_.string(); }
    // The expected folder: the base with the levels given as "a/b/c".
    std::string Esperado(const std::string& niveis) const {
        // The empty case stands apart because joining an empty path can append a trailing
        // separator, and the result would then differ from Base().
        return niveis.empty() ? Base() : (base_ / niveis).string();
    }

    // Differs from the pinned clock in year, month and day, so a result shows which of the two
    // dates was used.
    const platform::TDateTime data_ = platform::EncodeDate(2023, 11, 28);

private:
    fs::path base_ = test::MakeTempDir("quorlen-getpath");
    test::VirtualTime relogio_{platform::EncodeDateTime(2024, 3, 5, 14, 7, 9)};
};

// One row of the table: the flags, the arguments of GetPath and the folder expected. Rows are
// filled by position, with the seven flags written as 0 or 1, so moving a field here silently
// changes the meaning of the rows.
struct CasoGetPath {
    const char* descricao;
    bool cnpj, ie, modelo, ano, mes, dia, literal;
    const char* subpasta;  // of the base, given as APath
    const char* aLiteral;
    const char* CNPJ;
    const char* IE;
    bool semData;  // Data 0: the clock's date
    const char* modeloDescr;
    const char* esperado;  // under the base
};

TEST_F(GetPathTest, BuildsTheSubFoldersTheFlagsAskForAndCreatesThem) {
    // Without a year level the month carries the year, 202311, and with one it splits into
    // 2023/11. The rows with the day flag leave the month flag at 0 and still expect a month
    // level, because the day setter turns the month on.
    const CasoGetPath casos[] = {
        {"year", 0, 0, 0, 1, 0, 0, 0, "", "", "", "", false, "", "2023"},
        {"year and month", 0, 0, 0, 1, 1, 0, 0, "", "", "", "", false, "", "2023/11"},
        {"month alone: six digits", 0, 0, 0, 0, 1, 0, 0, "", "", "", "", false, "", "202311"},
        {"year, month and day", 0, 0, 0, 1, 0, 1, 0, "", "", "", "", false, "", "2023/11/28"},
        {"day alone: year and month, then day", 0, 0, 0, 0, 0, 1, 0, "", "", "", "", false, "", "202311/28"},
        {"no date: the clock's", 0, 0, 0, 1, 1, 0, 0, "", "", "", "", true, "", "2024/03"},
        {"digits of CNPJ and IE", 1, 1, 0, 0, 0, 0, 0, "", "", "11.222.333/0001-81", "110.042.490.114", false, "",
         "11222333000181/110042490114"},
        {"an empty IE adds no level", 0, 1, 0, 0, 0, 0, 0, "", "", "", "", false, "", ""},
        {"model", 0, 0, 1, 0, 0, 0, 0, "", "", "", "", false, "NFCe", "NFCe"},
        {"literal", 0, 0, 0, 0, 0, 0, 1, "", "NFe", "", "", false, "", "NFe"},
        {"a literal already ending the path is not repeated", 0, 0, 0, 0, 0, 0, 1, "NFe", "NFe", "", "", false, "",
         "NFe"},
        {"a folder name merely ending in the literal is not the literal", 0, 0, 0, 0, 0, 0, 1, "xNFe", "NFe", "", "",
         false, "", "xNFe/NFe"},
        {"every level in its order", 1, 1, 1, 1, 0, 1, 1, "", "NFe", "11222333000181", "110042490114", false, "NFCe",
         "11222333000181/110042490114/NFCe/2023/11/28/NFe"},
    };
    for (const auto& caso : casos) {
        // A new configuration for each row, since the order of levels kept by one call would
        // otherwise decide the next row's path.
        TConfiguracoes conf;
        TArquivosConf& arquivos = conf.Arquivos();
        arquivos.SepararPorCNPJ = caso.cnpj;
        arquivos.SepararPorIE = caso.ie;
        arquivos.SepararPorModelo = caso.modelo;
        arquivos.SepararPorAno = caso.ano;
        // The month has to be set before the day. Setting the month to false also turns the day
        // off, so in the reverse order a row with month 0 and day 1 would lose both levels.
        arquivos.SetSepararPorMes(caso.mes);
        arquivos.SetSepararPorDia(caso.dia);
        arquivos.AdicionarLiteral = caso.literal;
        // The start folder is not created here: for xNFe, GetPath has to make both xNFe and the
        // NFe folder below it.
        const std::string apath = *caso.subpasta ? (fs::path(Base()) / caso.subpasta).string() : Base();
        const std::string pasta =
            arquivos.GetPath(apath, caso.aLiteral, caso.CNPJ, caso.IE, caso.semData ? 0 : data_, caso.modeloDescr);
        EXPECT_EQ(pasta, Esperado(caso.esperado)) << caso.descricao;
        EXPECT_TRUE(fs::is_directory(pasta)) << caso.descricao;
    }
}

// The first call records the CNPJ level alone. Turning SepararPorAno on afterwards changes nothing
// until the list is cleared; the next call then reads the flags again and adds 2023.
TEST_F(GetPathTest, TheOrderIsTakenFromTheFlagsOnceAndKept) {
    TConfiguracoes conf;
    TArquivosConf& arquivos = conf.Arquivos();
    arquivos.SepararPorCNPJ = true;
    EXPECT_EQ(arquivos.GetPath(Base(), "", "11222333000181"), Esperado("11222333000181"));
    arquivos.SepararPorAno = true;
    EXPECT_EQ(arquivos.GetPath(Base(), "", "11222333000181", "", data_), Esperado("11222333000181"));
    arquivos.OrdenacaoPath().Clear();
    EXPECT_EQ(arquivos.GetPath(Base(), "", "11222333000181", "", data_), Esperado("11222333000181/2023"));
}

// An empty first argument makes GetPath start from PathSalvar. That setting reads with a trailing
// separator, which must not show up doubled before the year.
TEST_F(GetPathTest, WithoutAFolderTheSaveFolderIsTheBase) {
    TConfiguracoes conf;
    conf.Arquivos().SetPathSalvar(Base());
    conf.Arquivos().SepararPorAno = true;
    EXPECT_EQ(conf.Arquivos().GetPath("", "", "", "", data_), Esperado("2023"));
}

// The CNPJ and the model name are passed empty. With an owner they are filled in, the first from
// the certificate and the second from the configured model, giving the certificate's CNPJ followed
// by NFCe.
TEST_F(GetPathTest, TheOwnerGivesTheCertificatesCNPJAndTheModelName) {
    ComponenteNFeTeste componente;
    TConfiguracoesNFe& conf = componente.Conf();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Certificados().SetDadosPFX(test::MakePfx(test::TestCertificates().a1, test::kSenhaA1, test::PfxForm::Modern));
    conf.Certificados().SetSenha(test::kSenhaA1);
    conf.Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    conf.Arquivos().SepararPorCNPJ = true;
    conf.Arquivos().SepararPorModelo = true;
    EXPECT_EQ(conf.Arquivos().GetPath(Base(), "", "", "", data_, ""),
              Esperado(std::string(test::kCnpjA1) + "/NFCe"));
    // The test does not load the certificate itself, so this shows that GetPath did so to learn
    // the CNPJ.
    EXPECT_TRUE(componente.SSL().CertificadoLido());
}

// A model of 0 means that none was given: the owner's model then decides, or NFe without an owner.
// A model of 55 or 65 picks NFe or NFCe, and another number such as 7 adds no literal.
TEST_F(GetPathTest, NFeFoldersTakeTheModelsLiteral) {
    struct Caso {
        bool comDono;
        int modelo;
        const char* esperado;
    };
    const Caso casos[] = {
        {true, 0, "nfe/NFCe"},  // the owner is configured for NFC-e
        {false, 0, "nfe/NFe"}, {true, 55, "nfe/NFe"}, {true, 65, "nfe/NFCe"}, {true, 7, "nfe"},
    };
    for (const auto& caso : casos) {
        ComponenteNFeTeste componente;
        // Set to NFC-e so that the row with model 55, which expects NFe, proves that the argument
        // outweighs the owner.
        componente.Conf().Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
        TConfiguracoesNFe semDono;
        TArquivosConfNFe& arquivos = caso.comDono ? componente.Conf().Arquivos() : semDono.Arquivos();
        arquivos.AdicionarLiteral = true;
        arquivos.PathNFe = (fs::path(Base()) / "nfe").string();
        const std::string pasta = arquivos.GetPathNFe(data_, "", "", caso.modelo);
        EXPECT_EQ(pasta, Esperado(caso.esperado)) << caso.modelo << (caso.comDono ? " with owner" : " without owner");
        EXPECT_TRUE(fs::is_directory(pasta));
    }
}

// Voiding adds one literal, Inu, while events add two levels, Evento and then the kind of event,
// such as CCe.
TEST_F(GetPathTest, VoidingAndEventFoldersTakeTheirLiterals) {
    TConfiguracoesNFe conf;
    TArquivosConfNFe& arquivos = conf.Arquivos();
    arquivos.AdicionarLiteral = true;
    arquivos.SepararPorCNPJ = true;
    arquivos.PathInu = (fs::path(Base()) / "inu").string();
    arquivos.PathEvento = (fs::path(Base()) / "eventos").string();
    EXPECT_EQ(arquivos.GetPathInu("11222333000181"), Esperado("inu/11222333000181/Inu"));
    const std::string evento = arquivos.GetPathEvento(common::TpcnTpEvento::teCCe, "11222333000181", "", data_);
    EXPECT_EQ(evento, Esperado("eventos/11222333000181/Evento/CCe"));
    EXPECT_TRUE(fs::is_directory(evento));

    // Both event levels depend on this flag, so the path now ends at the CNPJ. The list is cleared
    // because the earlier calls had already fixed the order.
    arquivos.AdicionarLiteral = false;
    arquivos.OrdenacaoPath().Clear();
    EXPECT_EQ(arquivos.GetPathEvento(common::TpcnTpEvento::teCancelamento, "11222333000181"),
              Esperado("eventos/11222333000181"));
}

TEST_F(GetPathTest, DownloadFoldersStartAtTheSaveFolderAndSplitByName) {
    TConfiguracoes conf;
    TArquivosConf& arquivos = conf.Arquivos();
    arquivos.SetPathSalvar(Base());
    arquivos.AdicionarLiteral = true;
    EXPECT_EQ(arquivos.GetPathDownload("Loja Modelo Ltda."), Esperado("Down"));
    // The first call stored its start folder in PathDownload, with the trailing separator that
    // joining an empty path gives.
    EXPECT_EQ(arquivos.DownloadDFe.PathDownload, (fs::path(Base()) / "").string());

    // Takes effect without clearing OrdenacaoPath, unlike the level flags. The name loses its
    // blanks and its dot, so "Loja Modelo Ltda." becomes LojaModeloLtda.
    arquivos.DownloadDFe.SepararPorNome = true;
    EXPECT_EQ(arquivos.GetPathDownload("Loja Modelo Ltda."), Esperado("LojaModeloLtda/Down"));
    const std::string evento = arquivos.GetPathDownloadEvento(common::TpcnTpEvento::teCancelamento, "Loja 2");
    EXPECT_EQ(evento, Esperado("Loja2/Evento/Cancelamento"));
    EXPECT_TRUE(fs::is_directory(evento));
}

TEST_F(GetPathTest, AFolderThatCannotBeMadeRaises) {
    const fs::path arquivo = fs::path(Base()) / "arquivo";
    // The temporary stream closes at the end of this statement, so a regular file occupies the
    // name before GetPath tries to create a folder below it.
    std::ofstream(arquivo) << "ocupa o nome";
    TConfiguracoes conf;
    conf.Arquivos().AdicionarLiteral = true;
    try {
        conf.Arquivos().GetPath(arquivo.string(), "NFe");
        FAIL() << "nada lançado";
    } catch (const common::EDAZoDFeException& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar a pasta: " + (arquivo / "NFe").string());
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
