#pragma once
// TNFeRecibo: asks once for a receipt's result, without waiting or touching
// the documents; true when the batch was processed (104). The protocols stay
// in NFeRetorno.
#include <string>

#include "fiscal/nfe_component/webservices/NFeConsultaRecibo.h"

namespace quorlen::nfecomp {

class TNFeRecibo : public TNFeConsultaRecibo {
public:
    TNFeRecibo(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais);

    std::string ClassName() const override { return "TNFeRecibo"; }
    void Clear() override;

protected:
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
};

}  // namespace quorlen::nfecomp
