#pragma once
// TNFeStatusServico: asks whether the tax authority's NF-e service is up
// (consStatServ); true for cStat 107. The reply's mean time can set how long
// the receipt query waits before its first request.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TDAZoNFe* AOwner);

    std::string ClassName() const override { return "TNFeStatusServico"; }
    // Also the results; tpAmb and cUF start as the configured ones.
    void Clear() override;

    const std::string& versao() const { return Fversao; }
    common::TpcnTipoAmbiente tpAmb() const { return FtpAmb; }
    const std::string& verAplic() const { return FverAplic; }
    int32_t cStat() const { return FcStat; }
    const std::string& xMotivo() const { return FxMotivo; }
    int32_t cUF() const { return FcUF; }
    platform::TDateTime dhRecbto() const { return FdhRecbto; }
    // Its UTC offset ("-03:00"): the reply's own, else the configured zone's.
    const std::string& FusoDhRecbto() const { return FFusoDhRecbto; }
    // Seconds.
    int32_t TMed() const { return FTMed; }
    platform::TDateTime dhRetorno() const { return FdhRetorno; }
    const std::string& FusoDhRetorno() const { return FFusoDhRetorno; }
    const std::string& xObs() const { return FxObs; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& E) override;

private:
    // The reply's reception time. The shared virtual authority's servers
    // answer an hour ahead for a state off daylight-saving time, which shows
    // as a time more than 50 minutes away from ours.
    platform::TDateTime CorrigirRecebimento(platform::TDateTime Recebido, int32_t UF) const;
    // The domain of the shared virtual authority's servers, from the host of
    // its status service in the service table; "" when the table has none.
    std::string DominioSVRS() const;

    std::string Fversao;
    common::TpcnTipoAmbiente FtpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::string FverAplic;
    int32_t FcStat = 0;
    std::string FxMotivo;
    int32_t FcUF = 0;
    platform::TDateTime FdhRecbto = 0;
    std::string FFusoDhRecbto;
    int32_t FTMed = 0;
    platform::TDateTime FdhRetorno = 0;
    std::string FFusoDhRetorno;
    std::string FxObs;
};

}  // namespace quorlen::nfecomp
