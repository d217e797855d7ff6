/*
 * Keeps the web-service settings consistent whether they are set from code, copied or read from an
 * INI. One row table drives both GravarIni and LerIni, and its rows go through the setter where a
 * setting has one, so text from the file meets the same limits as a call. The proxy, time-out and
 * SSL setters also hand their value on through the owning configuration. The services table stands
 * apart: LerParams fills Params from a file or a program resource, and no INI row covers it.
 */
#include "fiscal/nfe_component/configuracao/WebServicesConf.h"

#include <algorithm>
#include <filesystem>

#include "fiscal/common/leitura/LeitorArquivo.h"
#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/configuracao/EncaminharSSL.h"
#include "platform/Base64.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Scramble.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

// The proxy password is scrambled with ChaveCryptINI, or with the proxy host
// when that key is blank.
std::string ChaveEmbaralhamentoProxy(const TWebServicesConf& webServices) {
    // Trim only decides whether the key counts as blank; a key such as " k " is used with its
    // spaces. Writing and reading must see the same key, or the password does not come back.
    const std::string& chave = webServices.Configuracoes().ChaveCryptINI;
    return platform::Trim(chave).empty() ? webServices.ProxyHost() : chave;
}

const std::vector<ini::Chave<TWebServicesConf>>& Chaves() {
    using W = TWebServicesConf;
    using C = ini::Campos<W>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<W>> chaves = {
        C::Texto(S::DFe, "UF", &W::UF, &W::SetUF),
        C::Ordinal(
            S::DFe, "TimeZone.Modo", [](const W& w) { return w.TimeZoneConf.ModoDeteccao; },
            [](W& w, platform::TTimeZoneModoDeteccao modo) { w.TimeZoneConf.ModoDeteccao = modo; },
            platform::TTimeZoneModoDeteccao::tzManual),
        C::Texto(
            S::DFe, "TimeZone.Str", [](const W& w) { return w.TimeZoneConf.TimeZoneStr; },
            [](W& w, const std::string& texto) { w.TimeZoneConf.TimeZoneStr = texto; }),
        C::Texto(S::Proxy, "Servidor", &W::ProxyHost, &W::SetProxyHost),
        C::Texto(S::Proxy, "Porta", &W::ProxyPort, &W::SetProxyPort),
        C::Texto(S::Proxy, "Usuario", &W::ProxyUser, &W::SetProxyUser),
        // Read after the host, which keys it when ChaveCryptINI is blank.
        ini::Segredo(C::TextoOuVazio(
            S::Proxy, "Senha",
            [](const W& w) {
                // Scrambling comes first and Base64 last; the reader below undoes them in the
                // opposite order with the same ScrambleText call.
                return platform::EncodeBase64(platform::ScrambleText(w.ProxyPass(), ChaveEmbaralhamentoProxy(w)));
            },
            [](W& w, const std::string& texto) {
                w.SetProxyPass(platform::ScrambleText(platform::DecodeBase64(texto), ChaveEmbaralhamentoProxy(w)));
            })),
        C::Ordinal(S::Sessao, "Ambiente", &W::Ambiente, common::TpcnTipoAmbiente::taHomologacao),
        C::Booleano(S::Sessao, "SalvarWS", &W::Salvar),
        C::Inteiro(S::Sessao, "Timeout", &W::TimeOut, &W::SetTimeOut),
        C::Booleano(S::Sessao, "TimeoutPorThread", &W::TimeOutPorThread, &W::SetTimeOutPorThread),
        C::Booleano(S::Sessao, "Visualizar", &W::Visualizar),
        C::Booleano(S::Sessao, "AjustaAguardaConsultaRet", &W::AjustaAguardaConsultaRet),
        C::Cardinal(S::Sessao, "AguardarConsultaRet", &W::AguardarConsultaRet),
        C::Cardinal(S::Sessao, "IntervaloTentativas", &W::IntervaloTentativas, &W::SetIntervaloTentativas),
        C::Inteiro(S::Sessao, "Tentativas", &W::Tentativas, &W::SetTentativas),
        C::Ordinal(S::Sessao, "SSLType", &W::SSLType, &W::SetSSLType, TSSLType::LT_SSHv2),
        C::Texto(S::Sessao, "QuebradeLinha", &W::QuebradeLinha),
    };
    return chaves;
}

std::vector<std::string> Linhas(const std::string& texto) {
    // The lines become strings of their own, so Params does not depend on the text that LerParams
    // drops on return.
    const auto linhas = platform::SplitLines(texto);
    return {linhas.begin(), linhas.end()};
}

}  // namespace

TWebServicesConf::TWebServicesConf(TConfiguracoes& AConfiguracoes) : TParteConfiguracao(AConfiguracoes) {}

