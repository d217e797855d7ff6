#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the table of the authorisation
// protocol's infProt, over the part of the nfeProc join that holds its fields.
// The reader reads it from an nfeProc's protNFe, the writer writes protNFe's
// text from it and the INI form writes its procNFe section with it.
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/modelo/ProcNFe.h"

namespace quorlen::nfe::campos {

// The authority's message is a pair: both go out once it gave either.
inline bool ComMensagem(const TCamposProcNFe& p) { return p.cMsg > 0 || !p.xMsg.empty(); }

// The layout numbers none of infProt's fields, so the rows have no ID. The
// receipt time is read as a moment, its offset apart. The schema leaves
// digVal's length open: a SHA-1 digest in base64 is 28 characters.
inline constexpr Campo<TCamposProcNFe> kInfProt[] = {
    Codigo<&TCamposProcNFe::tpAmb, common::TextoParaTipoAmbiente, common::TipoAmbienteParaTexto>(
        "", "tpAmb", tcStr, 1, 1, 1, "Identificação do Ambiente"),
    Valor("", "verAplic", tcStr, 1, 20, 1, &TCamposProcNFe::verAplic, "Versão do Aplicativo que processou a NF-e"),
    Valor("", "chNFe", tcStr, 44, 44, 1, &TCamposProcNFe::chNFe, "Chave de acesso da NF-e"),
    Valor("", "dhRecbto", tcDatHor, 25, 25, 1, &TCamposProcNFe::dhRecbto, "Data e hora de processamento"),
    Valor("", "nProt", tcStr, 15, 15, 0, &TCamposProcNFe::nProt, "Número do Protocolo de Status da NF-e"),
    Valor("", "digVal", tcStr, 28, 28, 0, &TCamposProcNFe::digVal, "Digest Value da NF-e processada"),
    Valor("", "cStat", tcInt, 3, 3, 1, &TCamposProcNFe::cStat, "Código do status da mensagem enviada"),
    Valor("", "xMotivo", tcStr, 1, 255, 1, &TCamposProcNFe::xMotivo,
          "Descrição literal do status do serviço solicitado"),
    Valor("", "cMsg", tcInt, 1, 4, 0, &TCamposProcNFe::cMsg, "Código da Mensagem").Quando(ComMensagem),
    Valor("", "xMsg", tcStr, 1, 200, 0, &TCamposProcNFe::xMsg, "Mensagem da SEFAZ para o emissor").Quando(ComMensagem),
};

}  // namespace quorlen::nfe::campos
