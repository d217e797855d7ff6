#pragma once
// TDAZoDFeReport: the base of every printout of a fiscal document. It holds
// what a printout needs to know (printer, copies, preview, the PDF folder and
// file name, logo, margins, decimal places, footer texts) and formats the
// printed numbers: "," before the decimals and "." between thousands,
// whatever the process locale. The system draws nothing itself; a concrete
// printout derives from one of the bases and reads these settings.
#include <cstdint>
#include <string>

#include "fiscal/nfe_component/relatorios/CasasDecimais.h"
#include "fiscal/nfe_component/relatorios/ExpandeLogoMarcaConfig.h"
#include "platform/Component.h"

namespace quorlen::nfecomp {

class TDAZoDFeReport : public platform::TDAZoComponent {
public:
    explicit TDAZoDFeReport(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoDFeReport() override;

    // The name of the object's class, as messages and printouts name it.
    virtual std::string ClassName() const { return "TDAZoDFeReport"; }

    std::string Impressora;
    // Written trimmed; a folder in it becomes PathPDF and only the file name
    // stays, a name without an extension gets ".pdf"; an empty value changes
    // nothing.
    const std::string& NomeDocumento() const { return FNomeDocumento; }
    void SetNomeDocumento(const std::string& AValue);
    // A negative count is ignored.
    int32_t NumCopias() const { return FNumCopias; }
    void SetNumCopias(int32_t AValue);
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    // The stored folder, trimmed, or the program's folder + "pdf/" when none
    // is stored; with UsaSeparadorPathPDF, CalcularSubPastaPDF of it, ending
    // in a separator.
    std::string PathPDF() const;
    // Written trimmed; a path with a file extension keeps its folder here and
    // passes its file name to NomeDocumento. A stored folder ends in a
    // separator; an empty value changes nothing.
    void SetPathPDF(const std::string& AValue);
    // The last PDF file a concrete printout wrote.
    const std::string& ArquivoPDF() const { return FPArquivoPDF; }
    bool UsaSeparadorPathPDF = false;
    std::string Logo;
    std::string Sistema = "Projeto Quorlen - documentos fiscais eletrônicos";
    std::string Usuario;
    std::string Site;
    std::string Email;
    double MargemInferior = 8.0;
    double MargemSuperior = 8.0;
    double MargemEsquerda = 6.0;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig& ExpandeLogoMarcaConfig() { return FExpandeLogoMarcaConfig; }
    TCasasDecimais& CasasDecimais() { return FCasasDecimais; }
    const TCasasDecimais& CasasDecimais() const { return FCasasDecimais; }
    bool AlterarEscalaPadrao = false;
    int32_t NovaEscala = 96;

    // The folder of one document's PDF inside APath; the base gives APath.
    virtual std::string CalcularSubPastaPDF(const std::string& APath) const;
    // A whole quantity prints without decimals unless they are forced (a
    // negative quantity with a fraction too, with "." before its decimals);
    // otherwise MaskqCom or qCom decimals.
    virtual std::string FormatarQuantidade(double dValor, bool dForcarDecimais = true) const;
    // MaskvUnCom or vUnCom decimals.
    virtual std::string FormatarValorUnitario(double dValor) const;
    // MaskAliquota or Aliquota decimals.
    virtual std::string FormatarAliquota(double dValor) const;

protected:
    // Set by a concrete printout.
    bool FPFormularioContinuo = false;
    int32_t FPIndexImpressaoIndividual = 0;
    int32_t FPIndexImpressaoEventosIndividual = 0;
    std::string FPArquivoPDF;

private:
    // Mask when CasasDecimais formats by mask, else the mask of that many decimals.
    std::string Formatar(double dValor, const std::string& Mascara, int32_t Casas) const;

    std::string FNomeDocumento;
    int32_t FNumCopias = 1;
    std::string FPathPDF;
    TExpandeLogoMarcaConfig FExpandeLogoMarcaConfig;
    TCasasDecimais FCasasDecimais;
};

}  // namespace quorlen::nfecomp
