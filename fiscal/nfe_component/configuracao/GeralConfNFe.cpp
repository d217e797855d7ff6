/*
 * Adds the NF-e settings on top of the base part. Assign, GravarIni and LerIni each run the base
 * version first and then handle their own members, because the two key tables are separate.
 * Normalising sits in the setters, and both the INI rows and Assign go through them, so a value
 * from either source ends up in the same form.
 */
#include "fiscal/nfe_component/configuracao/GeralConfNFe.h"

#include <vector>

#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

// IdCSC, CSC and ModeloDF need their setters here: bound to the bare fields, a value read from a
// file would skip the padding or trimming, or leave ModeloDFCodigo behind.
const std::vector<ini::Chave<TGeralConfNFe>>& Chaves() {
    using G = TGeralConfNFe;
    using C = ini::Campos<G>;
    using S = ini::SecaoConfiguracao;
    static const std::vector<ini::Chave<G>> chaves = {
        C::Texto(S::Sessao, "IdCSC", &G::IdCSC, &G::SetIdCSC),
        ini::Segredo(C::Texto(S::Sessao, "CSC", &G::CSC, &G::SetCSC)),
        C::Ordinal(S::Sessao, "ModeloDF", &G::ModeloDF, &G::SetModeloDF, nfe::TpcnModeloDF::moNFCe),
        C::Ordinal(S::Sessao, "VersaoDF", &G::VersaoDF, nfe::TpcnVersaoDF::ve400),
        C::Booleano(S::Sessao, "AtualizarXMLCancelado", &G::AtualizarXMLCancelado),
        C::Ordinal(S::Sessao, "VersaoQRCode", &G::VersaoQRCode, nfe::TpcnVersaoQrCode::veqr200),
        C::Booleano(S::Sessao, "CamposFatObrigatorios", &G::CamposFatObrigatorios),
        C::Ordinal(S::Sessao, "TagNT2018005", &G::ForcarGerarTagRejeicao938, nfe::TForcarGeracaoTag::fgtSempre),
        C::Ordinal(S::Sessao, "ForcarGerarTagRejeicao906", &G::ForcarGerarTagRejeicao906,
                   nfe::TForcarGeracaoTag::fgtSempre),
    };
    return chaves;
}

// The id as a number written with six digits. Read as text, so that a long
// run of digits cannot overflow: leading zeros go, the first six digits of a
// longer number stay.
std::string SeisDigitos(const std::string& texto) {
    const std::string numero = platform::Trim(texto);
    if (!platform::StrIsNumber(numero)) return "000000";
    const size_t primeiro = numero.find_first_not_of('0');
    // "000123" gives "123" and then "000123"; "0012345678" gives "123456"; "0000" has no other
    // digit and becomes "0", then "000000". At least one and at most six digits remain, so the
    // subtraction below cannot wrap around.
    const std::string digitos = primeiro == std::string::npos ? "0" : numero.substr(primeiro, 6);
    return std::string(6 - digitos.size(), '0') + digitos;
}

}  // namespace

void TGeralConfNFe::SetModeloDF(nfe::TpcnModeloDF value) {
    FModeloDF = value;
    FModeloDFCodigo = platform::StrToIntDef(nfe::ModeloDFParaTexto(value), 0);
}

void TGeralConfNFe::SetIdCSC(const std::string& value) {
    // Also keeps an unset id empty: reading an INI without the key hands the current "" back,
    // which SeisDigitos would turn into "000000".
    if (value == FIdCSC) return;
    FIdCSC = SeisDigitos(value);
}

void TGeralConfNFe::SetCSC(const std::string& value) {
    if (value == FCSC) return;
    FCSC = platform::Trim(value);
}

void TGeralConfNFe::Assign(const TGeralConf& DeGeralConf) {
    TGeralConf::Assign(DeGeralConf);
    const auto* de = dynamic_cast<const TGeralConfNFe*>(&DeGeralConf);
    // A source of another kind has already given its base settings; the NF-e ones here keep their
    // present values.
    if (de == nullptr) return;
    SetModeloDF(de->ModeloDF());
    VersaoDF = de->VersaoDF;
    AtualizarXMLCancelado = de->AtualizarXMLCancelado;
    SetIdCSC(de->IdCSC());
    SetCSC(de->CSC());
    VersaoQRCode = de->VersaoQRCode;
    CamposFatObrigatorios = de->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = de->ForcarGerarTagRejeicao938;
    ForcarGerarTagRejeicao906 = de->ForcarGerarTagRejeicao906;
}

// The CSC row marks the INI as secret even when the CSC is empty, provided SessaoIni is not.
void TGeralConfNFe::GravarIni(platform::IniFile& AIni) const {
    TGeralConf::GravarIni(AIni);
    ini::Gravar(Chaves(), *this, AIni, Configuracoes().SessaoIni());
}

void TGeralConfNFe::LerIni(const platform::IniFile& AIni) {
    // A library refused by the facade raises here, before any NF-e key is read.
    TGeralConf::LerIni(AIni);
    ini::Ler(Chaves(), *this, AIni, Configuracoes().SessaoIni());
}

}  // namespace quorlen::nfecomp
