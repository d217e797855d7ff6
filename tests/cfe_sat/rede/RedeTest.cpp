#include "fiscal/cfe_sat/rede/Rede.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fiscal/cfe_sat/rede/RedeW.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Xml.h"
#include "tests/support/TestSupport.h"

using namespace quorlen::sat;

namespace quorlen::test {
namespace {

// The element names of the document, in order.
std::vector<std::string> Elementos(const std::string& xml) {
    platform::XmlDocument doc;
    doc.LoadFromXml(xml);
    std::vector<std::string> nomes;
    for (const platform::XmlNode& filho : doc.Root().Children()) nomes.push_back(filho.LocalName());
    return nomes;
}

TRede RedeCompleta() {
    TRede r;
    r.tipoInter = TTipoInterface::infWIFI;
    r.SSID = "Loja Centro";
    r.seg = TSegSemFio::segWPA2;
    r.codigo = "Café  & <x> ";
    r.tipoLan = TTipoLan::lanPPPoE;
    r.usuario = " operador\"1' ";
    r.senha = "s&nha  ";
    r.proxy = 1;
    r.proxy_ip = "10.0.0.1";
    r.proxy_porta = 3128;
    r.proxy_user = "prox&y";
    r.proxy_senha = "<segredo>";
    return r;
}

}  // namespace
}  // namespace quorlen::test

using namespace quorlen;
using quorlen::test::Elementos;

TEST(TRede, WiredDhcpWithoutProxyIsExactlyThreeFields) {
    const TRede rede;
    EXPECT_EQ(rede.AsXMLString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<config>\r\n"
              "   <tipoInter>ETHE</tipoInter>\r\n"
              "   <tipoLan>DHCP</tipoLan>\r\n"
              "   <proxy>0</proxy>\r\n"
              "</config>\r\n");
}

TEST(TRede, FieldsFollowTheInterfaceTheAddressingAndTheProxy) {
    const struct {
        const char* caso;
        TTipoInterface tipoInter;
        TSegSemFio seg;
        TTipoLan tipoLan;
        int proxy;
        std::vector<std::string> elementos;
    } casos[] = {
        {"wifi without security", TTipoInterface::infWIFI, TSegSemFio::segNONE, TTipoLan::lanDHCP, 0,
         {"tipoInter", "SSID", "codigo", "tipoLan", "proxy"}},
        {"wifi with WEP", TTipoInterface::infWIFI, TSegSemFio::segWEP, TTipoLan::lanDHCP, 0,
         {"tipoInter", "SSID", "seg", "codigo", "tipoLan", "proxy"}},
        {"wired PPPoE", TTipoInterface::infETHE, TSegSemFio::segWPA, TTipoLan::lanPPPoE, 0,
         {"tipoInter", "tipoLan", "usuario", "senha", "proxy"}},
        {"wired fixed address", TTipoInterface::infETHE, TSegSemFio::segWPA, TTipoLan::lanIPFIX, 0,
         {"tipoInter", "tipoLan", "lanIP", "lanMask", "lanGW", "lanDNS1", "lanDNS2", "proxy"}},
        {"transparent proxy", TTipoInterface::infETHE, TSegSemFio::segNONE, TTipoLan::lanDHCP, 2,
         {"tipoInter", "tipoLan", "proxy", "proxy_ip", "proxy_porta", "proxy_user", "proxy_senha"}},
    };
    for (const auto& c : casos) {
        TRede rede;
        rede.tipoInter = c.tipoInter;
        rede.SSID = "rede";
        rede.seg = c.seg;
        rede.codigo = "chave";
        rede.tipoLan = c.tipoLan;
        rede.usuario = "u";
        rede.senha = "s";
        rede.lanIP = rede.lanGW = rede.lanDNS1 = rede.lanDNS2 = "192.168.0.1";
        rede.lanMask = "255.255.255.0";
        rede.proxy = c.proxy;
        rede.proxy_ip = "10.0.0.1";
        rede.proxy_porta = 8080;
        rede.proxy_user = "p";
        rede.proxy_senha = "q";
        EXPECT_EQ(Elementos(rede.AsXMLString()), c.elementos) << c.caso;
    }
}

TEST(TRede, NamesUsersAndPasswordsReachTheDeviceAsTyped) {
    const TRede rede = test::RedeCompleta();
    const std::string xml = rede.AsXMLString();
    EXPECT_NE(xml.find("<codigo>Café  &amp; &lt;x&gt; </codigo>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<usuario> operador&quot;1&#39; </usuario>"), std::string::npos) << xml;
    EXPECT_TRUE(platform::IsValidUtf8(xml));

    platform::XmlDocument doc;
    doc.LoadFromXml(xml);
    EXPECT_EQ(doc.Root().FindAnyNs("codigo").Text(), "Café  & <x> ");
    EXPECT_EQ(doc.Root().FindAnyNs("senha").Text(), "s&nha  ");
    EXPECT_EQ(doc.Root().FindAnyNs("proxy_senha").Text(), "<segredo>");

    TRede lida;
    lida.SetXMLString(xml);
    EXPECT_EQ(lida, rede);
    EXPECT_EQ(lida.seg, TSegSemFio::segWPA2);
}

TEST(TRede, OtherTextsAreNormalised) {
    TRede rede;
    rede.tipoLan = TTipoLan::lanIPFIX;
    rede.lanIP = "  192.168.0.10 ";
    rede.proxy = 1;
    rede.proxy_ip = "proxy   ção";
    const std::string xml = rede.AsXMLString();
    EXPECT_NE(xml.find("<lanIP>192.168.0.10</lanIP>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<proxy_ip>proxy cao</proxy_ip>"), std::string::npos) << xml;
}

