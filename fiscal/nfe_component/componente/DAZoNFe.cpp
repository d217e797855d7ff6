/*
 * Puts the NF-e and NFC-e rules on top of the generic fiscal component: its own configuration,
 * status codes, schema choice, service lookup, the contingency key and the QR code. The lookups
 * turn the configured model, state, environment and layout version into arguments for the base's
 * service table, so changing the configuration changes the result of the next call. Consulting,
 * voiding and security-code requests fill in a service object of WebServices and execute it there.
 * Refusals raised here go through GerarException, which can return when the log handler takes them
 * as handled, so the code after each such call must still be correct.
 */
#include "fiscal/nfe_component/componente/DAZoNFe.h"

#include <algorithm>
#include <string_view>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "fiscal/nfe_component/componente/QRCodeNFCe.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

using nfe::TSchemaNFe;

namespace {

constexpr const char* kNameSpaceNFe = "http://www.portalfiscal.inf.br/nfe";

// One row shape for two tables: marca is an element name in kDocumentos and a tpEvento code in
// kEventos.
struct TMarcaSchema {
    std::string_view marca;
    TSchemaNFe schema;
};

// The documents by the element that marks them, in the order they are looked for.
constexpr TMarcaSchema kDocumentos[] = {
    {"infNFe", TSchemaNFe::schNfe},
    {"infCanc", TSchemaNFe::schcancNFe},
    {"infInut", TSchemaNFe::schInutNFe},
};

// The events by their tpEvento; any other code is a correction letter.
constexpr TMarcaSchema kEventos[] = {
    {"110111", TSchemaNFe::schEnvEventoCancNFe}, {"210200", TSchemaNFe::schEnvConfRecebto},
    {"210210", TSchemaNFe::schEnvConfRecebto},   {"210220", TSchemaNFe::schEnvConfRecebto},
    {"210240", TSchemaNFe::schEnvConfRecebto},   {"110140", TSchemaNFe::schEnvEPEC},
};

// The weights of the contingency key's check digit, from the left.
constexpr std::string_view kPesosContingencia = "43298765432987654329876543298765432";

// Sums each digit times the weight at the same position; a key starting "35" begins with 3*4 + 5*3
// = 27. A character that is not a digit adds nothing but still uses up its weight, and the shorter
// of the two lengths ends the loop, so the weights are never read past their end.
std::string DigitoContingencia(const std::string& chave) {
    int soma = 0;
    for (size_t i = 0; i < std::min(chave.size(), kPesosContingencia.size()); ++i)
        if (platform::IsDigit(chave[i])) soma += (chave[i] - '0') * (kPesosContingencia[i] - '0');
    // Remainders 0 and 1 give 0 because 11 - resto would be 11 or 10, two characters where the key
    // has room for one. A sum of 200 leaves 2 and gives 9; a sum of 210 leaves 1 and gives 0.
    const int resto = soma % 11;
    return std::to_string(resto <= 1 ? 0 : 11 - resto);
}

// The layout of a version number (4 for 4.00).
nfe::TpcnVersaoDF LeiauteDaVersao(double Versao) {
    bool ok = false;
    return nfe::NumeroParaVersaoDF(ok, Versao);
}

}  // namespace

// The base is built with its creation deferred because a virtual call made inside the base
// constructor would not reach the overrides of this class. Criar runs in this body, where
// CriarConfiguracoes and GetNameSpaceURI resolve to the NF-e versions. The document set is
// constructed before this body, so it receives a component that has no configuration yet. The
// services come after Criar, when the configuration exists.
TDAZoNFe::TDAZoNFe(platform::TDAZoComponent* AOwner) : TDAZoDFe(AOwner, CriacaoAdiada{}) {
    Criar();
    FWebServices = std::make_unique<TWebServices>(this);
}

// Defined here and not in the header, where TWebServices is only forward-declared: the unique_ptr
// needs the complete type to delete it.
TDAZoNFe::~TDAZoNFe() = default;

// Configuracoes() of this class casts to TConfiguracoesNFe without a check, so an override further
// down must also return that type or one derived from it.
std::unique_ptr<TConfiguracoes> TDAZoNFe::CriarConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

// The new status is stored before the handler is called, so a handler that reads Status() sees the
// new value. Setting the current status again calls nothing.
void TDAZoNFe::SetStatus(nfe::TStatusDAZoNFe stNewStatus) {
    if (stNewStatus == FStatus) return;
    FStatus = stNewStatus;
    if (OnStatusChange) OnStatusChange(*this);
}

void TDAZoNFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto,
                           const std::vector<std::string>& sMensagem, const std::vector<std::string>& sCC,
                           const std::vector<std::string>& Anexos, std::istream* StreamNFe, const std::string& NomeArq,
                           const std::vector<std::string>& sReplyTo, const std::vector<std::string>& sBCC) {
    // The destructor does the reset, so it also runs when the mail raises. The guard stands before
    // SetStatus so that an exception from the status handler itself leads back to stIdle too. It
    // goes to stIdle, not to the status held before the call.
    struct VoltaAoRepouso {
        TDAZoNFe& componente;
        ~VoltaAoRepouso() { componente.SetStatus(nfe::TStatusDAZoNFe::stIdle); }
    } repouso{*this};
    SetStatus(nfe::TStatusDAZoNFe::stNFeEmail);
    TDAZoDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo, sBCC);
}

// This name is the first part of the section looked up in the service table, as in "NFCe_SP_P", so
// switching Geral.ModeloDF also switches the addresses found.
std::string TDAZoNFe::GetNomeModeloDFe() const { return nfe::ModeloDFParaSigla(Configuracoes().Geral().ModeloDF()); }

std::string TDAZoNFe::GetNameSpaceURI() const { return kNameSpaceNFe; }

bool TDAZoNFe::CstatConfirmada(int AValue) { return AValue == 100 || AValue == 150; }

bool TDAZoNFe::CstatProcessado(int AValue) { return AValue == 100 || AValue == 150; }

bool TDAZoNFe::CstatCancelada(int AValue) { return AValue == 101 || AValue == 135 || AValue == 151 || AValue == 155; }

bool TDAZoNFe::EhAutorizacao(nfe::TpcnVersaoDF AVersao, nfe::TpcnModeloDF AModelo, int AUFCodigo) {
    switch (AVersao) {
        case nfe::TpcnVersaoDF::ve310:
            // The state counts only for an NFC-e of this layout: model moNFCe with state 13 gives
            // false, while moNFCe elsewhere, or another model in state 13, gives true.
            return AModelo != nfe::TpcnModeloDF::moNFCe || AUFCodigo != 13;
        case nfe::TpcnVersaoDF::ve400:
            return true;
        case nfe::TpcnVersaoDF::ve200:
        case nfe::TpcnVersaoDF::ve300:
            break;
    }
    return false;
}

// The first match in kDocumentos wins, so a text holding both infNFe and infEvento is taken as a
// document. Events are examined only after all document markers have failed.
TSchemaNFe TDAZoNFe::IdentificaSchema(const std::string& AXML) {
    // Elements, not texts: a name in a comment or inside a field marks nothing.
    const common::TTextoLeitor texto(AXML);
    for (const TMarcaSchema& documento : kDocumentos)
        if (!common::PrimeiroElemento(texto, documento.marca).empty()) return documento.schema;
    const common::TTextoLeitor infEvento = common::PrimeiroElemento(texto, "infEvento");
    if (infEvento.empty()) return TSchemaNFe::schNfe;
    // The code is read from the child of infEvento, not from anywhere in the text. "110111" gives
    // schEnvEventoCancNFe; a code absent from the table, such as "110110", falls through to
    // schEnvCCe.
    const std::string tpEvento = common::TextoDoElemento(common::ElementoFilho(infEvento, "tpEvento"));
    for (const TMarcaSchema& evento : kEventos)
        if (tpEvento == evento.marca) return evento.schema;
    return TSchemaNFe::schEnvCCe;
}

// The base calls this during its service lookup: a name returned here lets the version of the
// schema file found decide the service version, while an empty one leaves the version to the
// table.
std::string TDAZoNFe::ObterSchemaDoServico(const std::string& NomeServico) const {
    bool ok = false;
    const nfe::TLayOut layout = nfe::ServicoParaLayOut(ok, NomeServico);
    if (!ok) return {};
    const TSchemaNFe schema = nfe::LayOutParaSchemaNFe(layout);
    return schema == TSchemaNFe::schErro ? std::string() : nfe::SchemaNFeParaTexto(schema);
}

// The layout goes through its service name so that the virtual ObterSchemaDoServico decides the
// schema. VersaoServico is a copy: when LocalizarSchema settles for a lower version, the caller
// can see it only in the file name returned.
std::string TDAZoNFe::GerarNomeArqSchema(nfe::TLayOut ALayOut, double VersaoServico) {
    const std::string schema = ObterSchemaDoServico(nfe::LayOutParaServico(ALayOut));
    if (schema.empty()) return {};
    return LocalizarSchema(schema, VersaoServico);
}

