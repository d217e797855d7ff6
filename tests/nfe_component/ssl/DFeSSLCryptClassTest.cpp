/*
 * Checks how a certificate configured by URL is fetched, kept in a cache file and loaded. A
 * loopback server publishes a PFX, the fixture writes a cache of chosen age and remaining
 * validity, and the number of requests shows whether the cache or the download was used. URLPFX
 * and ArquivoPFX have to be set together, the second then naming the cache. Refused downloads are
 * covered as well: another company's certificate, an HTTP error and unreadable content.
 */
#include "fiscal/nfe_component/ssl/DFeSSLCryptClass.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "fiscal/common/DFeException.h"
#include "platform/Clock.h"
#include "tests/nfe_component/ssl/SSLTestSupport.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace quorlen::nfecomp {
namespace {

using test::Mensagem;
namespace fs = std::filesystem;
using test::LoopbackHttpsServer;
using test::ScriptedReply;

// URLPFX: the PFX is published without a client certificate, as a download is.
class TDFeSSLCryptClassTest : public ::testing::Test {
protected:
    // Only the path is composed here; the "certificados" folder does not exist until something is
    // written to it.
    void SetUp() override {
        pasta = test::MakeTempDir("quorlen-urlpfx");
        cache = pasta / "certificados" / "a1.pfx";
    }
    // Runs after a failed assertion too, so no generated key stays behind in the temporary folder.
    void TearDown() override { fs::remove_all(pasta); }

    // The CNPJ goes into the common name after the colon, where the facade reads it, and the
    // password is the one that ConfigurarA1 gives the facade.
    std::string Pfx(int dias, const std::string& cnpj = test::kCnpjA1) {
        return test::MakePfx(test::MakeA1({.commonName = "EMPRESA TESTE LTDA:" + cnpj, .validDays = dias}),
                             test::kSenhaA1, test::PfxForm::Legacy);
    }

    void GravarCache(const std::string& pfx, std::chrono::hours idade) {
        fs::create_directories(cache.parent_path());
        // The temporary stream is closed at the end of this statement. It has to be, because a
        // later flush would overwrite the modification time set on the next line.
        std::ofstream(cache, std::ios::binary) << pfx;
        fs::last_write_time(cache, fs::file_time_type::clock::now() - idade);
    }

    // The order matters: setting the URL empties the PFX data left by ConfigurarA1, and the file
    // set afterwards is kept beside the URL as its cache.
    void Configurar(TDFeSSL& ssl, const LoopbackHttpsServer& servidor) {
        test::ConfigurarA1(ssl);
        ssl.SetURLPFX(servidor.Url("/a1.pfx"));
        ssl.SetArquivoPFX(cache.string());
    }

