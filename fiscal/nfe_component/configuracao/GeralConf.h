#pragma once
// TGeralConf: the general part of a configuration: the three back ends of the
// facade and their combined choice SSLLib, the emission type and the XML
// formatting switches.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/configuracao/ParteConfiguracao.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"

namespace quorlen::nfecomp {

class TGeralConf : public TParteConfiguracao {
public:
    explicit TGeralConf(TConfiguracoes& AConfiguracoes);

    // Sets the three libraries of the combination (libCustom sets none); it is
    // stored only when none of them was refused, and the libraries set before
    // a refusal stay set.
    TSSLLib SSLLib() const { return FSSLLib; }
    void SetSSLLib(TSSLLib value);
    // Each library is forwarded to the facade when it changes (a refusal there
    // raises before anything is stored here), then SSLLib follows from the
    // three.
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    common::TpcnTipoEmissao FormaEmissao = common::TpcnTipoEmissao::teNormal;
    // The emission type's code as a number (1 to 9).
    int FormaEmissaoCodigo() const;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The stored format when it holds one of the markers %TAGNIVEL%, %TAG%,
    // %ID%, %MSG% or %DESCRICAO%; else the default
    // "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.".
    std::string FormatoAlerta() const;
    void SetFormatoAlerta(const std::string& value) { FFormatoAlerta = value; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

    // Every setting but IdentarXML; the libraries through their setters, so
    // the facade follows.
    virtual void Assign(const TGeralConf& DeGeralConf);
    // The library keys in "DFe", the others in the SessaoIni section. Reading
    // passes the libraries through their setters, so a refused one raises.
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

private:
    void CalcularSSLLib();

    TSSLLib FSSLLib = TSSLLib::libNone;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    std::string FFormatoAlerta;
    // Off while SetSSLLib sets the three libraries.
    bool FCalcularSSLLib = true;
};

}  // namespace quorlen::nfecomp