// Builds the name without looking in the folder, so unlike GerarNomeArqSchema it neither falls
// back to a lower version nor tells whether the file exists. The folder is joined as it comes,
// with no separator added; version 1 ends the name in "_v1.00.xsd".
std::string TDAZoNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) const {
    if (VersaoServico == 0) return {};
    const std::string modelo = ASchemaEventoNFe == TSchemaNFe::schEnvEPEC ? GetNomeModeloDFe() : std::string();
    return Configuracoes().Arquivos().PathSchemas() + nfe::SchemaNFeParaSchemaEvento(ASchemaEventoNFe) + modelo + "_v" +
           platform::FloatToStrFixed(VersaoServico, 2) + ".xsd";
}

std::string TDAZoNFe::LerVersaoDeParams(nfe::TLayOut LayOutServico) {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    const double versao = LerVersaoDeParams(GetNomeModeloDFe(), configuracoes.WebServices().UF(),
                                            configuracoes.WebServices().Ambiente, nfe::LayOutParaServico(LayOutServico),
                                            nfe::VersaoDFParaNumero(configuracoes.Geral().VersaoDF));
    return platform::FloatToStrFixed(versao, 2);
}

void TDAZoNFe::LerServicoDeParams(nfe::TLayOut LayOutServico, double& Versao, std::string& URL, std::string& Servico,
                                  std::string& SoapAction) {
    const TConfiguracoesNFe& configuracoes = Configuracoes();
    std::string uf = configuracoes.WebServices().UF();
    if (configuracoes.Geral().FormaEmissao == common::TpcnTipoEmissao::teSVCAN) uf = "SVC-AN";
    if (configuracoes.Geral().FormaEmissao == common::TpcnTipoEmissao::teSVCRS) uf = "SVC-RS";
    // The value passed in by the caller is overwritten here; Versao serves only as a result. The
    // texts are emptied as well, so nothing from an earlier call remains if a refusal is taken as
    // handled.
    Versao = nfe::VersaoDFParaNumero(configuracoes.Geral().VersaoDF);
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    LerServicoDeParams(GetNomeModeloDFe(), uf, configuracoes.WebServices().Ambiente,
                       nfe::LayOutParaServico(LayOutServico), Versao, URL, Servico, SoapAction);
}

// std::max compares enumerators, so TpcnVersaoQrCode must stay declared in ascending order of
// version. In layout 4.00 a configured veqr000 is raised to veqr100 and a higher setting is kept.
nfe::TpcnVersaoQrCode TDAZoNFe::AjustarVersaoQRCode(nfe::TpcnVersaoQrCode AVersaoQRCode, nfe::TpcnVersaoDF AVersaoXML) {
    if (AVersaoXML != nfe::TpcnVersaoDF::ve400) return nfe::TpcnVersaoQrCode::veqr000;
    return std::max(AVersaoQRCode, nfe::TpcnVersaoQrCode::veqr100);
}

// The model is fixed as "NFCe", whatever Geral.ModeloDF says. The version used to search the table
// is that of the QR code, not the layout: Versao 4 asks for at least the number of veqr100.
std::string TDAZoNFe::GetURLConsultaNFCe(int CUF, common::TpcnTipoAmbiente TipoAmbiente, double Versao) {
    const nfe::TpcnVersaoQrCode versaoQRCode =
        AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, LeiauteDaVersao(Versao));
    return LerURLDeParams("NFCe", common::CodigoUFParaUF(CUF), TipoAmbiente, "URL-ConsultaNFCe",
                          nfe::VersaoQrCodeParaNumero(versaoQRCode));
}

std::string TDAZoNFe::GetURLQRCode(int CUF, common::TpcnTipoAmbiente TipoAmbiente, const std::string& AChaveNFe,
                                   const std::string& Destinatario, platform::TDateTime DataHoraEmissao,
                                   platform::Currency ValorTotalNF, platform::Currency ValorTotalICMS,
                                   const std::string& DigestValue, double Versao, const std::string& FusoHorario) {
    const TGeralConfNFe& geral = Configuracoes().Geral();
    TQRCodeNFCe qrCode;
    // Must be set before URLBase, whose lookup takes its version from this field.
    qrCode.Versao = AjustarVersaoQRCode(geral.VersaoQRCode, LeiauteDaVersao(Versao));
    qrCode.URLBase = LerURLDeParams("NFCe", common::CodigoUFParaUF(CUF), TipoAmbiente, "URL-QRCode",
                                    nfe::VersaoQrCodeParaNumero(qrCode.Versao));
    qrCode.cUF = CUF;
    qrCode.TipoAmbiente = TipoAmbiente;
    qrCode.ChaveNFe = AChaveNFe;
    qrCode.Destinatario = Destinatario;
    qrCode.DataHoraEmissao =
        platform::DateTimeWithOffset(Configuracoes().WebServices().TimeZoneConf, CUF, DataHoraEmissao, FusoHorario);
    qrCode.ValorTotalNF = ValorTotalNF;
    qrCode.ValorTotalICMS = ValorTotalICMS;
    qrCode.DigestValue = DigestValue;
    qrCode.IdCSC = geral.IdCSC();
    qrCode.CSC = geral.CSC();
    return MontarURLQRCode(qrCode);
}

