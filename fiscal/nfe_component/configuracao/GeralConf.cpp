/*
 * Keeps the three library choices and the combined one consistent in both directions over one
 * table: SetSSLLib expands a combination into the three setters, and each single setter looks the
 * resulting trio up again to name it. The INI rows in Chaves serve both GravarIni and LerIni.
 * Library rows go through the setters, so reading a file also reaches the facade, whereas the
 * plain switches are written straight into their members.
 */
#include "fiscal/nfe_component/configuracao/GeralConf.h"

#include <array>
#include <vector>

#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Numbers.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

constexpr const char* kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
constexpr std::array<const char*, 5> kMarcadoresAlerta = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};

// The libraries each combined choice stands for; libCustom is every other
// combination.
struct Combinacao {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};

// Both columns of the lookup must stay unique. SetSSLLib applies each row whose lib matches, and
// CalcularSSLLib does not stop at the first hit, so of two rows with the same three libraries the
// last would win.
constexpr Combinacao kCombinacoes[] = {
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomIndy, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
};

// The rows hold member pointers and no object, so one table, built on the first call, serves every
// instance. Enumerations are stored as ordinals: reordering their members would change the meaning
// of existing files, and a member added at the end is rejected on reading until the row's last
// argument names it.
const std::vector<ini::Chave<TGeralConf>>& Chaves() {
    using C = ini::Campos<TGeralConf>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<TGeralConf>> chaves = {
        C::Ordinal(S::DFe, "SSLCryptLib", &TGeralConf::SSLCryptLib, &TGeralConf::SetSSLCryptLib,
                   TSSLCryptLib::cryWinCrypt),
        C::Ordinal(S::DFe, "SSLHttpLib", &TGeralConf::SSLHttpLib, &TGeralConf::SetSSLHttpLib, TSSLHttpLib::httpIndy),
        C::Ordinal(S::DFe, "SSLXmlSignLib", &TGeralConf::SSLXmlSignLib, &TGeralConf::SetSSLXmlSignLib,
                   TSSLXmlSignLib::xsLibXml2),
        C::Ordinal(S::Sessao, "FormaEmissao", &TGeralConf::FormaEmissao, common::TpcnTipoEmissao::teOffLine),
        C::Booleano(S::Sessao, "SalvarGer", &TGeralConf::Salvar),
        C::Booleano(S::Sessao, "ExibirErroSchema", &TGeralConf::ExibirErroSchema),
        C::Texto(S::Sessao, "FormatoAlerta", &TGeralConf::FormatoAlerta, &TGeralConf::SetFormatoAlerta),
        C::Booleano(S::Sessao, "RetirarAcentos", &TGeralConf::RetirarAcentos),
        C::Booleano(S::Sessao, "RetirarEspacos", &TGeralConf::RetirarEspacos),
        C::Booleano(S::Sessao, "IdentarXML", &TGeralConf::IdentarXML),
        C::Booleano(S::Sessao, "ValidarDigest", &TGeralConf::ValidarDigest),
    };
    return chaves;
}

}  // namespace

TGeralConf::TGeralConf(TConfiguracoes& AConfiguracoes)
    : TParteConfiguracao(AConfiguracoes), FFormatoAlerta(kFormatoAlertaPadrao) {}

// For libWinCrypt this sets cryWinCrypt, httpWinHttp and xsLibXml2. libCustom has no row, so the
// loop changes nothing and only the combined value is stored.
void TGeralConf::SetSSLLib(TSSLLib value) {
    // While the three libraries are set one by one none of them recomputes
    // the combination; every way out, a failed setter's too, allows it again.
    FCalcularSSLLib = false;
    platform::ScopeExit calcular([this] { FCalcularSSLLib = true; });
    for (const auto& combinacao : kCombinacoes) {
        if (combinacao.lib != value) continue;
        SetSSLCryptLib(combinacao.crypt);
        SetSSLHttpLib(combinacao.http);
        SetSSLXmlSignLib(combinacao.xmlSign);
    }
    FSSLLib = value;
}

// An unchanged value skips the facade but still recomputes SSLLib, unless SetSSLLib has switched
// that off. The other two library setters work alike.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib value) {
    if (value != FSSLCryptLib)
        if (TDFeSSL* ssl = FConfiguracoes.SSL()) ssl->SetSSLCryptLib(value);
    FSSLCryptLib = value;
    CalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib value) {
    if (value != FSSLHttpLib)
        if (TDFeSSL* ssl = FConfiguracoes.SSL()) ssl->SetSSLHttpLib(value);
    FSSLHttpLib = value;
    CalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value != FSSLXmlSignLib)
        if (TDFeSSL* ssl = FConfiguracoes.SSL()) ssl->SetSSLXmlSignLib(value);
    FSSLXmlSignLib = value;
    CalcularSSLLib();
}

// Starts from libCustom and lets a matching row replace it. For example, cryOpenSSL with
// httpWinHttp and xsLibXml2 matches no row and stays libCustom; changing the HTTP library to
// httpOpenSSL then gives libOpenSSL.
void TGeralConf::CalcularSSLLib() {
    if (!FCalcularSSLLib) return;
    FSSLLib = TSSLLib::libCustom;
    for (const auto& combinacao : kCombinacoes)
        if (combinacao.crypt == FSSLCryptLib && combinacao.http == FSSLHttpLib && combinacao.xmlSign == FSSLXmlSignLib)
            FSSLLib = combinacao.lib;
}

// A code text that does not parse as a number gives 0.
int TGeralConf::FormaEmissaoCodigo() const {
    return platform::StrToIntDef(common::TipoEmissaoParaTexto(FormaEmissao), 0);
}

// The check runs on reading, so the setter accepts any text: "Erro" comes back as the default,
// "Erro %MSG%" as it is. GravarIni and Assign use this getter too, so they pass on the effective
// format and not the raw text.
std::string TGeralConf::FormatoAlerta() const {
    for (const char* marcador : kMarcadoresAlerta)
        if (platform::Pos(marcador, FFormatoAlerta) > 0) return FFormatoAlerta;
    return kFormatoAlertaPadrao;
}

void TGeralConf::Assign(const TGeralConf& DeGeralConf) {
    // A libCustom source sets no library here, so the three single setters below are what carry
    // its choices over. For a named combination they find the values already in place and do not
    // call the facade again.
    SetSSLLib(DeGeralConf.SSLLib());
    SetSSLCryptLib(DeGeralConf.SSLCryptLib());
    SetSSLHttpLib(DeGeralConf.SSLHttpLib());
    SetSSLXmlSignLib(DeGeralConf.SSLXmlSignLib());
    FormaEmissao = DeGeralConf.FormaEmissao;
    Salvar = DeGeralConf.Salvar;
    ExibirErroSchema = DeGeralConf.ExibirErroSchema;
    SetFormatoAlerta(DeGeralConf.FormatoAlerta());
    RetirarAcentos = DeGeralConf.RetirarAcentos;
    RetirarEspacos = DeGeralConf.RetirarEspacos;
    ValidarDigest = DeGeralConf.ValidarDigest;
}

// The section name is fetched on each call, so a name set after construction counts. While it is
// empty, only the three library keys in "DFe" are written or read.
void TGeralConf::GravarIni(platform::IniFile& AIni) const {
    ini::Gravar(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

void TGeralConf::LerIni(const platform::IniFile& AIni) { ini::Ler(Chaves(), *this, AIni, FConfiguracoes.SessaoIni()); }

}  // namespace quorlen::nfecomp
