#pragma once
// TNFeEnvEvento: sends the component's event batch (cancellations,
// correction letters, the recipient's manifestations, EPEC and the other
// NF-e event kinds) as one envEvento request, each event signed, the batch
// and each event's details checked against their schemas before anything
// leaves. The answer of each event goes back to it; an event the authority
// registered gets its procEventoNFe text and, when saving is on, its file.
//
//   componente.EventoNFe().Evento.New().InfEvento = ...;
//   TNFeEnvEvento& envio = componente.WebServices().EnvEvento();
//   envio.idLote = 1;
//   if (envio.Executar()) envio.EventoRetorno().retEvento.Items(0).RetInfEvento.cStat;
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/leitura/LeitorTexto.h"
#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"

namespace quorlen::nfecomp {

class TNFeEnvEvento : public TNFeWebService {
public:
    // AEvento is the component's event batch; it is not owned.
    TNFeEnvEvento(TDAZoNFe* AOwner, nfe::TEventoNFe& AEvento);

    int64_t idLote = 0;

    int32_t cStat() const { return FcStat; }
    const std::string& xMotivo() const { return FxMotivo; }
    common::TpcnTipoAmbiente TpAmb() const { return FTpAmb; }
    // The reply of the last call, made anew by Clear.
    nfe::TRetEventoNFe& EventoRetorno() { return *FEventoRetorno; }

    std::string ClassName() const override { return "TNFeEnvEvento"; }
    void Clear() override;

protected:
    // The section of the first event's state, of the national authority for
    // the kinds it receives, of SVRS for the kinds only it receives.
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    // True for cStat 128 (batch processed).
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarPrefixoArquivo() override;

private:
    // The batch against its schema, then each of its evento elements' details
    // against the schema of the event's kind.
    void ValidarLote(const std::vector<common::TTextoLeitor>& Eventos);
    // The procEventoNFe of the event at Indice with its own reply item.
    void RegistrarEvento(int Indice, nfe::TRetInfEvento& Resposta);

    nfe::TEventoNFe& FPEvento;
    int32_t FcStat = 0;
    std::string FxMotivo;
    common::TpcnTipoAmbiente FTpAmb = common::TpcnTipoAmbiente::taHomologacao;
    std::unique_ptr<nfe::TRetEventoNFe> FEventoRetorno;
    // The signed evento elements of DadosMsg, in the batch's order.
    std::vector<std::string> FEventosAssinados;
};

}  // namespace quorlen::nfecomp
