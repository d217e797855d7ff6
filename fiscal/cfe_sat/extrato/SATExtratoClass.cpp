/*
 * Prepares what a receipt printer draws, without drawing anything itself. Each print operation
 * picks a layout and goes through Preparar, which settles the coupon, the app message, the layout
 * and the stream; a cancellation then adds its own document. The results stay here as plain
 * pointers, so the documents and the stream must outlive the drawing that uses them. FVinculo and
 * FDAZoSAT hold the same link and have to change together.
 */
#include "fiscal/cfe_sat/extrato/SATExtratoClass.h"

#include <filesystem>

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// On Windows the separator is a wchar_t, hence the cast to char.
constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

// State 35 has an app of its own to read the QR code; every other state
// points to the national one.
constexpr const char* kMsgAppSP =
    "Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore (Apple) e PlayStore (Android)";
constexpr const char* kMsgAppOutrasUF =
    "Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na AppStore (Apple) e PlayStore "
    "(Android)";

}  // namespace

// The flag belongs to the base class, so it is set in the body and not in an initializer.
TDAZoSATExtratoClass::TDAZoSATExtratoClass(platform::TDAZoComponent* AOwner) : TDAZoDFeReport(AOwner) {
    FPFormularioContinuo = true;
}

TDAZoSATExtratoClass::~TDAZoSATExtratoClass() = default;

// FDAZoSAT takes the new value before SetExtrato is called, because that call comes back here;
// with the value already stored, the nested call returns at the first line and the two setters do
// not recurse.
void TDAZoSATExtratoClass::SetDAZoSAT(TDAZoSAT* AValue) {
    if (AValue == FDAZoSAT) return;
    TDAZoSAT* anterior = FDAZoSAT;
    FVinculo.Set(AValue);
    FDAZoSAT = AValue;
    if (anterior && anterior->Extrato() == this) anterior->SetExtrato(nullptr);
    if (AValue && AValue->Extrato() != this) AValue->SetExtrato(this);
}

// Without clearing the raw pointer too, SATVinculado would go on returning a destroyed component.
void TDAZoSATExtratoClass::Notification(platform::TDAZoComponent* AComponent) {
    if (FVinculo.Release(AComponent)) FDAZoSAT = nullptr;
}

TDAZoSAT& TDAZoSATExtratoClass::SATVinculado() const {
    if (!FDAZoSAT) throw platform::Exception("Componente DAZoSAT não atribuído");
    return *FDAZoSAT;
}

// The coupon is resolved first: its state chooses the message, and if no component is linked the
// exception leaves the previous print's data unchanged. A message already set, by the caller or by
// an earlier print, is kept.
void TDAZoSATExtratoClass::Preparar(TDAZoSATExtratoLayOut ALayOut, std::ostream* AStream, TCFe* ACFe) {
    FCFe = ACFe ? ACFe : &SATVinculado().CFe();
    if (MsgAppQRCode.empty()) MsgAppQRCode = FCFe->ide.cUF == 35 ? kMsgAppSP : kMsgAppOutrasUF;
    FLayOut = ALayOut;
    FPStream = AStream;
}

// FCFeCanc changes only here, so a later sale print leaves the last cancellation in place.
void TDAZoSATExtratoClass::PrepararCancelamento(std::ostream* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    Preparar(TDAZoSATExtratoLayOut::lCancelamento, AStream, ACFe);
    FCFeCanc = ACFeCanc ? ACFeCanc : &SATVinculado().CFeCanc();
}

void TDAZoSATExtratoClass::ImprimirExtrato(TCFe* ACFe) { Preparar(TDAZoSATExtratoLayOut::lCompleto, nullptr, ACFe); }

void TDAZoSATExtratoClass::ImprimirExtratoResumido(TCFe* ACFe) {
    Preparar(TDAZoSATExtratoLayOut::lResumido, nullptr, ACFe);
}

void TDAZoSATExtratoClass::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
    PrepararCancelamento(nullptr, ACFe, ACFeCanc);
}

void TDAZoSATExtratoClass::ImprimirExtrato(std::ostream& AStream, TCFe* ACFe) {
    Preparar(TDAZoSATExtratoLayOut::lCompleto, &AStream, ACFe);
}

void TDAZoSATExtratoClass::ImprimirExtratoResumido(std::ostream& AStream, TCFe* ACFe) {
    Preparar(TDAZoSATExtratoLayOut::lResumido, &AStream, ACFe);
}

void TDAZoSATExtratoClass::ImprimirExtratoCancelamento(std::ostream& AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) {
    PrepararCancelamento(&AStream, ACFe, ACFeCanc);
}

// The point is passed explicitly, so 12.5 becomes 12.50. An empty CNPJCPF still keeps its bars, so
// the signature remains the fifth part.
std::string TDAZoSATExtratoClass::CalcularConteudoQRCode(const std::string& ID, platform::TDateTime dEmi_hEmi,
                                                         double Valor, const std::string& CNPJCPF,
                                                         const std::string& assinaturaQRCODE) const {
    return ID + "|" + platform::FormatDateTime("yyyymmddhhnnss", dEmi_hEmi) + "|" +
           platform::FormatFloat("0.00", Valor, '.') + "|" + platform::Trim(CNPJCPF) + "|" + assinaturaQRCODE;
}

// With "/" as separator, "/pdf" and "/pdf/" both give "/pdf/SAT".
std::string TDAZoSATExtratoClass::CalcularSubPastaPDF(const std::string& APath) const {
    std::string pasta = platform::Trim(APath);
    if (pasta.empty() || pasta.back() != kSeparador) pasta += kSeparador;
    return pasta + "SAT";
}

}  // namespace quorlen::sat
