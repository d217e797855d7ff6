#pragma once
// TNFeConsultaCadastro: asks a state's taxpayer registry about one taxpayer,
// by state registration, CNPJ or CPF (ConsCad). The query goes to the state
// asked for, not to the configured one. From layout 4.00 on every state but
// MT takes the request wrapped in nfeDadosMsg inside a consultaCadastro body.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe_component/mensagens/RetConsCad.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TDAZoNFe* AOwner);

    std::string ClassName() const override { return "TNFeConsultaCadastro"; }
    // Also a new RetConsCad and empty results.
    void Clear() override;

    // The state asked; the configured one when empty.
    std::string UF;
    // Setting one of the three to a non-empty value empties the other two.
    const std::string& IE() const { return FIE; }
    void SetIE(const std::string& AValue);
    const std::string& CNPJ() const { return FCNPJ; }
    void SetCNPJ(const std::string& AValue);
    const std::string& CPF() const { return FCPF; }
    void SetCPF(const std::string& AValue);

    std::string versao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    platform::TDateTime DhCons = 0;
    TRetConsCad& RetConsCad() { return *FRetConsCad; }

protected:
    void IniciarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    void FinalizarServico() override;
    std::string GerarCodigoUFSoap() override;
    std::string GerarMsgLog() override;

private:
    // Layout 4.00 and a state other than MT.
    bool Envolvido() const;

    std::string FIE;
    std::string FCNPJ;
    std::string FCPF;
    std::string FOldBodyElement;
    std::unique_ptr<TRetConsCad> FRetConsCad;
};

}  // namespace quorlen::nfecomp
