/*
 * Checks that the SSL library choices kept in a general configuration stay in step with the SSL
 * facade of the component that owns it. A combined choice is spread over the crypt, HTTP and
 * signing libraries, and changing one of these makes the combined value be worked out again. With
 * an owner, a choice passes through the facade, which may refuse it, and the stored values must
 * then be the earlier ones. A configuration built without an owner has no facade to refuse
 * anything. Reading an INI goes through the same refusal.
 */
#include "fiscal/nfe_component/configuracao/GeralConf.h"

#include <gtest/gtest.h>

#include "tests/nfe_component/configuracao/ConfiguracaoTestSupport.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"

namespace quorlen::nfecomp {
namespace {

using test::ComponenteNFeTeste;

// The facade's own refusal, for comparison.
std::string RecusaDoCapicom() {
    // A fresh facade is asked directly, so the tests compare against its actual wording instead of
    // a copy of the text that could drift.
    TDFeSSL ssl;
    return test::Mensagem([&] { ssl.SetSSLCryptLib(TSSLCryptLib::cryCapicom); });
}

// Compares both sides against the same three values, so a setter that updates the configuration
// but not the facade, or the reverse, fails here.
void EsperarBibliotecas(const TGeralConf& geral, const TDFeSSL& ssl, TSSLCryptLib crypt, TSSLHttpLib http,
                        TSSLXmlSignLib xmlSign) {
    EXPECT_EQ(geral.SSLCryptLib(), crypt);
    EXPECT_EQ(geral.SSLHttpLib(), http);
    EXPECT_EQ(geral.SSLXmlSignLib(), xmlSign);
    EXPECT_EQ(ssl.SSLCryptLib(), crypt);
    EXPECT_EQ(ssl.SSLHttpLib(), http);
    EXPECT_EQ(ssl.SSLXmlSignLib(), xmlSign);
}

TEST(TGeralConf, SSLLibSetsTheThreeLibrariesAndTheFacadeFollows) {
    ComponenteNFeTeste componente;
    TGeralConf& geral = componente.Conf().Geral();

    geral.SetSSLLib(TSSLLib::libOpenSSL);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libOpenSSL);
    EsperarBibliotecas(geral, componente.SSL(), TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL,
                       TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(componente.SSL().SSLCryptClass().ClassName(), "TDFeOpenSSL");

    // The refusal must surface unchanged and leave both sides as the earlier libOpenSSL choice set
    // them, with no half-applied combination.
    EXPECT_EQ(test::Mensagem([&] { geral.SetSSLLib(TSSLLib::libCapicom); }), RecusaDoCapicom());
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libOpenSSL);
    EsperarBibliotecas(geral, componente.SSL(), TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL,
                       TSSLXmlSignLib::xsLibXml2);

    // Recalculation is back on after the refusal.
    geral.SetSSLHttpLib(TSSLHttpLib::httpIndy);
    // OpenSSL for crypt with Indy for HTTP matches no named combination, so the combined value
    // falls to libCustom.
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(componente.SSL().SSLHttpLib(), TSSLHttpLib::httpIndy);

    geral.SetSSLLib(TSSLLib::libWinCrypt);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libWinCrypt);
    EsperarBibliotecas(geral, componente.SSL(), TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp,
                       TSSLXmlSignLib::xsLibXml2);

    // libCustom names no libraries of its own, so choosing it keeps the crypt library set by
    // libWinCrypt.
    geral.SetSSLLib(TSSLLib::libCustom);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libCustom);
    EXPECT_EQ(geral.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
}

TEST(TGeralConf, ARefusedLibraryLeavesTheStoredOne) {
    ComponenteNFeTeste componente;
    TGeralConf& geral = componente.Conf().Geral();
    geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The compared text is what the helper gives when nothing is thrown, so this asks for a
    // refusal without fixing its wording.
    EXPECT_NE(test::Mensagem([&] { geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml); }), "(nada lançado)");
    EXPECT_EQ(geral.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(componente.SSL().SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(geral.SSLLib(), TSSLLib::libCustom);
}

TEST(TGeralConf, WithoutAnOwnerEveryCombinationIsStored) {
    TConfiguracoes conf;
    conf.Geral().SetSSLLib(TSSLLib::libCapicomIndy);
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libCapicomIndy);
    EXPECT_EQ(conf.Geral().SSLCryptLib(), TSSLCryptLib::cryCapicom);
    EXPECT_EQ(conf.Geral().SSLHttpLib(), TSSLHttpLib::httpIndy);
    EXPECT_EQ(conf.Geral().SSLXmlSignLib(), TSSLXmlSignLib::xsMsXmlCapicom);
    // Crypt and signing are still the Capicom ones, so changing Indy to WinINet turns
    // libCapicomIndy into libCapicom.
    conf.Geral().SetSSLHttpLib(TSSLHttpLib::httpWinINet);
    EXPECT_EQ(conf.Geral().SSLLib(), TSSLLib::libCapicom);
}

TEST(TGeralConf, ReadingARefusedLibraryFromAnIniRaises) {
    ComponenteNFeTeste componente;
    platform::IniFile ini;
    // The number 2 selects cryCapicom, as the message expected below shows.
    ini.LoadFromText("[DFe]\r\nSSLCryptLib=2\r\n");
    EXPECT_EQ(test::Mensagem([&] { componente.Conf().LerIni(ini); }), RecusaDoCapicom());
    EXPECT_EQ(componente.Conf().Geral().SSLCryptLib(), TSSLCryptLib::cryNone);
}

}  // namespace
}  // namespace quorlen::nfecomp
