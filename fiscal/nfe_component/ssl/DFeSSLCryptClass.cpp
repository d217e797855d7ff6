/*
 * Loads a certificate from whichever source the facade has set and answers questions about it,
 * leaving the parsing itself to derived back ends. File and URL loads converge: both put the PFX
 * bytes in the facade's DadosPFX and then call CarregarCertificadoDeDadosPFX. CarregarCertificado
 * runs the chosen loader, then LerInfoCertificadoCarregado, and raises FpCertificadoLido last. The
 * Cert* getters start that sequence on demand and read FpDadosCertificado. The facade is shared
 * state: the loaders change its sources while they run, so they work from local copies.
 */
#include "fiscal/nfe_component/ssl/DFeSSLCryptClass.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/common/DFeException.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

namespace quorlen::nfecomp {
namespace {

using common::EDAZoDFeException;
namespace fs = std::filesystem;

std::string LerArquivo(const fs::path& arquivo) {
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) throw EDAZoDFeException("Arquivo: " + arquivo.string() + " não pode ser lido");
    std::ostringstream dados;
    dados << entrada.rdbuf();
    return dados.str();
}

platform::TDateTime DataDoArquivo(const fs::path& arquivo) {
    const auto quando = std::chrono::file_clock::to_sys(fs::last_write_time(arquivo));
    // The cast brings the file clock's duration to the one to_time_t accepts. The result is a
    // local calendar day without a time, comparable with platform::Date().
    const std::time_t instante =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(quando));
    std::tm local{};
    localtime_r(&instante, &local);
    return platform::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The cache holds a private key: only its owner may read it, and a reader never
// sees it half written.
void GravarCache(const fs::path& arquivo, const std::string& dados) {
    try {
        // A bare file name has no parent path, so there is no directory to create.
        if (arquivo.has_parent_path()) fs::create_directories(arquivo.parent_path());
        platform::WriteFileAtomically(arquivo, dados, 0600);
    } catch (const std::exception&) {
        throw EDAZoDFeException("Não foi possível gravar o certificado em " + arquivo.string());
    }
}

}  // namespace

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}

// Being noreturn, it lets the value-returning refusals below end without a return statement.
void TDFeSSLCryptClass::NaoSuportado(const std::string& operacao) const {
    throw EDAZoDFeException("\"" + operacao + "\" não suportado em: " + ClassName());
}

std::string TDFeSSLCryptClass::CertPFXData() const { return FpDFeSSL.DadosPFX(); }

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX() {
    const std::string arquivo = FpDFeSSL.ArquivoPFX();
    if (!fs::exists(arquivo)) throw EDAZoDFeException("Arquivo: " + arquivo + " não encontrado");
    FpDFeSSL.SetDadosPFX(LerArquivo(arquivo));
    CarregarCertificadoDeDadosPFX();
}

// Near expiry this limits downloads to one a day. With 16 days left the cache serves; with 15 or
// fewer it serves only if the file was written today. cnpjAtual is filled even when the answer is
// false for age, so the caller can compare holders; it stays empty when the cache fails to load.
bool TDFeSSLCryptClass::CacheAindaServe(const std::string& arquivo, std::string& cnpjAtual) {
    // A cache that no longer loads is stale: it is downloaded again.
    try {
        CarregarCertificadoDeArquivoPFX();
        LerInfoCertificadoCarregado();
    } catch (const std::exception&) {
        return false;
    }
    // Read from the field because CertCNPJ could start CarregarCertificado again, as
    // FpCertificadoLido is still false during a load.
    cnpjAtual = FpDadosCertificado.CNPJ;
    const double diasRestantes = platform::DateOf(FpDadosCertificado.DataVenc) - platform::Date();
    return diasRestantes > 15 || DataDoArquivo(arquivo) >= platform::Date();
}

