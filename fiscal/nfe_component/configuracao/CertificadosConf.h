#pragma once
// TCertificadosConf: where the certificate comes from and its password. The
// configuration keeps its own copies of the four sources: the facade's rule
// that one source empties the others applies to what the facade receives,
// not to these.
#include <string>

#include "fiscal/nfe_component/configuracao/ParteConfiguracao.h"

namespace quorlen::nfecomp {

class TCertificadosConf : public TParteConfiguracao {
public:
    explicit TCertificadosConf(TConfiguracoes& AConfiguracoes);

    // Each source is stored and forwarded to the facade when it changes.
    const std::string& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const std::string& value);
    const std::string& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const std::string& value);
    const std::string& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const std::string& value);
    // Stored without blanks, upper-cased.
    const std::string& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const std::string& value);
    // Held scrambled with a key taken from the time of day it was set; a new
    // password is forwarded in plain to the facade, the same one does nothing.
    std::string Senha() const;
    void SetSenha(const std::string& value);
    bool VerificarValidade = true;

    // DadosPFX, Senha, NumeroSerie, ArquivoPFX and URLPFX through the setters,
    // then VerificarValidade.
    virtual void Assign(const TCertificadosConf& DeCertificadosConf);
    // All in "DFe": DadosPFX in base64, Senha in base64 of the password
    // scrambled with ChaveCryptINI (plain when that is empty). Reading takes
    // both as empty when the file lacks them.
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

private:
    std::string FURLPFX;
    std::string FArquivoPFX;
    std::string FDadosPFX;
    std::string FNumeroSerie;
    std::string FSenha;  // scrambled with FK
    std::string FK;
};

}  // namespace quorlen::nfecomp
