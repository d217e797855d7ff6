#pragma once
// "Baixar XML", the part free of the window: what the consultation by key
// needs before it runs, when its document counts as downloaded, and where the
// emitter keeps the documents it sent.
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/modelo/ProcNFe.h"
#include "platform/DateTime.h"

namespace quorlen::app {

// The fields of the request as typed; Chave with the blanks of the mask as
// spaces.
struct TPedidoBaixarXML {
    std::string Chave;
    std::string UF;
    bool NFCe = false;
    std::string IdToken;
    std::string ChaveToken;
};

// The message of the first thing the request lacks; empty when it lacks
// nothing.
std::string ConferirPedidoBaixarXML(const TPedidoBaixarXML& pedido);

// The access key of the field: its text without ".", "-" and "/".
std::string ChaveDoPedido(std::string_view chave);

// The consultation saves the document it was given whatever the authority
// answered, so only a run that succeeded with the document authorised (100)
// or authorised late (150), and its protocol, counts as a download.
bool DocumentoBaixado(bool executado, const nfe::TProcNFe& procNFe);

// The environment of the document in xml (its identification's tpAmb), where
// its consultation goes; homologation when the text names none.
common::TpcnTipoAmbiente AmbienteDoDocumento(std::string_view xml);

// The emitter's folder of the documents sent on a day: the main folder, the
// day as "yy-mm-dd" and "Enviados".
std::string PastaEnviados(std::string_view pastaPrincipal, platform::TDateTime emissao);

}  // namespace quorlen::app
