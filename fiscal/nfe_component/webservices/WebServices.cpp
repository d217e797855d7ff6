#include "fiscal/nfe_component/webservices/WebServices.h"

#include "fiscal/nfe_component/componente/DAZoNFe.h"

namespace quorlen::nfecomp {

TWebServices::TWebServices(TDAZoNFe* AOwner)
    : DAZoNFe(AOwner), FConsulta(std::make_unique<TNFeConsulta>(AOwner, AOwner->NotasFiscais())) {}

TWebServices::~TWebServices() { FConsulta.reset(); }

}  // namespace quorlen::nfecomp
