/*
 * Checks how a configuration is written to INI text and read back. A fully set configuration is
 * compared with a golden file, then read from it and written again. The other cases cover what
 * absent sections and keys do, how passwords are encoded, which values are rejected or adjusted
 * while reading, and the permissions of the saved file. The scrambling key is not taken from the
 * INI, so a reader must be given the same ChaveCryptINI before it reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"
#include "platform/Base64.h"
#include "platform/Scramble.h"
#include "platform/Text.h"
#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::ComponenteNFeTeste;

const char* const kGolden = "nfe_component/configuracao/ConfiguracoesNFe.ini";

// Starts from an empty INI, so the text holds just what the configuration itself writes, in its
// own order.
std::string Gravado(const TConfiguracoes& conf) {
    platform::IniFile ini;
    conf.GravarIni(ini);
    return ini.Text();
}

// Reads over whatever conf already holds, which lets the tests tell a kept value from an emptied
// one.
void Ler(TConfiguracoes& conf, std::string_view texto) {
    platform::IniFile ini;
    ini.LoadFromText(texto);
    conf.LerIni(ini);
}

// The fixture's line ends are made CRLF before comparing, so the way the file was checked out does
// not matter.
std::string Golden() { return platform::WithCrLfLines(test::ReadFile(test::FixturePath(kGolden))); }

TEST(IniConfiguracoesNFe, AFullySetConfigurationWritesTheGoldenText) {
    ComponenteNFeTeste componente;
    test::PreencherTudo(componente.Conf());
    EXPECT_EQ(Gravado(componente.Conf()), Golden());
}

TEST(IniConfiguracoesNFe, ReadingTheGoldenTextGivesAnEqualConfigurationThatWritesItAgain) {
    ComponenteNFeTeste preenchido;
    test::PreencherTudo(preenchido.Conf());

    ComponenteNFeTeste componente;
    // Must come before the read: the passwords in the golden text were scrambled with this key and
    // would come out wrong without it.
    componente.Conf().ChaveCryptINI = preenchido.Conf().ChaveCryptINI;
    Ler(componente.Conf(), Golden());
    EXPECT_EQ(Gravado(componente.Conf()), Golden());

    // Beyond the INI keys: what the file does not carry keeps its default.
    std::vector<std::string> lido = test::Retrato(componente.Conf());
    // Comparing the two texts alone would miss a member that the writer and the reader both leave
    // out; the member-by-member listing shows it.
    std::vector<std::string> esperado = test::Retrato(preenchido.Conf());
    // These three are filled in one configuration and left at their defaults in the other, so
    // their lines are taken out of both lists before comparing.
    for (const char* fora : {"WebServices.Params=", "WebServices.ResourceName=", "Arquivos.OrdenacaoPath="}) {
        const auto foraDoIni = [&](const std::string& linha) { return linha.starts_with(fora); };
        std::erase_if(lido, foraDoIni);
        std::erase_if(esperado, foraDoIni);
    }
    EXPECT_EQ(lido, esperado);
}

TEST(IniConfiguracoesNFe, AnIniWithoutTheNFeSectionChangesNothing) {
    ComponenteNFeTeste componente;
    test::PreencherTudo(componente.Conf());
    const std::vector<std::string> antes = test::Retrato(componente.Conf());

    std::string semNFe = Golden();
    const size_t inicio = semNFe.find("[NFe]");
    // The section runs from its header to the next bracket. If [NFe] were the last one, the search
    // would give npos and erase would cut to the end of the text.
    const size_t fim = semNFe.find("[", inicio + 1);
    ASSERT_NE(inicio, std::string::npos);
    semNFe.erase(inicio, fim - inicio);
    // Makes sure the cut really removed an NFe key; otherwise the comparison below would pass
    // without testing an absent section.
    ASSERT_EQ(semNFe.find("FormaEmissao"), std::string::npos);

    Ler(componente.Conf(), semNFe);
    EXPECT_EQ(test::Retrato(componente.Conf()), antes);
}

// The plain TConfiguracoes is used here, not TConfiguracoesNFe, so no section named after a
// document is added.
TEST(IniConfiguracoesNFe, WithoutSessaoIniOnlyTheDFeAndProxyKeysAreWritten) {
    TConfiguracoes conf;
    platform::IniFile ini;
    conf.GravarIni(ini);
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"DFe", "Proxy"}));
}

// Absent keys do not all act alike: the two passwords and the PFX bytes are cleared, while the PFX
// address keeps its earlier value. UF=RS is there to show that the read took place, since it gives
// state code 43.
TEST(IniConfiguracoesNFe, AnIniWithoutPasswordsOrPfxEmptiesThem) {
    TConfiguracoesNFe conf;
    conf.Certificados().SetDadosPFX("bytes do pfx");
    conf.Certificados().SetSenha("segredo");
    conf.WebServices().SetProxyPass("senha-proxy");
    conf.Certificados().SetURLPFX("https://loja.local/a1.pfx");
    Ler(conf, "[DFe]\r\nUF=RS\r\n");
    EXPECT_EQ(conf.Certificados().DadosPFX(), "");
    EXPECT_EQ(conf.Certificados().Senha(), "");
    EXPECT_EQ(conf.WebServices().ProxyPass(), "");
    EXPECT_EQ(conf.Certificados().URLPFX(), "https://loja.local/a1.pfx");
    EXPECT_EQ(conf.WebServices().UFCodigo(), 43);
}

// The INI a configuration writes holds the certificate, its password and the
// CSC: the file is owner-only from the moment it exists, whether it is new or
// replaces one others could read.
TEST(IniConfiguracoesNFe, TheSavedConfigurationIsOwnerOnlyAlsoOverAReadableFile) {
    namespace fs = std::filesystem;
    const auto pasta = test::MakeTempDir("conf-ini");
    TConfiguracoesNFe conf;
    conf.Certificados().SetSenha("segredo");
    conf.Geral().SetIdCSC("000001");
    conf.Geral().SetCSC("A1B2C3D4E5F6");
    platform::IniFile ini;
    conf.GravarIni(ini);
    // Without a secret in the text, the permission checks below would say nothing about protecting
    // one.
    ASSERT_NE(ini.Text().find("CSC=A1B2C3D4E5F6"), std::string::npos) << ini.Text();

    const fs::path novo = pasta / "novo.ini";
    const fs::path legivel = pasta / "legivel.ini";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // permissions change. They are set explicitly because the umask could otherwise have made the
    // file private already.
    std::ofstream(legivel) << "[DFe]\r\nUF=SP\r\n";
    fs::permissions(legivel,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // The first path does not exist yet and the second does, so one loop covers both creating and
    // replacing.
    for (const fs::path& arquivo : {novo, legivel}) {
        ini.SaveToFile(arquivo);
        // Masking with perms::all drops the bits that are not permissions; the rest must equal
        // owner read and write exactly, so an extra bit fails too.
        EXPECT_EQ(fs::status(arquivo).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << arquivo;
        // The file that already existed must hold the new text alone, with nothing of its earlier
        // UF=SP line left.
        EXPECT_EQ(test::ReadFile(arquivo), ini.Text()) << arquivo;
    }
    fs::remove_all(pasta);
}

TEST(IniConfiguracoesNFe, CertificatePasswordIsBase64AndScrambledOnlyWithChaveCryptINI) {
    struct Caso {
        const char* chave;
        std::string gravado;
    };
    // The order matters in the second case: the password is scrambled first and the result then
    // put in Base64, which keeps the scrambled bytes writable as an INI value.
    const Caso casos[] = {
        {"", platform::EncodeBase64("s3nh@ do pfx")},
        {"chave-ini", platform::EncodeBase64(platform::ScrambleText("s3nh@ do pfx", "chave-ini"))},
    };
    for (const auto& caso : casos) {
        TConfiguracoesNFe conf;
        conf.ChaveCryptINI = caso.chave;
        conf.Certificados().SetSenha("s3nh@ do pfx");
        platform::IniFile ini;
        conf.GravarIni(ini);
        EXPECT_EQ(ini.ReadString("DFe", "Senha", ""), caso.gravado) << caso.chave;

        // The reader gets the same key, and the plain password must come back whichever of the two
        // encodings was used.
        TConfiguracoesNFe lido;
        lido.ChaveCryptINI = caso.chave;
        lido.LerIni(ini);
        EXPECT_EQ(lido.Certificados().Senha(), "s3nh@ do pfx") << caso.chave;
    }
    // If scrambling left the text unchanged, both cases would pass without proving that the key
    // has an effect.
    EXPECT_NE(casos[0].gravado, casos[1].gravado);
}

TEST(IniConfiguracoesNFe, ProxyPasswordIsKeyedByChaveCryptINIOrElseTheHost) {
    struct Caso {
        const char* chave;
        const char* chaveUsada;
    };
    // A key made of blanks counts as no key, so the second case falls back to the proxy host just
    // as the first does.
    const Caso casos[] = {{"", "proxy.loja.local"}, {"   ", "proxy.loja.local"}, {"chave-ini", "chave-ini"}};
    for (const auto& caso : casos) {
        TConfiguracoesNFe conf;
        conf.ChaveCryptINI = caso.chave;
        conf.WebServices().SetProxyHost("proxy.loja.local");
        conf.WebServices().SetProxyPass("senha-proxy");
        platform::IniFile ini;
        conf.GravarIni(ini);
        EXPECT_EQ(ini.ReadString("Proxy", "Senha", ""),
                  platform::EncodeBase64(platform::ScrambleText("senha-proxy", caso.chaveUsada)))
            << "[" << caso.chave << "]";

        // The host that keys the password is the one read from the same file.
        TConfiguracoesNFe lido;
        lido.ChaveCryptINI = caso.chave;
        // A different host is set beforehand on purpose: if the password were unscrambled before
        // the file's host was taken in, the wrong key would be used in the first two cases.
        lido.WebServices().SetProxyHost("outro.host");
        lido.LerIni(ini);
        EXPECT_EQ(lido.WebServices().ProxyPass(), "senha-proxy") << "[" << caso.chave << "]";
    }
}

TEST(IniConfiguracoesNFe, ValuesThatNameNoSettingKeepTheCurrentOne) {
    // The model and the wait are moved to known values first, so a rejected 9 or -5 is seen to
    // leave NFCe and 700 in place.
    TConfiguracoesNFe conf;
    conf.Geral().SetModeloDF(nfe::TpcnModeloDF::moNFCe);
    conf.WebServices().AguardarConsultaRet = 700;
    Ler(conf,
        "[NFe]\r\nModeloDF=9\r\nVersaoDF=-1\r\nSalvarGer=talvez\r\nAguardarConsultaRet=-5\r\n"
        "IntervaloTentativas=10\r\nTentativas=0\r\nIdCSC=12\r\nCSC= abc \r\n");
    // ModeloDF=9 and VersaoDF=-1 match no enumerated value, talvez is no boolean and -5 does not
    // suit an unsigned wait, so these four keys change nothing.
    EXPECT_EQ(conf.Geral().ModeloDF(), nfe::TpcnModeloDF::moNFCe);
    EXPECT_EQ(conf.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(conf.Geral().VersaoDF, nfe::TpcnVersaoDF::ve400);
    EXPECT_TRUE(conf.Geral().Salvar);
    EXPECT_EQ(conf.WebServices().AguardarConsultaRet, 700u);
    // Read values pass through the setters.
    EXPECT_EQ(conf.WebServices().IntervaloTentativas(), 1000u);
    // A number that can be read is adjusted instead of ignored: 10 became 1000 above and 0 becomes
    // 5 here. Likewise IdCSC is padded to six digits, 12 giving 000012, and CSC loses its outer
    // blanks.
    EXPECT_EQ(conf.WebServices().Tentativas(), 5);
    EXPECT_EQ(conf.Geral().IdCSC(), "000012");
    EXPECT_EQ(conf.Geral().CSC(), "abc");
}

}  // namespace
}  // namespace quorlen::nfecomp
