// The SAT component's settings: the configuration objects' setters, the
// document folder CalcPath computes, and NomeDLL.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "fiscal/common/DFeException.h"
#include "platform/DateTime.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProcessGuards.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::test {
namespace {

using platform::EncodeDate;
using sat::EDAZoSATErro;
using sat::TDAZoSAT;

TEST(TDAZoSATConfig, TheCodePageAndItsUtf8Switch) {
    TDAZoSAT sat;
    sat::TDAZoSATConfig& config = sat.Config();
    EXPECT_EQ(config.PaginaDeCodigo(), 0);

    config.SetEhUTF8(true);
    EXPECT_EQ(config.PaginaDeCodigo(), 65001);
    EXPECT_TRUE(config.EhUTF8());
    config.SetEhUTF8(false);
    EXPECT_EQ(config.PaginaDeCodigo(), 0);

    config.SetPaginaDeCodigo(1252);
    config.SetEhUTF8(false);
    EXPECT_EQ(config.PaginaDeCodigo(), 1252) << "false leaves a page other than UTF-8 alone";
    config.Clear();
    EXPECT_EQ(config.PaginaDeCodigo(), 1252) << "Clear keeps the code page";

    // A page the C library cannot decode is refused and changes nothing.
    for (const uint16_t semDecodificador : {1, 28602, 9999}) {
        try {
            config.SetPaginaDeCodigo(semDecodificador);
            ADD_FAILURE() << semDecodificador;
        } catch (const EDAZoSATErro& e) {
            EXPECT_EQ(e.what(), "Página de código não suportada: " + std::to_string(semDecodificador));
        }
        EXPECT_EQ(config.PaginaDeCodigo(), 1252);
    }

    EXPECT_EQ(config.DecodificarResposta("Sess\xe3o"), "Sessão");
    config.SetEhUTF8(true);
    EXPECT_EQ(config.DecodificarResposta("Sessão"), "Sessão");
}

TEST(TDAZoSATConfig, TheSignatureBackEndIsTheComponentsSSLs) {
    using nfecomp::TSSLXmlSignLib;
    TDAZoSAT sat;
    EXPECT_EQ(sat.Config().XmlSignLib(), TSSLXmlSignLib::xsNone);
    sat.Config().SetXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_THROW(sat.Config().SetXmlSignLib(TSSLXmlSignLib::xsMsXml), common::EDAZoDFeException);
    EXPECT_EQ(sat.Config().XmlSignLib(), TSSLXmlSignLib::xsLibXml2) << "a refused back end changes neither";
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
}

TEST(TDAZoSATConfigArquivos, FoldersAreStoredTrimmedAndEmptyOnesReadBesideTheProgram) {
    TDAZoSAT sat;
    sat::TDAZoSATConfigArquivos& arquivos = sat.ConfigArquivos();
    const std::string programa = platform::ProgramFolder().string();
    EXPECT_EQ(arquivos.PastaCFeVenda(), programa + "/Vendas");
    EXPECT_EQ(arquivos.PastaCFeCancelamento(), programa + "/Cancelamentos");
    EXPECT_EQ(arquivos.PastaEnvio(), programa + "/Enviado");

    arquivos.SetPastaCFeVenda("  /dados/vendas//  ");
    arquivos.SetPastaCFeCancelamento("C:\\SAT\\Canc\\");
    arquivos.SetPastaEnvio("/dados/envio/");
    EXPECT_EQ(arquivos.PastaCFeVenda(), "/dados/vendas");
    EXPECT_EQ(arquivos.PastaCFeCancelamento(), "C:\\SAT\\Canc");
    EXPECT_EQ(arquivos.PastaEnvio(), "/dados/envio");

    arquivos.SepararPorAno = true;
    arquivos.SetSepararPorDia(true);
    EXPECT_TRUE(arquivos.SepararPorMes()) << "a day folder lives in a month folder";
    arquivos.SetSepararPorMes(false);
    EXPECT_FALSE(arquivos.SepararPorDia());

    arquivos.SalvarCFe = true;
    arquivos.PrefixoArqCFe = "X";
    arquivos.Clear();
    EXPECT_FALSE(arquivos.SalvarCFe);
    EXPECT_EQ(arquivos.PrefixoArqCFe, "AD");
    EXPECT_EQ(arquivos.PastaCFeVenda(), programa + "/Vendas");
    EXPECT_TRUE(arquivos.SepararPorAno) << "Clear leaves the year folder";
    EXPECT_EQ(arquivos.PastaEnvio(), "/dados/envio") << "and the folder of what is sent";
}

TEST(TDAZoSATConfigArquivos, ReadingAnEmptyFolderStoresItsDefault) {
    TDAZoSAT sat;
    sat::TDAZoSATConfigArquivos& arquivos = sat.ConfigArquivos();
    ProgramFolderGuard primeira("/opt/primeira");
    EXPECT_EQ(arquivos.PastaCFeVenda(), "/opt/primeira/Vendas");
    EXPECT_EQ(arquivos.PastaCFeCancelamento(), "/opt/primeira/Cancelamentos");
    EXPECT_EQ(arquivos.PastaEnvio(), "/opt/primeira/Enviado");

    // The program folder moves; what was read stays.
    ProgramFolderGuard segunda("/opt/segunda");
    EXPECT_EQ(arquivos.PastaCFeVenda(), "/opt/primeira/Vendas");
    EXPECT_EQ(arquivos.PastaCFeCancelamento(), "/opt/primeira/Cancelamentos");
    EXPECT_EQ(arquivos.PastaEnvio(), "/opt/primeira/Enviado");
    EXPECT_EQ(arquivos.CalcPath("", "", 0), "/opt/primeira/Vendas/");

    // Clear empties the two folders it resets, which read anew.
    arquivos.Clear();
    EXPECT_EQ(arquivos.PastaCFeVenda(), "/opt/segunda/Vendas");
    EXPECT_EQ(arquivos.PastaCFeCancelamento(), "/opt/segunda/Cancelamentos");
    EXPECT_EQ(arquivos.PastaEnvio(), "/opt/primeira/Enviado");
}

TEST(TDAZoSATConfigArquivos, CalcPathAddsTheSubFoldersSwitchedOn) {
    struct Caso {
        const char* pasta;
        const char* cnpj;
        bool porCNPJ, porModelo, porAno, porMes, porDia;
        platform::TDateTime data;
        const char* esperado;
    };
    const platform::TDateTime dia5 = EncodeDate(2023, 11, 5);
    const Caso casos[] = {
        {"", "", false, false, false, false, false, dia5, "/dados/vendas/"},
        {" /outra/pasta ", "", false, false, false, false, false, dia5, "/outra/pasta/"},
        {"", "27.345.678/0001-62", true, false, false, false, false, dia5, "/dados/vendas/27345678000162/"},
        {"", "", true, false, false, false, false, dia5, "/dados/vendas/30291465000100/"},
        {"", "", false, true, false, false, false, dia5, "/dados/vendas/CFe/"},
        {"", "", false, false, true, false, false, dia5, "/dados/vendas/2023/"},
        {"", "", false, false, false, true, false, dia5, "/dados/vendas/202311/"},
        {"", "", false, false, true, true, false, dia5, "/dados/vendas/2023/11/"},
        {"", "", false, false, false, false, true, dia5, "/dados/vendas/202311/05/"},
        {"", "", false, false, true, false, true, 0, "/dados/vendas/2024/03/10/"},
        {"/x", "27345678000162", true, true, true, true, true, dia5, "/x/27345678000162/CFe/2023/11/05/"},
    };
    VirtualTime relogio(platform::EncodeDateTime(2024, 3, 10, 14, 30, 0));
    for (const Caso& caso : casos) {
        TDAZoSAT sat;
        sat.Config().emit_CNPJ = "30.291.465/0001-00";
        sat::TDAZoSATConfigArquivos& arquivos = sat.ConfigArquivos();
        arquivos.SetPastaCFeVenda("/dados/vendas");
        arquivos.SepararPorCNPJ = caso.porCNPJ;
        arquivos.SepararPorModelo = caso.porModelo;
        arquivos.SepararPorAno = caso.porAno;
        arquivos.SetSepararPorMes(caso.porMes);
        arquivos.SetSepararPorDia(caso.porDia);
        EXPECT_EQ(arquivos.CalcPath(caso.pasta, caso.cnpj, caso.data), caso.esperado) << caso.esperado;
    }
}

TEST(TDAZoSATConfigArquivos, OnCalcPathHasTheLastWordWithTheReducedCNPJ) {
    TDAZoSAT sat;
    std::string cnpjVisto;
    platform::TDateTime dataVista = -1;
    sat.OnCalcPath = [&](std::string& pasta, const std::string& cnpj, platform::TDateTime data) {
        cnpjVisto = cnpj;
        dataVista = data;
        pasta += "/conferir ";
    };
    sat.ConfigArquivos().SepararPorCNPJ = true;
    EXPECT_EQ(sat.ConfigArquivos().CalcPath("/v", "27.345.678/0001-62", EncodeDate(2024, 1, 2)),
              "/v/27345678000162/conferir/");
    EXPECT_EQ(cnpjVisto, "27345678000162");
    EXPECT_EQ(dataVista, EncodeDate(2024, 1, 2));
}

TEST(TDAZoSAT, NomeDLLNamesAFileEvenWhenGivenOnlyAFolder) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "SAT.DLL"},
        {"  /opt/sat/libsat.so  ", "/opt/sat/libsat.so"},
        {"/opt/sat/", "/opt/sat/SAT.DLL"},
        {"C:\\SAT\\", "C:\\SAT\\SAT.DLL"},
        {"libsat.so", "libsat.so"},
    };
    for (const auto& [dado, esperado] : casos) {
        TDAZoSAT sat;
        sat.SetNomeDLL("outro");
        sat.SetNomeDLL(dado);
        EXPECT_EQ(sat.NomeDLL(), esperado) << dado;
    }
}

}  // namespace
}  // namespace quorlen::test
