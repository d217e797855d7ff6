#pragma once
// TWebServicesConf: the web-service part of a configuration: state,
// environment, proxy, retries, time-outs, the time zone of the emission time
// and the services table (Params) with the resource it is read from by default.
#include <cstdint>
#include <string>
#include <vector>

#include "fiscal/common/DataHoraEmissao.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/configuracao/ParteConfiguracao.h"
#include "fiscal/nfe_component/ssl/SSLTipos.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

class TWebServicesConf : public TParteConfiguracao {
public:
    explicit TWebServicesConf(TConfiguracoes& AConfiguracoes);

    // Taken only when it is one of the 27 abbreviations, letter case
    // included; anything else is ignored.
    const std::string& UF() const { return FUF; }
    void SetUF(const std::string& value);
    int UFCodigo() const { return FUFCodigo; }
    common::TpcnTipoAmbiente Ambiente = common::TpcnTipoAmbiente::taHomologacao;
    // 1 production, 2 homologation.
    int AmbienteCodigo() const;
    bool Visualizar = false;

    // Forwarded to the facade when they change.
    const std::string& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const std::string& value);
    const std::string& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const std::string& value);
    const std::string& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const std::string& value);
    const std::string& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const std::string& value);
    // Milliseconds.
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int value);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void SetTimeOutPorThread(bool value);
    TSSLType SSLType() const { return FSSLType; }
    void SetSSLType(TSSLType value);

    uint32_t AguardarConsultaRet = 0;
    // 0 or less becomes 5.
    int Tentativas() const { return FTentativas; }
    void SetTentativas(int value);
    // Milliseconds, at least 1000.
    uint32_t IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(uint32_t value);
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    std::string QuebradeLinha = "|";
    platform::TTimeZoneConf TimeZoneConf;
    // The lines of the services table.
    std::vector<std::string> Params;
    // The program resource that holds the services table.
    std::string ResourceName = "DAZoServicos";

    // What the emission time reads of these settings.
    common::TConfiguracaoFusoEmissao ConfiguracaoFusoEmissao() const { return {TimeZoneConf, FUF}; }

    // The text of the file named by Arquivos.IniServicos (trimmed), decoded;
    // "" when the name is blank or no such file exists.
    virtual std::string LerParamsIniServicos();
    // The program resource named ResourceName, decoded; raises the platform's
    // EResNotFound when there is none.
    virtual std::string LerParamsResource();
    // Params := the lines of the services file, or of the resource when the
    // file gives nothing.
    virtual void LerParams();

    virtual void Assign(const TWebServicesConf& DeWebServicesConf);
    // UF and the time zone in "DFe", the proxy in "Proxy", the others in the
    // SessaoIni section.
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

private:
    std::string FUF = "SP";
    int FUFCodigo = 35;
    std::string FProxyHost;
    std::string FProxyPort;
    std::string FProxyUser;
    std::string FProxyPass;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TSSLType FSSLType = TSSLType::LT_TLSv1_2;
    int FTentativas = 5;
    uint32_t FIntervaloTentativas = 1000;
};

}  // namespace quorlen::nfecomp
