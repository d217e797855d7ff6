#pragma once
// TDAZoSATExtratoClass: the base of the printers of a CF-e's receipt (its
// extrato). It holds the receipt's settings, the documents of the print being
// prepared, the link to the SAT component and the text of the QR code; a
// concrete printer overrides the print operations, calls the base to prepare
// the documents and draws them. The system has no concrete printer.
//
// The link to the SAT component goes both ways: setting DAZoSAT here sets the
// component's Extrato to this printer (and TDAZoSAT::SetExtrato sets this
// one's DAZoSAT); a printer that is replaced loses its link, and whichever of
// the two is destroyed first empties the other's reference.
#include <cstdint>
#include <ostream>
#include <string>

#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/nfe_component/relatorios/DAZoDFeReport.h"
#include "platform/DateTime.h"

namespace quorlen::sat {

class TDAZoSAT;

enum class TDAZoSATExtratoFiltro { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };
enum class TDAZoSATExtratoLayOut { lCompleto, lResumido, lCancelamento };

class TDAZoSATExtratoClass : public nfecomp::TDAZoDFeReport {
public:
    explicit TDAZoSATExtratoClass(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoSATExtratoClass() override;

    std::string ClassName() const override { return "TDAZoSATExtratoClass"; }

    TDAZoSAT* DAZoSAT() const { return FDAZoSAT; }
    void SetDAZoSAT(TDAZoSAT* AValue);

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    // The logo's image, as the bytes of its file.
    std::string PictureLogo;
    TDAZoSATExtratoFiltro Filtro = TDAZoSATExtratoFiltro::fiNenhum;
    // Printed beside the QR code; the first print fills it while it is empty,
    // after the coupon's state.
    std::string MsgAppQRCode;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;
    bool FormularioContinuo() const { return FPFormularioContinuo; }
    void SetFormularioContinuo(bool AValue) { FPFormularioContinuo = AValue; }

    // What the last print prepared; kept afterwards.
    TDAZoSATExtratoLayOut LayOut() const { return FLayOut; }
    TCFe* CFe() const { return FCFe; }
    TCFeCanc* CFeCanc() const { return FCFeCanc; }

    // The base bodies prepare the documents: the ones given, else the linked
    // SAT component's ("Componente DAZoSAT não atribuído" without one), and
    // the layout; the stream variants also keep the stream for the printer.
    virtual void ImprimirExtrato(TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(TCFe* ACFe = nullptr, TCFeCanc* ACFeCanc = nullptr);
    virtual void ImprimirExtrato(std::ostream& AStream, TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoResumido(std::ostream& AStream, TCFe* ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(std::ostream& AStream, TCFe* ACFe = nullptr, TCFeCanc* ACFeCanc = nullptr);

    // ID|yyyymmddhhnnss|value with two decimals and "."|CNPJ or CPF|signature.
    std::string CalcularConteudoQRCode(const std::string& ID, platform::TDateTime dEmi_hEmi, double Valor,
                                       const std::string& CNPJCPF, const std::string& assinaturaQRCODE) const;

    // Receipts file their PDFs in a "SAT" folder inside APath.
    std::string CalcularSubPastaPDF(const std::string& APath) const override;

protected:
    void Notification(platform::TDAZoComponent* AComponent) override;

    // The stream of the print being prepared; null for the printer's own output.
    std::ostream* FPStream = nullptr;

private:
    void Preparar(TDAZoSATExtratoLayOut ALayOut, std::ostream* AStream, TCFe* ACFe);
    void PrepararCancelamento(std::ostream* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc);
    TDAZoSAT& SATVinculado() const;

    // The link is kept as a component reference: the SAT component's header
    // includes this one.
    platform::ComponentLink<platform::TDAZoComponent> FVinculo{*this};
    TDAZoSAT* FDAZoSAT = nullptr;
    TDAZoSATExtratoLayOut FLayOut = TDAZoSATExtratoLayOut::lCompleto;
    TCFe* FCFe = nullptr;
    TCFeCanc* FCFeCanc = nullptr;
};

}  // namespace quorlen::sat
