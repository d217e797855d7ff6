/*
 * Decides in which folder each document is saved. The folder setters store a trimmed name, the
 * getters supply a default for an empty one, and CalcPath adds subfolders to it according to the
 * separation switches before the owner's OnCalcPath event sees the result. Day folders always come
 * with month folders, a rule the two setters keep between them.
 */
#include "fiscal/cfe_sat/sat/SATConfigArquivos.h"

#include "fiscal/cfe_sat/sat/SAT.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

std::string SemSeparadorFinal(const std::string& pasta) {
    std::string texto = platform::Trim(pasta);
    while (!texto.empty() && (texto.back() == '/' || texto.back() == '\\')) texto.pop_back();
    return texto;
}

// An empty folder reads as the default beside the program and keeps it from
// then on, so that the documents stay where the first read put them.
const std::string& PastaOuPadrao(std::string& pasta, const char* padrao) {
    if (pasta.empty()) pasta = (platform::ProgramFolder() / padrao).string();
    return pasta;
}

std::string ComSeparador(const std::string& pasta) {
    std::string texto = platform::Trim(pasta);
    if (texto.empty() || texto.back() != '/') texto += '/';
    return texto;
}

}  // namespace

TDAZoSATConfigArquivos::TDAZoSATConfigArquivos(TDAZoSAT& AOwner) : TDAZoComponent(&AOwner), FOwner(AOwner) {}

// A day folder such as "05" would mix the same day of different months, so switching months off
// switches days off, and switching days on below switches months on.
void TDAZoSATConfigArquivos::SetSepararPorMes(bool AValue) {
    FSepararPorMes = AValue;
    if (!AValue) FSepararPorDia = false;
}

void TDAZoSATConfigArquivos::SetSepararPorDia(bool AValue) {
    FSepararPorDia = AValue;
    if (AValue) FSepararPorMes = true;
}

// Const, yet the first read of an empty folder stores the default in the member. Setting an empty
// folder therefore brings the default back on the next read.
std::string TDAZoSATConfigArquivos::PastaCFeVenda() const { return PastaOuPadrao(FPastaCFeVenda, "Vendas"); }
void TDAZoSATConfigArquivos::SetPastaCFeVenda(const std::string& AValue) {
    FPastaCFeVenda = SemSeparadorFinal(AValue);
}

std::string TDAZoSATConfigArquivos::PastaCFeCancelamento() const {
    return PastaOuPadrao(FPastaCFeCancelamento, "Cancelamentos");
}
void TDAZoSATConfigArquivos::SetPastaCFeCancelamento(const std::string& AValue) {
    FPastaCFeCancelamento = SemSeparadorFinal(AValue);
}

std::string TDAZoSATConfigArquivos::PastaEnvio() const { return PastaOuPadrao(FPastaEnvio, "Enviado"); }
void TDAZoSATConfigArquivos::SetPastaEnvio(const std::string& AValue) { FPastaEnvio = SemSeparadorFinal(AValue); }

// Subfolders are added in a fixed order: CNPJ, model, year, month, day. With "/dados/Vendas", CNPJ
// 12345678000195, month separation and 5 March 2024 the result is
// "/dados/Vendas/12345678000195/202403/"; with year separation as well, the end becomes
// "2024/03/".
std::string TDAZoSATConfigArquivos::CalcPath(const std::string& APath, const std::string& CNPJ,
                                             platform::TDateTime Data) const {
    std::string pasta = APath.empty() ? PastaCFeVenda() : APath;
    const auto acrescentar = [&pasta](const std::string& sub) {
        // An empty part is skipped, so a missing CNPJ or model name adds no level and leaves no
        // doubled separator.
        if (!sub.empty()) pasta = ComSeparador(pasta) + sub;
    };

    std::string cnpj = CNPJ;
    if (SepararPorCNPJ) {
        cnpj = platform::OnlyNumber(CNPJ);
        // Without digits in the argument, the issuer's CNPJ from the configuration is used.
        if (cnpj.empty()) cnpj = platform::OnlyNumber(FOwner.Config().emit_CNPJ);
        acrescentar(cnpj);
    }
    if (SepararPorModelo) acrescentar(FOwner.GetNomeModeloCFe());
    if (SepararPorAno || FSepararPorMes || FSepararPorDia) {
        // Zero stands for no date and becomes the current time, but only when a date folder is
        // wanted; otherwise the event receives the zero.
        if (Data == 0) Data = platform::Now();
        if (SepararPorAno) acrescentar(platform::FormatDateTime("yyyy", Data));
        // The month carries its year unless a year folder already does, so March 2023 and March
        // 2024 never share a folder.
        if (FSepararPorMes) acrescentar(platform::FormatDateTime(SepararPorAno ? "mm" : "yyyymm", Data));
        if (FSepararPorDia) acrescentar(platform::FormatDateTime("dd", Data));
    }
    if (FOwner.OnCalcPath) FOwner.OnCalcPath(pasta, cnpj, Data);
    // Added after the event, so callers can append a file name directly to the result.
    return ComSeparador(pasta);
}

void TDAZoSATConfigArquivos::Clear() {
    SalvarCFe = false;
    SalvarCFeCanc = false;
    SalvarEnvio = false;
    SepararPorCNPJ = false;
    SepararPorModelo = false;
    FSepararPorMes = false;
    FSepararPorDia = false;
    FPastaCFeVenda.clear();
    FPastaCFeCancelamento.clear();
    PrefixoArqCFe = "AD";
    PrefixoArqCFeCanc = "ADC";
}

}  // namespace quorlen::sat
