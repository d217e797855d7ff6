#pragma once
// TNFeInutilizacao: voids a range of document numbers that were never used.
// The request (inutNFe) is signed; when the authority voids the range (102)
// or says it was voided already (563), its answer is kept together with the
// signed request as the ProcInutNFe file. Only 102 counts as success.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TNFeInutilizacao : public TNFeWebService {
public:
    explicit TNFeInutilizacao(TDAZoNFe* AOwner);

    std::string ClassName() const override { return "TNFeInutilizacao"; }
    // Also empties the results, the protocol and the ProcInutNFe.
    void Clear() override;

    std::string ID;
    std::string Protocolo;
    int32_t Modelo = 0;
    int32_t Serie = 0;
    std::string CNPJ;
    int32_t Ano = 0;
    int32_t NumeroInicial = 0;
    int32_t NumeroFinal = 0;
    // The full name of the ProcInutNFe file.
    std::string NomeArquivo;

    const std::string& Justificativa() const { return FJustificativa; }
    // Trimmed; empty or under 15 characters goes through GerarException, and
    // the value is stored anyway when the log handler takes that as handled.
    void SetJustificativa(const std::string& AValue);

    std::string versao;
    common::TpcnTipoAmbiente TpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    platform::TDateTime dhRecbto = 0;
    std::string XML_ProcInutNFe;

protected:
    // The service table's entry of the model given in Modelo, in the
    // configured state: EDAZoNFeException "Modelo Inválido: " when Modelo is
    // no model.
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override;

private:
    nfe::TpcnModeloDF ModeloDoPedido() const;

    std::string FJustificativa;
};

}  // namespace quorlen::nfecomp