    fs::path pasta;
    fs::path cache;
};

TEST_F(TDFeSSLCryptClassTest, TheCacheServesWhileItsCertificateHasMoreThanFifteenDaysOrWasWrittenToday) {
    const std::string publicado = Pfx(365);
    LoopbackHttpsServer servidor([&](const test::RecordedRequest&, size_t) { return ScriptedReply(200, publicado); },
                                 {.requireClientCertificate = false});
    struct Caso {
        const char* nome;
        int diasRestantes;
        int horasDeIdade;
        bool baixa;
    };
    // With 16 days left even a cache two days old serves. With 15 the writing date decides:
    // yesterday's file is downloaded again and today's is not, which limits the downloads to one a
    // day near the end of validity.
    const Caso casos[] = {
        {"16 days left", 16, 48, false},
        {"15 days left, written yesterday", 15, 24, true},
        {"15 days left, written today", 15, 0, false},
        {"expired, written a week ago", -1, 24 * 7, true},
    };
    // The server is shared by the cases, so this is a running total; it ends at 2.
    size_t pedidos = 0;
    for (const auto& caso : casos) {
        GravarCache(Pfx(caso.diasRestantes), std::chrono::hours(caso.horasDeIdade));
        TDFeSSL ssl;
        Configurar(ssl, servidor);
        ssl.CarregarCertificado();
        if (caso.baixa) ++pedidos;
        EXPECT_EQ(servidor.Requests().size(), pedidos) << caso.nome;
        // Both dates are cut to whole days, so the time of day cannot disturb the comparison. 365
        // means that the published certificate was loaded.
        const double dias = platform::DateOf(ssl.CertDataVenc()) - platform::Date();
        EXPECT_EQ(dias, caso.baixa ? 365 : caso.diasRestantes) << caso.nome;
        // The file must be replaced exactly when a download took place.
        EXPECT_EQ(test::ReadFile(cache) == publicado, caso.baixa) << caso.nome;
        // Loading went through DadosPFX.
        EXPECT_EQ(ssl.URLPFX(), "");
        EXPECT_EQ(ssl.ArquivoPFX(), "");
    }
}

TEST_F(TDFeSSLCryptClassTest, ADownloadWritesTheCacheForItsOwnerOnlyAndAnUnreadableCacheIsDownloadedAgain) {
    const std::string publicado = Pfx(365);
    LoopbackHttpsServer servidor([&](const test::RecordedRequest&, size_t) { return ScriptedReply(200, publicado); },
                                 {.requireClientCertificate = false});
    // Written just now, so its age gives no reason to download; only the unreadable content does.
    GravarCache("não é um PFX", std::chrono::hours(0));
    TDFeSSL ssl;
    Configurar(ssl, servidor);
    EXPECT_EQ(ssl.CertCNPJ(), test::kCnpjA1);
    ASSERT_EQ(servidor.Requests().size(), 1u);
    EXPECT_EQ(servidor.Requests()[0].method, "GET");
    // The download presents no client certificate, as none is loaded yet.
    EXPECT_EQ(servidor.Requests()[0].clientSerialHex, "");
    EXPECT_EQ(test::ReadFile(cache), publicado);
    struct stat info {};
    ASSERT_EQ(stat(cache.c_str(), &info), 0);
    // The file holds a private key, so only its owner may read and write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing of the temporary file is left beside the cache.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache.parent_path()), fs::directory_iterator()), 1);
    // The download works without a client certificate, but the setting must be on again afterwards
    // for the sends that follow.
    EXPECT_TRUE(ssl.UseCertificateHTTP());
}

TEST_F(TDFeSSLCryptClassTest, ADownloadThatFailsOrBringsAnotherCompanyIsRefused) {
    // The handler captures this text and the status by reference, so assigning to them later
    // changes what the running server answers.
    std::string publicado = Pfx(365, "12345678000195");
    int status = 200;
    LoopbackHttpsServer servidor([&](const test::RecordedRequest&, size_t) { return ScriptedReply(status, publicado); },
                                 {.requireClientCertificate = false});
    // Ten days left and two days old forces the download, yet this certificate still supplies the
    // current CNPJ with which the downloaded one is compared.
    GravarCache(Pfx(10), std::chrono::hours(48));
    TDFeSSL ssl;
    Configurar(ssl, servidor);
    const std::string url = servidor.Url("/a1.pfx");
    EXPECT_EQ(Mensagem([&] { ssl.CarregarCertificado(); }),
              "CNPJ do Certificado obtido de " + url + " é diferente do CNPJ atual");
    EXPECT_FALSE(ssl.CertificadoLido());

    // The body is the same corrupt text both times: with 404 the status is reported, and with 200
    // the content is.
    const std::pair<int, std::string> falhas[] = {{404, "Http erro 404, baixando Certificado de " + url},
                                                  {200, "Certificado obtido de " + url + " é inválido"}};
    // Removed so that the check in the loop proves that a failed download writes no cache.
    fs::remove(cache);
    for (const auto& [codigo, mensagem] : falhas) {
        status = codigo;
        publicado = "corrompido";
        TDFeSSL outro;
        Configurar(outro, servidor);
        EXPECT_EQ(Mensagem([&] { outro.CarregarCertificado(); }), mensagem);
        EXPECT_FALSE(fs::exists(cache));
    }
}

}  // namespace
}  // namespace quorlen::nfecomp
