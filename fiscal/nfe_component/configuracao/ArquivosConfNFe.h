#pragma once
// TArquivosConfNFe: the file part of the NF-e configuration: the base's
// settings plus the folders of documents, voidings and events and what is
// saved where.
#include <string>

#include "fiscal/nfe_component/configuracao/ArquivosConf.h"

namespace quorlen::nfecomp {

class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes& AConfiguracoes) : TArquivosConf(AConfiguracoes) {}

    // Document folders are dated by the emission date instead of today.
    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    // Signed documents are saved only once processed.
    bool SalvarApenasNFeProcessadas = false;
    // The writer normalises municipality names from the municipality file.
    bool NormatizarMunicipios = false;
    std::string PathNFe;
    std::string PathInu;
    std::string PathEvento;
    std::string PathArquivoMunicipios;

    // GetPath of PathNFe with the model's name as literal and model folder:
    // for Modelo 0 the owner's model name ("NFe" without an owner), "NFe"
    // for 55, "NFCe" for 65, none for any other number.
    std::string GetPathNFe(platform::TDateTime Data = 0, const std::string& CNPJ = "", const std::string& IE = "",
                           int Modelo = 0);
    // GetPath of PathInu with the literal "Inu", undated.
    std::string GetPathInu(const std::string& CNPJ = "", const std::string& IE = "");
    // GetPath of PathEvento with the literal "Evento", then, with
    // AdicionarLiteral, a folder named after the event.
    std::string GetPathEvento(common::TpcnTpEvento tipoEvento, const std::string& CNPJ = "",
                              const std::string& IE = "", platform::TDateTime Data = 0);

    // The base's settings, then these when the source is an NF-e part too.
    void Assign(const TArquivosConf& DeArquivosConf) override;
    // The base's keys, then these, in the SessaoIni section.
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;
};

}  // namespace quorlen::nfecomp