void TWebServicesConf::SetUF(const std::string& value) {
    // The lookup comes before any assignment, so an unknown abbreviation leaves both FUF and
    // FUFCodigo as they were and the two always match.
    const int codigo = common::UFParaCodigoUF(value);
    if (codigo < 0) return;
    FUF = value;
    FUFCodigo = codigo;
}

int TWebServicesConf::AmbienteCodigo() const {
    // The number comes from the conversion table's text, not from the enumerator's ordinal; 0
    // means that text was not a number.
    return platform::StrToIntDef(common::TipoAmbienteParaTexto(Ambiente), 0);
}

void TWebServicesConf::SetProxyHost(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FProxyHost, value, &TDFeSSL::SetProxyHost);
}

void TWebServicesConf::SetProxyPort(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FProxyPort, value, &TDFeSSL::SetProxyPort);
}

void TWebServicesConf::SetProxyUser(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FProxyUser, value, &TDFeSSL::SetProxyUser);
}

void TWebServicesConf::SetProxyPass(const std::string& value) {
    EncaminharSSL(FConfiguracoes, FProxyPass, value, &TDFeSSL::SetProxyPass);
}

void TWebServicesConf::SetTimeOut(int value) { EncaminharSSL(FConfiguracoes, FTimeOut, value, &TDFeSSL::SetTimeOut); }

void TWebServicesConf::SetTimeOutPorThread(bool value) {
    EncaminharSSL(FConfiguracoes, FTimeOutPorThread, value, &TDFeSSL::SetTimeOutPorThread);
}

void TWebServicesConf::SetSSLType(TSSLType value) {
    EncaminharSSL(FConfiguracoes, FSSLType, value, &TDFeSSL::SetSSLType);
}

// For example, 0 and -3 both become 5, while 1 stays 1.
void TWebServicesConf::SetTentativas(int value) { FTentativas = value <= 0 ? 5 : value; }

void TWebServicesConf::SetIntervaloTentativas(uint32_t value) {
    // 200 becomes 1000 and 1500 stays. The explicit template argument is needed because the
    // literal 1000 is an int and std::max wants both arguments of one type.
    FIntervaloTentativas = std::max<uint32_t>(value, 1000);
}

std::string TWebServicesConf::LerParamsIniServicos() {
    const std::string nome = platform::Trim(FConfiguracoes.Arquivos().IniServicos());
    // A folder or a missing path fails this test, so LerParams moves on to the resource.
    if (nome.empty() || !std::filesystem::is_regular_file(nome)) return {};
    return common::LerArquivoTextoLinhas(nome);
}

std::string TWebServicesConf::LerParamsResource() {
    return common::DecodificarTextoArquivo(platform::ReadResource(ResourceName));
}

void TWebServicesConf::LerParams() {
    std::string texto = LerParamsIniServicos();
    // The test is for an empty text without trimming, so a file text of blanks alone still
    // replaces the resource.
    if (texto.empty()) texto = LerParamsResource();
    // The previous lines are replaced, not added to.
    Params = Linhas(texto);
}

void TWebServicesConf::Assign(const TWebServicesConf& DeWebServicesConf) {
    // Settings with a setter are copied through it, so the target's own configuration receives the
    // proxy, time-out and SSL values. Params is copied as it stands, without reading the file or
    // resource again.
    const TWebServicesConf& de = DeWebServicesConf;
    ResourceName = de.ResourceName;
    Visualizar = de.Visualizar;
    SetUF(de.UF());
    Ambiente = de.Ambiente;
    SetProxyHost(de.ProxyHost());
    SetProxyPort(de.ProxyPort());
    SetProxyUser(de.ProxyUser());
    SetProxyPass(de.ProxyPass());
    AguardarConsultaRet = de.AguardarConsultaRet;
    SetTentativas(de.Tentativas());
    SetIntervaloTentativas(de.IntervaloTentativas());
    AjustaAguardaConsultaRet = de.AjustaAguardaConsultaRet;
    Salvar = de.Salvar;
    QuebradeLinha = de.QuebradeLinha;
    SetSSLType(de.SSLType());
    SetTimeOut(de.TimeOut());
    SetTimeOutPorThread(de.TimeOutPorThread());
    Params = de.Params;
    TimeZoneConf = de.TimeZoneConf;
}

void TWebServicesConf::GravarIni(platform::IniFile& AIni) const {
    ini::Gravar(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

void TWebServicesConf::LerIni(const platform::IniFile& AIni) {
    // Values are applied through the row setters to this object, so reading an INI can also change
    // what the owning configuration forwards.
    ini::Ler(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

}  // namespace quorlen::nfecomp
