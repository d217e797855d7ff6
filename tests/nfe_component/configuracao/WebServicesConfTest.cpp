/*
 * Checks where the table of service addresses comes from and what the emission time receives from
 * the web service settings. A parameter file can be loaded directly, in which case a missing file
 * is an error. Loading through the settings tries the configured services file first and falls
 * back to a named resource, so a missing file is accepted there and an error arises if the
 * resource is missing too. The last test follows the state and time zone into the emission clock.
 */
#include "fiscal/nfe_component/configuracao/WebServicesConf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/common/DFeException.h"
#include "platform/Exception.h"
#include "platform/Resources.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/support/VirtualTime.h"

namespace quorlen::nfecomp {
namespace {

namespace fs = std::filesystem;

// Every test gets its own temporary folder, removed with the fixture, so files of one test cannot
// serve as another's.
class LerParamsTest : public ::testing::Test {
protected:
    ~LerParamsTest() override { fs::remove_all(pasta_); }

    // Binary mode keeps the line ends and single bytes exactly as given, which the encoding and LF
    // cases depend on.
    std::string Arquivo(const std::string& nome, const std::string& bytes) const {
        const fs::path caminho = pasta_ / nome;
        std::ofstream(caminho, std::ios::binary) << bytes;
        return caminho.string();
    }
    // Nothing creates this name in the folder, so the path has a real parent but no file.
    std::string Ausente() const { return (pasta_ / "ausente.ini").string(); }

private:
    fs::path pasta_ = test::MakeTempDir("quorlen-params");
};

const std::vector<std::string> kLinhasArquivo = {"[NFe_SP_P]", "Usar=NFe_SVRS_P", "; São Paulo"};

TEST_F(LerParamsTest, TheParameterFileBecomesTheServicesLines) {
    TConfiguracoes conf;
    // Windows-1252 text with LF line ends, as an older table may come.
    conf.LerParams(Arquivo("servicos.ini", "[NFe_SP_P]\nUsar=NFe_SVRS_P\n; S\xE3o Paulo\n"));
    // The byte E3 must have become the UTF-8 form of the same letter, and the final LF must not
    // add an empty line.
    EXPECT_EQ(conf.WebServices().Params, kLinhasArquivo);
}

TEST_F(LerParamsTest, AMissingParameterFileIsRefused) {
    TConfiguracoes conf;
    try {
        conf.LerParams(Ausente());
        FAIL() << "nada lançado";
    } catch (const common::EDAZoDFeException& e) {
        EXPECT_EQ(std::string(e.what()), "Arquivo de Parâmetro não encontrado: " + Ausente());
    }
}

TEST_F(LerParamsTest, TheServicesFileComesFirstThenTheResource) {
    platform::RegisterResource("TesteServicosConfiguracao", "[NFCe_RS_H]\r\nURL-QRCode=https://sefaz.rs.local/qr\r\n");
    TConfiguracoes conf;
    // The resource was registered in mixed case and is asked for in capitals, so the fallback
    // below works only if its name is matched without regard to case.
    conf.WebServices().ResourceName = "TESTESERVICOSCONFIGURACAO";

    // This file is UTF-8 with CRLF and has no final line end, yet must give the same lines as the
    // Windows-1252 one.
    const std::string servicos = Arquivo("servicos.ini", "[NFe_SP_P]\r\nUsar=NFe_SVRS_P\r\n; São Paulo");
    // The blanks around the path have to be trimmed for the file to be found.
    conf.Arquivos().SetIniServicos("  " + servicos + " ");
    conf.WebServices().LerParams();
    EXPECT_EQ(conf.WebServices().Params, kLinhasArquivo);

    // A missing file, a blank path and an empty file all lead to the resource. The lines must
    // replace those of the previous load, not be added to them.
    for (const std::string& semArquivo : {Ausente(), std::string("   "), Arquivo("vazio.ini", "")}) {
        conf.Arquivos().SetIniServicos(semArquivo);
        conf.WebServices().LerParams();
        EXPECT_EQ(conf.WebServices().Params,
                  (std::vector<std::string>{"[NFCe_RS_H]", "URL-QRCode=https://sefaz.rs.local/qr"}))
            << "[" << semArquivo << "]";
    }
}

TEST_F(LerParamsTest, AMissingResourceRaisesTheResourceError) {
    TConfiguracoes conf;
    conf.WebServices().ResourceName = "TesteServicosInexistentes";
    // With no file to use, the load reaches the resource, and that name is not registered.
    conf.Arquivos().SetIniServicos(Ausente());
    EXPECT_THROW(conf.WebServices().LerParams(), platform::EResNotFound);
}

TEST(TWebServicesConf, FeedsTheEmissionTimeWithItsTimeZoneAndState) {
    TConfiguracoes conf;
    conf.WebServices().SetUF("AM");
    conf.WebServices().TimeZoneConf = {platform::TTimeZoneModoDeteccao::tzManual, "-04:00"};
    const common::TConfiguracaoFusoEmissao fuso = conf.WebServices().ConfiguracaoFusoEmissao();
    EXPECT_EQ(fuso.UF, "AM");
    EXPECT_EQ(fuso.TimeZoneConf, conf.WebServices().TimeZoneConf);

    // The clock is fixed so the result does not depend on the machine: 12:00 becomes 11:00 at
    // -04:00, one hour back from the clock's own offset. In this format nn stands for minutes, as
    // mm means the month.
    test::VirtualTime relogio(platform::EncodeDateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(platform::FormatDateTime("hh:nn", common::DataHoraEmissaoFuso(fuso)), "11:00");
}

}  // namespace
}  // namespace quorlen::nfecomp
