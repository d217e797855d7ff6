#include "fiscal/nfe_component/webservices/WebServices.h"

#include "fiscal/nfe_component/componente/DAZoNFe.h"

namespace quorlen::nfecomp {

TWebServices::TWebServices(TDAZoNFe* AOwner) : DAZoNFe(AOwner) {}

TWebServices::~TWebServices() = default;

}  // namespace quorlen::nfecomp
