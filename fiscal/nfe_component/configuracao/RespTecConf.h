#pragma once
// TRespTecConf: the code of the technical responsible (CSRT and its id), in
// the SessaoIni section.
#include <cstdint>
#include <string>

#include "platform/IniFile.h"

namespace quorlen::nfecomp {

class TConfiguracoes;

class TRespTecConf {
public:
    explicit TRespTecConf(TConfiguracoes& AConfiguracoes) : FConfiguracoes(AConfiguracoes) {}
    virtual ~TRespTecConf() = default;
    TRespTecConf(const TRespTecConf&) = delete;
    TRespTecConf& operator=(const TRespTecConf&) = delete;

    TConfiguracoes& Configuracoes() const { return FConfiguracoes; }

    int32_t IdCSRT = 0;
    std::string CSRT;

    virtual void Assign(const TRespTecConf& DeRespTecConf);
    virtual void GravarIni(platform::IniFile& AIni) const;
    virtual void LerIni(const platform::IniFile& AIni);

private:
    TConfiguracoes& FConfiguracoes;
};

}  // namespace quorlen::nfecomp
