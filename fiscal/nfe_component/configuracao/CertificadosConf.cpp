/*
 * Holds the certificate sources and the password, and passes changes on to the SSL facade. The
 * sources go through EncaminharSSL, each with its matching facade setter, while the password has
 * its own path because it is kept scrambled. Two keys are involved: FK for the copy in memory and
 * ChaveCryptINI for the one in the INI file.
 */
#include "fiscal/nfe_component/configuracao/CertificadosConf.h"

#include <vector>

#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/configuracao/EncaminharSSL.h"
#include "platform/Base64.h"
#include "platform/Clock.h"
#include "platform/Scramble.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using C = TCertificadosConf;

const std::vector<ini::Chave<C>>& Chaves() {
    using Campos = ini::Campos<C>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<C>> chaves = {
        Campos::Texto(S::DFe, "URLPFX", &C::URLPFX, &C::SetURLPFX),
        Campos::Texto(S::DFe, "ArquivoPFX", &C::ArquivoPFX, &C::SetArquivoPFX),
        // The PFX in base64 and the password in base64 of its scrambled form;
        // both read as empty when the file lacks them.
        ini::Segredo(Campos::TextoOuVazio(
            S::DFe, "DadosPFX", [](const C& c) { return platform::EncodeBase64(c.DadosPFX()); },
            [](C& c, const std::string& texto) { c.SetDadosPFX(platform::DecodeBase64(texto)); })),
        ini::Segredo(Campos::TextoOuVazio(
            S::DFe, "Senha",
            [](const C& c) {
                // FK has no key in this table and changes with each new password, so the file form
                // uses ChaveCryptINI instead. Reading needs the same ChaveCryptINI that was in
                // place when the file was written, set before LerIni runs.
                return platform::EncodeBase64(platform::ScrambleText(c.Senha(), c.Configuracoes().ChaveCryptINI));
            },
            [](C& c, const std::string& texto) {
                c.SetSenha(platform::ScrambleText(platform::DecodeBase64(texto), c.Configuracoes().ChaveCryptINI));
            })),
        Campos::Texto(S::DFe, "NumeroSerie", &C::NumeroSerie, &C::SetNumeroSerie),
        Campos::Booleano(S::DFe, "VerificarValidade", &C::VerificarValidade),
    };
    return chaves;
}

}  // namespace

TCertificadosConf::TCertificadosConf(TConfiguracoes& AConfiguracoes) : TParteConfiguracao(AConfiguracoes) {}

void TCertificadosConf::SetURLPFX(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FURLPFX, value, &TDFeSSL::SetURLPFX);
}

void TCertificadosConf::SetArquivoPFX(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FArquivoPFX, value, &TDFeSSL::SetArquivoPFX);
}

void TCertificadosConf::SetDadosPFX(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FDadosPFX, value, &TDFeSSL::SetDadosPFX);
}

void TCertificadosConf::SetNumeroSerie(const std::string& value) {
    // Blanks are removed inside the number too: "12 ab 3f" is passed on as "12AB3F".
    const std::string numero = platform::Trim(platform::UpperCaseAscii(platform::ReplaceAll(value, " ", "")));
    EncaminharSSL(FConfiguracoes, FNumeroSerie, numero, &TDFeSSL::SetNumeroSerie);
}

// ScrambleText serves both directions: applying it again with the same key restores the text.
// FSenha and FK must therefore change together.
std::string TCertificadosConf::Senha() const { return platform::ScrambleText(FSenha, FK); }

void TCertificadosConf::SetSenha(const std::string& value) {
    // The new value is scrambled with the current key to compare it with the stored form, so this
    // test has to come before FK is replaced.
    if (platform::ScrambleText(value, FK) == FSenha) return;
    // Set at 18:42:07.125, the key is "184207125".
    FK = platform::FormatDateTime("hhnnsszzz", platform::Now());
    FSenha = platform::ScrambleText(value, FK);
    // Without a facade the password is only stored here.
    if (TDFeSSL* ssl = FConfiguracoes.SSL()) ssl->SetSenha(value);
}

void TCertificadosConf::Assign(const TCertificadosConf& DeCertificadosConf) {
    // The facade keeps one source at a time, so the order of these calls decides which of the
    // forwarded ones it ends up with. The password travels in plain through the getter and is
    // scrambled again under this object's own key.
    SetDadosPFX(DeCertificadosConf.DadosPFX());
    SetSenha(DeCertificadosConf.Senha());
    SetNumeroSerie(DeCertificadosConf.NumeroSerie());
    SetArquivoPFX(DeCertificadosConf.ArquivoPFX());
    SetURLPFX(DeCertificadosConf.URLPFX());
    VerificarValidade = DeCertificadosConf.VerificarValidade;
}

void TCertificadosConf::GravarIni(platform::IniFile& AIni) const {
    ini::Gravar(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

void TCertificadosConf::LerIni(const platform::IniFile& AIni) {
    ini::Ler(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

}  // namespace quorlen::nfecomp
