#pragma once
// TRespTecConf: the code of the technical responsible (CSRT and its id), in
// the SessaoIni section.
#include <cstdint>
#include <string>

#include "fiscal/nfe_component/configuracao/ParteConfiguracao.h"

namespace quorlen::nfecomp {

class TRespTecConf : public TParteConfiguracao {
public:
    explicit TRespTecConf(TConfiguracoes& AConfiguracoes) : TParteConfiguracao(AConfiguracoes) {}

    int32_t IdCSRT = 0;
    std::string CSRT;

    virtual void Assign(const TRespTecConf& DeRespTecConf);
    void GravarIni(platform::IniFile& AIni) const override;
    void LerIni(const platform::IniFile& AIni) override;

private:
};

}  // namespace quorlen::nfecomp
