#pragma once
// What the five parts of a configuration share: the link to the
// configuration they belong to, and their INI reading and writing.
#include "platform/IniFile.h"

namespace quorlen::nfecomp {

class TConfiguracoes;

class TParteConfiguracao {
public:
    explicit TParteConfiguracao(TConfiguracoes& AConfiguracoes) : FConfiguracoes(AConfiguracoes) {}
    virtual ~TParteConfiguracao() = default;
    TParteConfiguracao(const TParteConfiguracao&) = delete;
    TParteConfiguracao& operator=(const TParteConfiguracao&) = delete;

    TConfiguracoes& Configuracoes() const { return FConfiguracoes; }

    virtual void GravarIni(platform::IniFile& AIni) const = 0;
    virtual void LerIni(const platform::IniFile& AIni) = 0;

protected:
    TConfiguracoes& FConfiguracoes;
};

}  // namespace quorlen::nfecomp
