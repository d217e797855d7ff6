/*
 * Copies, writes and reads the two CSRT settings, with one row table serving both INI directions.
 */
#include "fiscal/nfe_component/configuracao/RespTecConf.h"

#include <vector>

#include "fiscal/nfe_component/configuracao/ChavesIni.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"

namespace quorlen::nfecomp {
namespace {

const std::vector<ini::Chave<TRespTecConf>>& Chaves() {
    using C = ini::Campos<TRespTecConf>;
    // Built on the first call and shared by every instance, so rows hold member pointers and no
    // object state.
    static const std::vector<ini::Chave<TRespTecConf>> chaves = {
        C::Inteiro(ini::SecaoConfiguracao::Sessao, "IdCSRT", &TRespTecConf::IdCSRT),
        ini::Segredo(C::Texto(ini::SecaoConfiguracao::Sessao, "CSRT", &TRespTecConf::CSRT)),
    };
    return chaves;
}

}  // namespace

void TRespTecConf::Assign(const TRespTecConf& DeRespTecConf) {
    // Only the values are copied; FConfiguracoes is a reference and stays bound to the target's
    // own configuration.
    IdCSRT = DeRespTecConf.IdCSRT;
    CSRT = DeRespTecConf.CSRT;
}

void TRespTecConf::GravarIni(platform::IniFile& AIni) const {
    ini::Gravar(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

void TRespTecConf::LerIni(const platform::IniFile& AIni) {
    ini::Ler(Chaves(), *this, AIni, FConfiguracoes.SessaoIni());
}

}  // namespace quorlen::nfecomp
