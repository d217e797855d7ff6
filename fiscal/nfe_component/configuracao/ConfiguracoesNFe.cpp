/*
 * Builds a configuration whose Geral and Arquivos are the NF-e kinds; the header's static_casts
 * hold only while the two factories here return those kinds.
 */
#include "fiscal/nfe_component/configuracao/ConfiguracoesNFe.h"

namespace quorlen::nfecomp {

TConfiguracoesNFe::TConfiguracoesNFe(TDAZoDFe* AOwner) : TConfiguracoes(AOwner, PartesAdiadas{}) {
    CriarPartes();
    SetSessaoIni("NFe");
    // Needs CriarPartes first, because it dereferences a part made there.
    WebServices().ResourceName = "DAZoNFeServicos";
}

std::unique_ptr<TGeralConf> TConfiguracoesNFe::CriarGeral() { return std::make_unique<TGeralConfNFe>(*this); }

std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CriarArquivos() {
    return std::make_unique<TArquivosConfNFe>(*this);
}

}  // namespace quorlen::nfecomp
