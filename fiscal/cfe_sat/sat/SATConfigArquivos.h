#pragma once
// TDAZoSATConfigArquivos: which documents the SAT component saves and the
// folders they go to, with the sub-folders per issuer, model and date that
// CalcPath adds.
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"

namespace quorlen::sat {

class TDAZoSAT;

class TDAZoSATConfigArquivos : public platform::TDAZoComponent {
public:
    explicit TDAZoSATConfigArquivos(TDAZoSAT& AOwner);

    // Save each sale, each cancellation the device returns, and what is sent.
    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    // Sub-folders: the issuer's CNPJ, the model name, the year.
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    std::string PrefixoArqCFe = "AD";
    std::string PrefixoArqCFeCanc = "ADC";

    // A month folder; turning it off turns off the day folder too.
    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool AValue);
    // A day folder inside the month's; turning it on turns on the month folder.
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool AValue);

    // Folders are stored trimmed and without trailing separators; an empty
    // one reads as the program folder followed by "Vendas", "Cancelamentos"
    // or "Enviado", and that folder is stored by the read.
    std::string PastaCFeVenda() const;
    void SetPastaCFeVenda(const std::string& AValue);
    std::string PastaCFeCancelamento() const;
    void SetPastaCFeCancelamento(const std::string& AValue);
    std::string PastaEnvio() const;
    void SetPastaEnvio(const std::string& AValue);

    // The folder of a document, ending in a separator: APath (PastaCFeVenda
    // when empty) followed by the sub-folders switched on: the digits of
    // CNPJ (of the configured issuer when it has none), the model name, then
    // the year, month and day of Data (now when 0), the month written with
    // its year when there is no year folder. The component's OnCalcPath may
    // change it last.
    std::string CalcPath(const std::string& APath, const std::string& CNPJ, platform::TDateTime Data) const;

    // Every setting back to its default but SepararPorAno and PastaEnvio.
    void Clear();

private:
    TDAZoSAT& FOwner;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    // Mutable: reading an empty folder stores its default.
    mutable std::string FPastaCFeVenda;
    mutable std::string FPastaCFeCancelamento;
    mutable std::string FPastaEnvio;
};

}  // namespace quorlen::sat