void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX() {
    // Loading through DadosPFX empties the facade's URL and cache name: the
    // download keeps the ones it started with.
    const std::string url = FpDFeSSL.URLPFX();
    const std::string arquivo = FpDFeSSL.ArquivoPFX();
    std::string cnpjAtual;
    if (!arquivo.empty() && fs::exists(arquivo) && CacheAindaServe(arquivo, cnpjAtual)) return;

    // The download must not depend on the client certificate it is fetching. Since the catch below
    // absorbs a failed transfer, the caller's setting is restored in that case too.
    const bool usarCertificado = FpDFeSSL.UseCertificateHTTP();
    FpDFeSSL.SetUseCertificateHTTP(false);
    std::string corpo;
    // A transfer that fails shows in the result code, which the message reports.
    try {
        corpo = FpDFeSSL.HTTPGet(url);
    } catch (const std::exception&) {
        corpo.clear();
    }
    FpDFeSSL.SetUseCertificateHTTP(usarCertificado);
    const int codigo = FpDFeSSL.HTTPResultCode();
    if (codigo < 200 || codigo > 202)
        throw EDAZoDFeException("Http erro " + std::to_string(codigo) + ", baixando Certificado de " + url);
    const std::string invalido = "Certificado obtido de " + url + " é inválido";
    if (corpo.empty()) throw EDAZoDFeException(invalido);
    try {
        FpDFeSSL.SetDadosPFX(corpo);
        // The cache check may have loaded the old certificate; its data are dropped before the new
        // bytes are parsed.
        DescarregarCertificado();
        CarregarCertificadoDeDadosPFX();
    } catch (const std::exception&) {
        throw EDAZoDFeException(invalido);
    }
    // Compared before the cache is written, so another company's certificate never replaces the
    // cached one. Without a readable cache there is nothing to compare.
    if (!cnpjAtual.empty()) {
        LerInfoCertificadoCarregado();
        if (FpDadosCertificado.CNPJ != cnpjAtual)
            throw EDAZoDFeException("CNPJ do Certificado obtido de " + url + " é diferente do CNPJ atual");
    }
    if (!arquivo.empty()) GravarCache(arquivo, corpo);
}

// File and URL loads end here too, so a back end that overrides this method gains all three
// sources.
void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
    throw EDAZoDFeException("\"CarregarCertificadoDeDadosPFX\" não implementado em: " + ClassName());
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() { NaoSuportado("CarregarCertificadoDeNumeroSerie"); }

// Leaves FpCertificadoLido alone; DescarregarCertificado is what resets it.
void TDFeSSLCryptClass::Clear() {
    FpDadosCertificado.Clear();
    FpListaCertificados.Clear();
}

std::string TDFeSSLCryptClass::CalcHash(std::string_view, TSSLDgst, bool) { NaoSuportado("CalcHash"); }

bool TDFeSSLCryptClass::ValidarHash(std::string_view, TSSLDgst, const std::string&, bool) {
    NaoSuportado("ValidarHash");
}

void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    FpCertificadoLido = false;
}

std::string TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado("SelecionarCertificado"); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado("LerCertificadosStore"); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const std::string&) { NaoSuportado("CarregarCertificadoPublico"); }

void TDFeSSLCryptClass::CarregarCertificado() {
    DescarregarCertificado();
    Clear();
    // After a file or URL load the bytes remain in DadosPFX and the URL is empty, so a second call
    // takes the DadosPFX branch without reading the source again.
    if (!FpDFeSSL.URLPFX().empty()) {
        CarregarCertificadoDeURLPFX();
    } else if (!FpDFeSSL.DadosPFX().empty()) {
        CarregarCertificadoDeDadosPFX();
    } else if (!FpDFeSSL.ArquivoPFX().empty()) {
        CarregarCertificadoDeArquivoPFX();
    } else if (!FpDFeSSL.NumeroSerie().empty()) {
        CarregarCertificadoDeNumeroSerie();
    } else {
        throw EDAZoDFeException("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    }
    LerInfoCertificadoCarregado();
    // Set last: if any step throws, the flag stays false and the next lazy load tries again.
    FpCertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario() {
    if (!FpCertificadoLido) CarregarCertificado();
}

// An empty serial number means the data were not read. If the flag already says loaded, nothing is
// reloaded and the getters return the fields as they are.
void TDFeSSLCryptClass::CarregarDadosSeNecessario() {
    if (FpDadosCertificado.NumeroSerie.empty()) CarregarCertificadoSeNecessario();
}

// Like the getters below, the first call may read a file or download, and so may throw.
std::string TDFeSSLCryptClass::CertNumeroSerie() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.NumeroSerie;
}

std::string TDFeSSLCryptClass::CertIssuerName() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.IssuerName();
}

std::string TDFeSSLCryptClass::CertCertificadora() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.Certificadora;
}

platform::TDateTime TDFeSSLCryptClass::CertDataVenc() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.DataVenc;
}

std::string TDFeSSLCryptClass::CertSubjectName() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.SubjectName();
}

std::string TDFeSSLCryptClass::CertRazaoSocial() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.RazaoSocial;
}

std::string TDFeSSLCryptClass::CertCNPJ() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.CNPJ;
}

TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() {
    CarregarDadosSeNecessario();
    return FpDadosCertificado.Tipo;
}

}  // namespace quorlen::nfecomp
