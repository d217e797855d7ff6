#pragma once
// TNFeConsultaRecibo: what the two receipt services share: the receipt query
// (consReciNFe) for the batch's receipt and the reading of its reply, whose
// protocols stay in NFeRetorno.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/nfe_component/mensagens/RetConsReciDFe.h"
#include "fiscal/nfe_component/webservices/NFeServicoLote.h"

namespace quorlen::nfecomp {

class TNFeConsultaRecibo : public TNFeServicoLote {
public:
    // Read back trimmed.
    std::string Recibo() const;
    void SetRecibo(const std::string& AValue) { FRecibo = AValue; }

    const std::string& versao() const { return Fversao; }
    common::TpcnTipoAmbiente TpAmb() const { return FRetTpAmb; }
    const std::string& verAplic() const { return FverAplic; }
    int32_t cStat() const { return FcStat; }
    int32_t cUF() const { return FRetcUF; }
    const std::string& xMotivo() const { return FxMotivo; }
    int32_t cMsg() const { return FcMsg; }
    const std::string& xMsg() const { return FxMsg; }
    TRetConsReciDFe& NFeRetorno() { return *FNFeRetorno; }

    // The results and a new reply reader.
    void Clear() override;

protected:
    TNFeConsultaRecibo(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais);

    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    // Reads the reply into NFeRetorno and copies its header; Msg := xMotivo.
    void LerResposta();
    // The header lines of the log summary, down to the state.
    std::string MsgLogCabecalho() const;

    std::string FRecibo;
    int32_t FcStat = 0;
    std::string FxMotivo;

private:
    std::string Fversao;
    common::TpcnTipoAmbiente FRetTpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::string FverAplic;
    int32_t FRetcUF = 0;
    int32_t FcMsg = 0;
    std::string FxMsg;
    std::unique_ptr<TRetConsReciDFe> FNFeRetorno;
};

}  // namespace quorlen::nfecomp
