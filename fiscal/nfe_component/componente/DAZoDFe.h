#pragma once
// TDAZoDFe: the base of the fiscal-document components. It owns the
// component's signing and transport facade (SSL) and its configuration, made
// by the virtual CriarConfiguracoes, and copies the configuration's settings
// into the facade when it is created; from then on the configuration forwards
// every change itself.
//
// A derived component whose overrides must take part in the creation (its
// own configuration, its namespace) uses the protected constructor that
// defers the creation and calls Criar at the end of its own constructor:
//
//   class TDAZoNFe : public TDAZoDFe {
//   public:
//       explicit TDAZoNFe(platform::TDAZoComponent* AOwner = nullptr)
//           : TDAZoDFe(AOwner, CriacaoAdiada{}) { Criar(); }
//   protected:
//       std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
//           return std::make_unique<TConfiguracoesNFe>(this);
//       }
//   };
#include <memory>
#include <string>

#include "fiscal/nfe_component/configuracao/Configuracoes.h"
#include "fiscal/nfe_component/ssl/DFeSSL.h"
#include "platform/Component.h"

namespace quorlen::nfecomp {

class TDAZoDFe : public platform::TDAZoComponent {
public:
    explicit TDAZoDFe(platform::TDAZoComponent* AOwner = nullptr);
    ~TDAZoDFe() override;

    TDFeSSL& SSL() { return FSSL; }
    const TDFeSSL& SSL() const { return FSSL; }
    TConfiguracoes& Configuracoes() const { return *FConfiguracoes; }

    // The document kind's short name ("NFe", "NFCe"); "" in the base.
    virtual std::string GetNomeModeloDFe() const;
    // The namespace of the kind's documents; "" in the base.
    virtual std::string GetNameSpaceURI() const;

protected:
    struct CriacaoAdiada {};
    // Makes the facade only; the derived constructor calls Criar.
    TDAZoDFe(platform::TDAZoComponent* AOwner, CriacaoAdiada);
    // The configuration through CriarConfiguracoes, then its certificate,
    // proxy, time-out and library settings and the namespace copied into the
    // facade.
    void Criar();
    virtual std::unique_ptr<TConfiguracoes> CriarConfiguracoes();

private:
    TDFeSSL FSSL;
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
};

}  // namespace quorlen::nfecomp
