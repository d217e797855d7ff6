#pragma once
// TConfiguracoesNFe: the configuration of the NF-e component. Its Geral and
// Arquivos are the NF-e parts; its own keys live in the INI section "NFe" and
// its services table in the program resource "DAZoNFeServicos".
#include "fiscal/nfe_component/configuracao/ArquivosConfNFe.h"
#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/configuracao/GeralConfNFe.h"

namespace quorlen::nfecomp {

class TConfiguracoesNFe : public TConfiguracoes {
public:
    explicit TConfiguracoesNFe(TDAZoDFe* AOwner = nullptr);

    TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() const { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CriarGeral() override;
    std::unique_ptr<TArquivosConf> CriarArquivos() override;
};

}  // namespace quorlen::nfecomp
