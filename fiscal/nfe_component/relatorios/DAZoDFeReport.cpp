/*
 * Works out where a PDF goes and formats numbers for printouts. The name and folder setters feed
 * each other: a name that carries a folder also sets the folder, and a folder that ends in a file
 * name also sets the name. PathPDF then builds the final folder on each call, through the virtual
 * CalcularSubPastaPDF when UsaSeparadorPathPDF is on. The Formatar methods take their masks or
 * decimal counts from FCasasDecimais.
 */
#include "fiscal/nfe_component/relatorios/DAZoDFeReport.h"

#include <cmath>
#include <filesystem>

#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

constexpr char kSeparador = static_cast<char>(std::filesystem::path::preferred_separator);

std::string ComSeparador(std::string pasta) {
    if (pasta.empty() || pasta.back() != kSeparador) pasta += kSeparador;
    return pasta;
}

// The mask of n decimals: ",0." and n zeros; "0" for none.
std::string MascaraDeCasas(int32_t casas) {
    // Two decimals give ",0.00".
    return casas <= 0 ? "0" : ",0." + std::string(static_cast<size_t>(casas), '0');
}

}  // namespace

TDAZoDFeReport::TDAZoDFeReport(platform::TDAZoComponent* AOwner) : TDAZoComponent(AOwner) {}

TDAZoDFeReport::~TDAZoDFeReport() = default;

void TDAZoDFeReport::SetNomeDocumento(const std::string& AValue) {
    const std::string valor = platform::Trim(AValue);
    if (valor.empty()) return;
    const std::filesystem::path caminho(valor);
    std::string nome = valor;
    if (caminho.has_parent_path()) {
        FPathPDF = ComSeparador(caminho.parent_path().string());
        nome = caminho.filename().string();
    }
    // A value ending in a separator has changed the folder by now and leaves the document name as
    // it was.
    if (nome.empty()) return;
    if (!std::filesystem::path(nome).has_extension()) nome += ".pdf";
    FNomeDocumento = nome;
}

void TDAZoDFeReport::SetNumCopias(int32_t AValue) {
    // A negative count is ignored and the earlier one stays.
    if (AValue >= 0) FNumCopias = AValue;
}

std::string TDAZoDFeReport::PathPDF() const {
    std::string pasta = platform::Trim(FPathPDF);
    if (pasta.empty()) pasta = ComSeparador((platform::ProgramFolder() / "pdf").string());
    // The separator is added before the call and again after it, since an override may return a
    // folder without one.
    if (UsaSeparadorPathPDF) pasta = ComSeparador(CalcularSubPastaPDF(ComSeparador(pasta)));
    return pasta;
}

void TDAZoDFeReport::SetPathPDF(const std::string& AValue) {
    std::string valor = platform::Trim(AValue);
    if (valor.empty()) return;
    std::string nome;
    const std::filesystem::path caminho(valor);
    if (caminho.has_extension()) {
        nome = caminho.filename().string();
        valor = caminho.parent_path().string();
    }
    if (!valor.empty()) FPathPDF = ComSeparador(valor);
    // Only the bare file name is passed on, so SetNomeDocumento adds the extension rule without
    // changing the folder just stored.
    if (!nome.empty()) SetNomeDocumento(nome);
}

std::string TDAZoDFeReport::CalcularSubPastaPDF(const std::string& APath) const { return APath; }

std::string TDAZoDFeReport::Formatar(double dValor, const std::string& Mascara, int32_t Casas) const {
    const bool porMascara = FCasasDecimais.Formato == TDetFormato::tdetMascara;
    return platform::FormatFloat(porMascara ? Mascara : MascaraDeCasas(Casas), dValor);
}

std::string TDAZoDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) const {
    double inteira = 0;
    // Without forced decimals, a whole quantity such as 3 skips the mask, while 2.5 goes through
    // it.
    if (std::modf(dValor, &inteira) <= 0 && !dForcarDecimais) return platform::FloatToStr(dValor);
    return Formatar(dValor, FCasasDecimais.MaskqCom, FCasasDecimais.qCom());
}

std::string TDAZoDFeReport::FormatarValorUnitario(double dValor) const {
    return Formatar(dValor, FCasasDecimais.MaskvUnCom, FCasasDecimais.vUnCom());
}

std::string TDAZoDFeReport::FormatarAliquota(double dValor) const {
    return Formatar(dValor, FCasasDecimais.MaskAliquota, FCasasDecimais.Aliquota());
}

}  // namespace quorlen::nfecomp