TEST(TRede, ReadingTakesEveryFieldAndFallsBackOnUnknownCodes) {
    TRede rede = test::RedeCompleta();
    rede.SetXMLString(
        "<config><tipoInter>ETHE</tipoInter><SSID>x</SSID><seg>WPA3</seg><tipoLan>pppoe</tipoLan>"
        "<lanIP>1.2.3.4</lanIP><proxy>x</proxy><proxy_porta>81</proxy_porta></config>");
    EXPECT_EQ(rede.tipoInter, TTipoInterface::infETHE);
    EXPECT_EQ(rede.SSID, "x");
    EXPECT_EQ(rede.seg, TSegSemFio::segNONE);
    EXPECT_EQ(rede.tipoLan, TTipoLan::lanPPPoE);
    EXPECT_EQ(rede.lanIP, "1.2.3.4");
    EXPECT_EQ(rede.proxy, 0);
    EXPECT_EQ(rede.proxy_porta, 81);
    EXPECT_EQ(rede.codigo, "");
    EXPECT_EQ(rede.usuario, "");

    rede.SetXMLString("<outro/>");
    EXPECT_EQ(rede, TRede{});
}

// The settings are read as a parser reads them: blanks inside tags, a
// look-alike in a comment, references and split CDATA sections; the texts
// the device takes exactly keep their blanks.
TEST(TRede, ReadingSeesTheElementsAsAParserDoes) {
    TRede rede;
    rede.SetXMLString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config >\r\n<tipoInter\r\n>WIFI</tipoInter >"
        "<!--<SSID>falso</SSID>--><SSID>Loja &#67;entro</SSID><codigo>s<![CDATA[&]]><![CDATA[<x>]]>  </codigo >"
        "<tipoLan>IP&#x46;IX</tipoLan><lanIP >10.0.0.&#50;</lanIP><proxy>&#49;</proxy>"
        "<proxy_porta\t>3128</proxy_porta></config\r\n>");
    EXPECT_EQ(rede.tipoInter, TTipoInterface::infWIFI);
    EXPECT_EQ(rede.SSID, "Loja Centro");
    EXPECT_EQ(rede.codigo, "s&<x>  ");
    EXPECT_EQ(rede.tipoLan, TTipoLan::lanIPFIX);
    EXPECT_EQ(rede.lanIP, "10.0.0.2");
    EXPECT_EQ(rede.proxy, 1);
    EXPECT_EQ(rede.proxy_porta, 3128);
}

TEST(TRede, ConvertersFollowTheSharedRule) {
    bool ok = true;
    EXPECT_EQ(TipoLanDeTexto(ok, "ipfix"), TTipoLan::lanIPFIX);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TipoLanDeTexto(ok, "ADSL"), TTipoLan::lanDHCP);
    EXPECT_FALSE(ok);
    EXPECT_EQ(SegurancaRedeDeTexto(ok, ""), TSegSemFio::segNONE);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SegurancaRedeDeTexto(ok, "wpaenterprise"), TSegSemFio::segWPA_ENTERPRISE);
    EXPECT_EQ(InterfaceRedeDeTexto(ok, "wifi"), TTipoInterface::infWIFI);
    EXPECT_EQ(SegurancaRedeTexto(TSegSemFio::segWPA_PERSONAL), "WPAPERSONAL");
    EXPECT_EQ(InterfaceRedeTexto(static_cast<TTipoInterface>(7)), "");
}

TEST(TRede, SizeAlertsFailTheWriterButNotTheDocument) {
    TRede rede;
    rede.tipoInter = TTipoInterface::infWIFI;
    rede.SSID = std::string(32, 'a') + "ç";
    TRedeW escritor(rede);
    EXPECT_FALSE(escritor.GerarXml());
    ASSERT_EQ(escritor.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas[0],
              "TAG:<config> ID:C02/SSID(Nome da rede sem fio do estabelecimento) - Tamanho maior que o máximo "
              "permitido [" + rede.SSID + "].");
    EXPECT_NE(rede.AsXMLString().find(rede.SSID), std::string::npos);

    rede.SSID = std::string(31, 'a') + "ç";
    TRedeW certo(rede);
    EXPECT_TRUE(certo.GerarXml());
}

TEST(TRede, FilesAreUtf8AndDecodedOnce) {
    const auto pasta = test::MakeTempDir("rede");
    const TRede rede = test::RedeCompleta();
    const auto arquivo = pasta / "config.xml";
    ASSERT_TRUE(rede.SaveToFile(arquivo));
    EXPECT_EQ(test::ReadFile(arquivo), rede.AsXMLString());
    TRede lida;
    ASSERT_TRUE(lida.LoadFromFile(arquivo));
    EXPECT_EQ(lida, rede);

    const struct {
        const char* caso;
        std::string bytes;
    } casos[] = {
        {"UTF-8 without mark", "<config><SSID>Łódź ção</SSID></config>"},
        {"UTF-8 with mark", "\xEF\xBB\xBF<config><SSID>Łódź ção</SSID></config>"},
    };
    for (const auto& c : casos) {
        std::ofstream(pasta / "c.xml", std::ios::binary) << c.bytes;
        lida.LoadFromFile(pasta / "c.xml");
        EXPECT_EQ(lida.SSID, "Łódź ção") << c.caso;
    }
    std::ofstream(pasta / "c.xml", std::ios::binary) << "<config><SSID>S\xE3o Jo\xE3o</SSID></config>";
    lida.LoadFromFile(pasta / "c.xml");
    EXPECT_EQ(lida.SSID, "São João");

    EXPECT_THROW(lida.LoadFromFile(pasta / "nada.xml"), platform::Exception);
    std::filesystem::remove_all(pasta);
}
