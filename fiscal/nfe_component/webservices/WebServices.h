#pragma once
// TWebServices: the NF-e component's web services, one object per service,
// created with the component and living as long as it. The services keep
// references to the component's document set and event batch, so the
// container is made after them and goes before them.
#include <memory>

#include "fiscal/nfe_component/componente/DAZoDFe.h"
#include "fiscal/nfe_component/webservices/NFeConsulta.h"

namespace quorlen::nfecomp {

class TDAZoNFe;

class TWebServices {
public:
    explicit TWebServices(TDAZoNFe* AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    // The owning component (not owned).
    TDAZoDFe* DAZoNFe;

    TNFeConsulta& Consulta() { return *FConsulta; }

private:
    std::unique_ptr<TNFeConsulta> FConsulta;
};

}  // namespace quorlen::nfecomp
