#pragma once
// TNFeServicoLote: what the batch service and the two receipt services share.
// The layout version, model, state and environment come from the first
// document of the set (from the configuration when the set is empty), so a
// 3.10 document goes to the 3.10 service whatever the configuration says; the
// version also decides the SOAP header. A protocol of the authority is
// applied to the document with its key: a confirmed one becomes the nfeProc
// and is saved as the configuration asks.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/modelo/ProtocoloDFe.h"
#include "fiscal/nfe_component/componente/NotasFiscais.h"
#include "fiscal/nfe_component/webservices/NFeWebService.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TNFeServicoLote : public TNFeWebService {
protected:
    // The layout is LayAutorizacao where the authorisation services apply
    // (TDAZoNFe::EhAutorizacao), else LayRecepcao.
    TNFeServicoLote(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais, nfe::TLayOut LayAutorizacao,
                    nfe::TLayOut LayRecepcao);

    void IniciarServico() override;
    // Raises EDAZoNFeException when the first document's environment is not
    // the configured one.
    void DefinirURL() override;

    bool LayoutAutorizacao() const { return Layout == FLayAutorizacao; }
    // The first document whose key has the digits of AChave; nullptr when none.
    NotaFiscal* NotaDaChave(const std::string& AChave) const;
    // The document a protocol of that key is applied to; nullptr, with the
    // reason for the user in Motivo, when no document of the set has the key.
    NotaFiscal* NotaDoProtocolo(const std::string& AChave, std::string& Motivo) const;
    // The protocol into the document's procNFe. A confirmed one (100, 150)
    // turns the document into the nfeProc, written back to its files when
    // Arquivos.Salvar asks (only processed ones with
    // SalvarApenasNFeProcessadas). With Geral.ValidarDigest a digest that is
    // not the document's raises EDAZoNFeException.
    // XML_prot is the protNFe element as the reply had it.
    void AplicarProtocolo(NotaFiscal& Nota, const nfe::TCamposProtocolo& Protocolo, const std::string& XML_prot);

    TNotasFiscais& FNotasFiscais;
    nfe::TpcnVersaoDF FVersaoDF = nfe::TpcnVersaoDF::ve400;
    nfe::TpcnModeloDF FModeloDF = nfe::TpcnModeloDF::moNFe;
    int FcUF = 0;
    common::TpcnTipoAmbiente FTpAmb = common::TpcnTipoAmbiente::taHomologacao;

private:
    nfe::TLayOut FLayAutorizacao;
    nfe::TLayOut FLayRecepcao;
};

}  // namespace quorlen::nfecomp
