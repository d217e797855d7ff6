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

ini::Chave<C> ChaveDadosPFX() {
    return {ini::Secao::DFe, "DadosPFX",
            [](const C& c, platform::IniFile& ini, std::string_view s, std::string_view k) {
                ini.WriteString(s, k, platform::EncodeBase64(c.DadosPFX()));
            },
            [](C& c, const platform::IniFile& ini, std::string_view s, std::string_view k) {
                c.SetDadosPFX(platform::DecodeBase64(ini.ReadString(s, k, "")));
            }};
}

ini::Chave<C> ChaveSenha() {
    return {ini::Secao::DFe, "Senha",
            [](const C& c, platform::IniFile& ini, std::string_view s, std::string_view k) {
                ini.WriteString(s, k,
                                platform::EncodeBase64(platform::ScrambleText(c.Senha(), c.Configuracoes().ChaveCryptINI)));
            },
            [](C& c, const platform::IniFile& ini, std::string_view s, std::string_view k) {
                c.SetSenha(platform::ScrambleText(platform::DecodeBase64(ini.ReadString(s, k, "")),
                                                  c.Configuracoes().ChaveCryptINI));
            }};
}

const std::vector<ini::Chave<C>>& Chaves() {
    using Campos = ini::Campos<C>;
    using S = ini::Secao;
    static const std::vector<ini::Chave<C>> chaves = {
        Campos::Texto(S::DFe, "URLPFX", &C::URLPFX, &C::SetURLPFX),
        Campos::Texto(S::DFe, "ArquivoPFX", &C::ArquivoPFX, &C::SetArquivoPFX),
        ChaveDadosPFX(),
        ChaveSenha(),
        Campos::Texto(S::DFe, "NumeroSerie", &C::NumeroSerie, &C::SetNumeroSerie),
        Campos::Booleano(S::DFe, "VerificarValidade", &C::VerificarValidade),
    };
    return chaves;
}

}  // namespace

TCertificadosConf::TCertificadosConf(TConfiguracoes& AConfiguracoes) : FConfiguracoes(AConfiguracoes) {}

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
    const std::string numero = platform::Trim(platform::UpperCaseAscii(platform::ReplaceAll(value, " ", "")));
    EncaminharSSL(FConfiguracoes, FNumeroSerie, numero, &TDFeSSL::SetNumeroSerie);
}

std::string TCertificadosConf::Senha() const { return platform::ScrambleText(FSenha, FK); }

void TCertificadosConf::SetSenha(const std::string& value) {
    if (platform::ScrambleText(value, FK) == FSenha) return;
    FK = platform::FormatDateTime("hhnnsszzz", platform::Now());
    FSenha = platform::ScrambleText(value, FK);
    if (TDFeSSL* ssl = FConfiguracoes.SSL()) ssl->SetSenha(value);
}

void TCertificadosConf::Assign(const TCertificadosConf& DeCertificadosConf) {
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