std::string TDAZoNFe::GerarChaveContingencia(const nfe::TNFe& FNFe) {
    const nfe::TEndereco& enderDest = FNFe.Dest.EnderDest;
    // A recipient with UF "EX" has no Brazilian state or registration to write, so "99" and
    // fourteen zeros fill those fields and the key keeps its length.
    const bool estrangeiro = enderDest.UF == "EX";
    const int cMun = FNFe.Ide.tpNF == common::TpcnTipoNFe::tnSaida ? enderDest.cMun : FNFe.Emit.EnderEmit.cMun;

    using common::TpcnTipoEmissao;
    const TpcnTipoEmissao tpEmis = FNFe.Ide.tpEmis;
    const bool contingencia = tpEmis == TpcnTipoEmissao::teContingencia || tpEmis == TpcnTipoEmissao::teFSDA ||
                              tpEmis == TpcnTipoEmissao::teSVCAN || tpEmis == TpcnTipoEmissao::teSVCRS;
    const nfe::TICMSTot& total = FNFe.Total.ICMSTot;

    // Copy counts from 1: municipality 3550308 gives "35". The fields that follow have fixed
    // widths, and their order matters because DigitoContingencia weighs each digit by position.
    std::string chave = estrangeiro ? "99" : platform::Copy(std::to_string(cMun), 1, 2);
    chave += contingencia ? common::TipoEmissaoParaTexto(tpEmis) : "0";
    chave += estrangeiro ? std::string(14, '0') : platform::PadLeft(platform::Trim(FNFe.Dest.CNPJCPF), 14, '0');
    // Rounding comes first because the integer division by 100 would simply cut off the finer
    // decimals.
    chave += platform::IntToStrZero(total.vNF.Round(2).Scaled() / 100, 14);
    chave += total.vICMS.Scaled() != 0 ? "1" : "2";
    chave += total.vST.Scaled() != 0 ? "1" : "2";
    chave += platform::IntToStrZero(platform::DecodeDateTime(FNFe.Ide.dEmi).day, 2);
    return chave + DigitoContingencia(chave);
}

bool TDAZoNFe::Consultar(const std::string& AChave, bool AExtrairEventos) {
    // When the log handler takes this refusal as handled, execution goes on: the key is empty and
    // the set has no documents, so the loop below does nothing and the result is true.
    if (FNotasFiscais.Count() == 0 && AChave.empty())
        GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
    TNFeConsulta& consulta = WebServices().Consulta();
    // One service object serves every consultation, so the key and the event flag are set again
    // before each Executar.
    const auto consultar = [&](const std::string& chave) {
        consulta.SetNFeChave(chave);
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
    };
    if (!AChave.empty()) {
        FNotasFiscais.Clear();
        consultar(AChave);
        return true;
    }
    for (int i = 0; i < FNotasFiscais.Count(); ++i) consultar(FNotasFiscais.Items(i).NumID());
    return true;
}

bool TDAZoNFe::Inutilizar(const std::string& ACNPJ, const std::string& AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
    // The model code comes from the configuration, so Geral.ModeloDF must match the series being
    // voided before this is called.
    return WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                                   ANumInicial, ANumFinal);
}

bool TDAZoNFe::AdministrarCSC(const std::string& ARaizCNPJ, nfe::TpcnIndOperacao AIndOP, int AIdCSC,
                              const std::string& ACodigoCSC) {
    TAdministrarCSCNFCe& csc = WebServices().AdministrarCSCNFCe();
    csc.RaizCNPJ = ARaizCNPJ;
    csc.indOP = AIndOP;
    csc.idCsc = AIdCSC;
    csc.codigoCsc = ACodigoCSC;
    if (csc.Executar()) return true;
    // Reached only when Executar reports failure; the return after it matters only when
    // GerarException comes back instead of raising.
    GerarException(csc.Msg);
    return false;
}

}  // namespace quorlen::nfecomp
