#pragma once
// The readers of the VFP-e messages. A reader is bound to one object; the
// caller places the text in its Leitor and calls LerXml, which clears the
// object and reads it:
// - the replies read their fields by element name, in any letter case and
//   anywhere in the text, then the integrator's status block;
// - the replies to EnviarStatusPagamento and RespostaFiscal take a bare text
//   (one that names neither retorno nor the integrator) whole as their result;
// - TEnviarPagamentoR reads a payment from plain elements named after its
//   fields, and raises the platform's conversion error when identificador is
//   missing or not a number.
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"
#include "fiscal/nfe_component/integrador/VFPeRespostas.h"

namespace quorlen::nfecomp {

void LerMensagemVFPe(common::TLeitor& Leitor, TEnviarPagamento& Pagamento);
void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaPagamento& Resposta);
void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaStatusPagamento& Resposta);
void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaVerificarStatusValidador& Resposta);
void LerMensagemVFPe(common::TLeitor& Leitor, TRetornoRespostaFiscal& Resposta);

template <class T>
class TLeitorVFPe {
public:
    explicit TLeitorVFPe(T& AOwner) : FAlvo(AOwner) {}
    TLeitorVFPe(const TLeitorVFPe&) = delete;
    TLeitorVFPe& operator=(const TLeitorVFPe&) = delete;

    common::TLeitor Leitor;

    bool LerXml() {
        LerMensagemVFPe(Leitor, FAlvo);
        return true;
    }

private:
    T& FAlvo;
};

using TEnviarPagamentoR = TLeitorVFPe<TEnviarPagamento>;
using TRespostaPagamentoR = TLeitorVFPe<TRespostaPagamento>;
using TRespostaStatusPagamentoR = TLeitorVFPe<TRespostaStatusPagamento>;
using TRespostaVerificarStatusValidadorR = TLeitorVFPe<TRespostaVerificarStatusValidador>;
using TRetornoRespostaFiscalR = TLeitorVFPe<TRetornoRespostaFiscal>;

}  // namespace quorlen::nfecomp
