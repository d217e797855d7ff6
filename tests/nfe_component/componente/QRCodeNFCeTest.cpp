// The NFC-e's QR code against golden addresses whose hashes were computed
// apart from the program (openssl sha1 over the documented string + CSC).
#include "fiscal/nfe_component/componente/QRCodeNFCe.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe_component/componente/NFeException.h"
#include "tests/nfe_component/componente/DAZoNFeTestSupport.h"
#include "tests/support/ProcessGuards.h"

namespace quorlen::test {
namespace {

using nfe::TpcnVersaoQrCode;

// The two keys differ in one digit, the 35th, which holds the emission type: 1 for a normal
// emission in kOnline, 9 for offline contingency in kOffline. The version 2 address turns on it:
// only the offline one carries the day, the total and the digest.
constexpr const char* kOnline = "35240111222333000181650010000000011000000010";
constexpr const char* kOffline = "35240111222333000181650010000000019000000010";

// Holds one note's data fixed, so that a test varies just the version, the state, the key and the
// base. Some values are given raw, and the expected addresses show them changed: the key loses its
// NFe prefix, the recipient its blanks, and 10.5 is written 10.50.
nfecomp::TQRCodeNFCe QRCode(TpcnVersaoQrCode versao, int cUF, const std::string& chave, const std::string& base) {
    nfecomp::TQRCodeNFCe qr;
    qr.URLBase = base;
    qr.Versao = versao;
    qr.cUF = cUF;
    qr.TipoAmbiente = common::TpcnTipoAmbiente::taHomologacao;
    qr.ChaveNFe = "NFe" + chave;
    qr.Destinatario = " 11444777000161 ";
    // Version 1 writes this text whole, each character as two hex digits, so 2024 becomes
    // 32303234. Version 2 writes just the day, 15, and only for an offline key.
    qr.DataHoraEmissao = "2024-01-15T10:20:30-03:00";
    qr.ValorTotalNF = platform::Currency::FromDouble(10.5);
    qr.ValorTotalICMS = platform::Currency::FromDouble(1.23);
    qr.DigestValue = "abc=";
    // Version 1 writes this as 000001, version 2 as 1.
    qr.IdCSC = "000001";
    qr.CSC = kCSC;
    return qr;
}

TEST(QRCodeNFCe, AddressesMatchTheGoldenTable) {
    struct Caso {
        TpcnVersaoQrCode versao;
        int cUF;
        std::string chave;
        const char* base;
        std::string esperado;
    };
    const std::string v1 = "chNFe=%&nVersao=100&tpAmb=2&cDest=11444777000161&dhEmi=";
    // The text must hold a %: with none, find gives npos and replace throws std::out_of_range.
    const auto troca = [](std::string texto, const std::string& chave) {
        return texto.replace(texto.find('%'), 1, chave);
    };
    const std::string chave33 = "33" + std::string(kOnline).substr(2);
    const std::string offline33 = "33" + std::string(kOffline).substr(2);
    // Each version is tried with state 35 and state 33, which differ in the case of the hex
    // digits: the digest abc= gives 6162633d for 35 and 6162633D for 33. The bases try the joint:
    // ?p= is added when absent and not doubled when present, and a base with a query of its own,
    // ?uf=rj, goes on with &.
    const Caso casos[] = {
        {TpcnVersaoQrCode::veqr200, 35, kOnline, "https://qr.exemplo/nfce",
         std::string("https://qr.exemplo/nfce?p=") + kOnline + "|2|2|1|DFBE45A98D8686BBB564536F5C4BBCD19353E3B1"},
        {TpcnVersaoQrCode::veqr200, 35, kOffline, "https://qr.exemplo/nfce?p=",
         std::string("https://qr.exemplo/nfce?p=") + kOffline +
             "|2|2|15|10.50|6162633d|1|0775D627A2EC8A948E7DFF471CADC4FA64F56876"},
        {TpcnVersaoQrCode::veqr200, 33, offline33, "https://qr.exemplo/nfce",
         "https://qr.exemplo/nfce?p=" + offline33 +
             "|2|2|15|10.50|6162633D|1|A4068EAA3731B377D1ED0111A2944DC205AFCE91"},
        {TpcnVersaoQrCode::veqr100, 35, kOnline, "https://qr.exemplo/consulta",
         "https://qr.exemplo/consulta?" + troca(v1, kOnline) +
             "323032342d30312d31355431303a32303a33302d30333a3030&vNF=10.50&vICMS=1.23&digVal=6162633d&cIdToken="
             "000001&cHashQRCode=3D0796DBBEE4AAE1EC9B8767C9EAB4BC33D12773"},
        {TpcnVersaoQrCode::veqr100, 33, chave33, "https://qr.exemplo/consulta?uf=rj",
         "https://qr.exemplo/consulta?uf=rj&" + troca(v1, chave33) +
             "323032342D30312D31355431303A32303A33302D30333A3030&vNF=10.50&vICMS=1.23&digVal=6162633D&cIdToken="
             "000001&cHashQRCode=4577735651DC7F48A9AEED47ABC465F855D18A06"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        EXPECT_EQ(nfecomp::MontarURLQRCode(QRCode(caso.versao, caso.cUF, caso.chave, caso.base)), caso.esperado);
    }
}

TEST(QRCodeNFCe, AnEmptyCscIsRefusedByName) {
    nfecomp::TQRCodeNFCe qr = QRCode(TpcnVersaoQrCode::veqr200, 35, kOnline, "https://qr.exemplo/nfce");
    // Only the CSC is emptied, so the refusal can have no other cause.
    qr.CSC.clear();
    // The call is made twice because EXPECT_THROW checks the type but keeps the message from the
    // test; the second call reads it.
    EXPECT_THROW(nfecomp::MontarURLQRCode(qr), nfecomp::EDAZoNFeException);
    EXPECT_NE(Mensagem([&] { nfecomp::MontarURLQRCode(qr); }).find("CSC (Código de Segurança do Contribuinte)"),
              std::string::npos);
}

// The component takes the address from its service table, the CSC from its
// configuration and the emission as the document writes it.
TEST(QRCodeNFCe, TheComponentBuildsTheSameAddressFromItsTable) {
    ComponenteNFe componente;
    // Given as 1 here and as 000001 in QRCode(); version 2 must write both as 1 for the addresses
    // to agree.
    componente.nfe.Configuracoes().Geral().SetIdCSC("1");
    const platform::TDateTime emissao = platform::EncodeDateTime(2024, 1, 15, 10, 20, 30);
    // The recipient is empty although QRCode() has one, as the version 2 address carries none. The
    // offline key makes the day, the total and the digest count in the comparison.
    const std::string url = componente.nfe.GetURLQRCode(35, common::TpcnTipoAmbiente::taHomologacao, kOffline, "",
                                                        emissao, platform::Currency::FromDouble(10.5),
                                                        platform::Currency::FromDouble(1.23), "abc=", 4.0, "-03:00");
    const std::string base =
        componente.nfe.LerURLDeParams("NFCe", "SP", common::TpcnTipoAmbiente::taHomologacao, "URL-QRCode", 2);
    EXPECT_EQ(url, nfecomp::MontarURLQRCode(QRCode(TpcnVersaoQrCode::veqr200, 35, kOffline, base)));
    // An empty base would be the same on both sides above, so the scheme is checked on its own.
    EXPECT_EQ(url.rfind("https://", 0), 0u);
}

// A document whose emission the program set (no offset read with it) is dated
// in the configured time zone, and the program-wide one is left as it was.
TEST(QRCodeNFCe, AnEmissionWithoutItsOwnOffsetTakesTheConfiguredTimeZone) {
    ComponenteNFe componente;
    // Version 1 writes the emission with its offset. Version 2 keeps the day alone and would not
    // show which zone was used.
    componente.nfe.Configuracoes().Geral().VersaoQRCode = TpcnVersaoQrCode::veqr100;
    componente.nfe.Configuracoes().WebServices().TimeZoneConf = {platform::TTimeZoneModoDeteccao::tzManual, "-05:00"};
    // The offsets in play all differ, -05:00 configured, +01:00 program-wide and -03:00 in
    // QRCode(), so an address that takes the wrong one cannot match.
    const platform::TTimeZoneConf programa{platform::TTimeZoneModoDeteccao::tzManual, "+01:00"};
    const TimeZoneGuard fuso(programa);
    const platform::TDateTime emissao = platform::EncodeDateTime(2024, 1, 15, 10, 20, 30);
    const std::string url = componente.nfe.GetURLQRCode(35, common::TpcnTipoAmbiente::taHomologacao, kOnline,
                                                        "11444777000161", emissao, platform::Currency::FromDouble(10.5),
                                                        platform::Currency::FromDouble(1.23), "abc=", 4.0);

    const std::string base =
        componente.nfe.LerURLDeParams("NFCe", "SP", common::TpcnTipoAmbiente::taHomologacao, "URL-QRCode", 1);
    nfecomp::TQRCodeNFCe esperado = QRCode(TpcnVersaoQrCode::veqr100, 35, kOnline, base);
    // The clock time stays 10:20:30: the configured offset is attached to it, with no conversion
    // between zones.
    esperado.DataHoraEmissao = "2024-01-15T10:20:30-05:00";
    EXPECT_EQ(url, nfecomp::MontarURLQRCode(esperado));
    EXPECT_EQ(platform::TimeZoneConf(), programa);
}

}  // namespace
}  // namespace quorlen::test
