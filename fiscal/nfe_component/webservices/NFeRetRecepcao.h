#pragma once
// TNFeRetRecepcao: asks for the result of an asynchronous batch by its
// receipt. It waits WebServices.AguardarConsultaRet first, then asks again
// while the batch is in processing (105), at most Tentativas more times,
// waiting at least one second between requests; the waits go through
// platform::Sleep. When the batch was processed (104) the protocols are
// applied to the documents with their keys: true when at least one document
// is confirmed, and Msg lists the ones that are not. The component shows
// stNFeRetRecepcao from before the first wait until the last reply.
#include <string>

#include "fiscal/nfe_component/webservices/NFeConsultaRecibo.h"

namespace quorlen::nfecomp {

class TNFeRetRecepcao : public TNFeConsultaRecibo {
public:
    TNFeRetRecepcao(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais);

    std::string ClassName() const override { return "TNFeRetRecepcao"; }
    // Also forgets, in the documents, the protocols the previous reply gave.
    void Clear() override;
    bool Executar() override;

    // Of the first protocol of the last reply.
    std::string Protocolo;
    std::string ChaveNFe;

protected:
    bool TratarResposta() override;
    // The facade's SSL type and the header element only: Executar keeps the
    // status until the last try.
    void FinalizarServico() override;
    std::string GerarMsgLog() override;
    // The receipt's digits.
    std::string GerarPrefixoArquivo() override;
    void SalvarEnvio() override;
    void SalvarResposta() override;

private:
    bool AplicarProtocolos();
};

}  // namespace quorlen::nfecomp
