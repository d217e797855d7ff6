/*
 * Makes a single receipt query through the base class and reports whether the batch is finished,
 * leaving the reply's protocols for the caller to read.
 */
#include "fiscal/nfe_component/webservices/NFeRecibo.h"

namespace quorlen::nfecomp {

TNFeRecibo::TNFeRecibo(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
    TNFeRecibo::Clear();
}

void TNFeRecibo::Clear() {
    TNFeConsultaRecibo::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeRecibo;
}

bool TNFeRecibo::TratarResposta() {
    LerResposta();
    return FcStat == 104;
}

std::string TNFeRecibo::GerarMsgLog() { return MsgLogCabecalho(); }

}  // namespace quorlen::nfecomp
