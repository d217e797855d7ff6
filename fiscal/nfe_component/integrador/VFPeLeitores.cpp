/*
 * Fills a request or a reply from the text held by the caller's reader, clearing the object first
 * so that nothing of an earlier message survives in the fields read. Tables of rows pair an
 * element name and kind with a member, and one helper runs them over the whole text. Replies that
 * may come as bare text take a second helper instead. After the fields, the replies read the
 * integrator's status block from the same text.
 */
#include "fiscal/nfe_component/integrador/VFPeLeitores.h"

#include "fiscal/common/tabelas/Leitura.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

using namespace common::tabelas;
using namespace common::tabelas::leitura;

namespace {

using common::TValorCampo;

// Takes the raw text and converts it here, so that a missing or non-numeric identificador raises
// an error. By then the object has already been cleared.
void LerIdentificador(TEnviarPagamento& p, const TValorCampo& valor) {
    p.Identificador = platform::StrToInt(valor.AsString());
}

// The three flags, CodigoMoeda and OrigemPagamento have no row: they are settings that reading a
// payment leaves alone, as Clear does.
const LinhaLida<TEnviarPagamento> kPagamento[] = {
    {"identificador", tcStr, &LerIdentificador},
    {"chaveAcessoValidador", tcStr, &TEnviarPagamento::ChaveAcessoValidador},
    {"chaveRequisicao", tcStr, &TEnviarPagamento::ChaveRequisicao},
    {"Estabelecimento", tcStr, &TEnviarPagamento::Estabelecimento},
    {"CNPJ", tcStr, &TEnviarPagamento::CNPJ},
    {"SerialPOS", tcStr, &TEnviarPagamento::SerialPOS},
    {"IcmsBase", tcDe2, &TEnviarPagamento::IcmsBase},
    {"ValorTotalVenda", tcDe2, &TEnviarPagamento::ValorTotalVenda},
};

const LinhaLida<TRespostaPagamento> kRespostaPagamento[] = {
    {"IDPagamento", tcInt, &TRespostaPagamento::IDPagamento},
    {"Mensagem", tcStr, &TRespostaPagamento::Mensagem},
    {"StatusPagamento", tcStr, &TRespostaPagamento::StatusPagamento},
    {"retorno", tcStr, &TRespostaPagamento::Retorno},
};

using TVerificar = TRespostaVerificarStatusValidador;
const LinhaLida<TVerificar> kRespostaVerificar[] = {
    {"CodigoAutorizacao", tcStr, &TVerificar::CodigoAutorizacao},
    {"Bin", tcStr, &TVerificar::Bin},
    {"DonoCartao", tcStr, &TVerificar::DonoCartao},
    {"DataExpiracao", tcStr, &TVerificar::DataExpiracao},
    {"InstituicaoFinanceira", tcStr, &TVerificar::InstituicaoFinanceira},
    {"Parcelas", tcInt, &TVerificar::Parcelas},
    {"UltimosQuatroDigitos", tcInt, &TVerificar::UltimosQuatroDigitos},
    {"CodigoPagamento", tcStr, &TVerificar::CodigoPagamento},
    {"ValorPagamento", tcDe2, &TVerificar::ValorPagamento},
    {"idFila", tcInt, &TVerificar::IDFila},
    {"Tipo", tcStr, &TVerificar::Tipo},
    {"retorno", tcStr, &TVerificar::Retorno},
};

// Clears the object and reads the rows from the whole text.
template <class T, size_t N>
void LerCamposDoTexto(common::TLeitor& leitor, T& alvo, const LinhaLida<T> (&campos)[N]) {
    alvo.Clear();
    // Makes the whole text the group to search, so fields are found at whatever depth they stand
    // and no group left from earlier reading limits them.
    leitor.Grupo = leitor.Arquivo();
    LerCampos(leitor, alvo, campos);
}

// The replies whose validator may answer with a bare text: a text that names
// neither retorno nor the integrator is the result as it stands.
template <class T>
void LerComTextoSimples(common::TLeitor& leitor, T& alvo, std::string T::*resultado) {
    alvo.Clear();
    // The upper-case copy serves only the search; the result is taken from the original text, with
    // its letter case intact.
    const std::string maiusculo = platform::UpperCaseAscii(leitor.Arquivo());
    // Pos gives 0 when the word is absent. A reply of "12345" has neither word, so it becomes the
    // result whole and the status block stays at its cleared values; an empty reply gives an empty
    // result.
    if (platform::Pos("RETORNO", maiusculo) == 0 && platform::Pos("INTEGRADOR", maiusculo) == 0) {
        alvo.*resultado = leitor.Arquivo();
        return;
    }
    leitor.Grupo = leitor.Arquivo();
    alvo.*resultado = leitor.rCampo(tcStr, "retorno").AsString();
    alvo.IntegradorResposta.LerResposta(leitor.Arquivo());
}

}  // namespace

void LerMensagemVFPe(common::TLeitor& Leitor, TEnviarPagamento& Pagamento) {
    LerCamposDoTexto(Leitor, Pagamento, kPagamento);
}

void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaPagamento& Resposta) {
    LerCamposDoTexto(Leitor, Resposta, kRespostaPagamento);
    // The status block keeps old values for what the text lacks, so this relies on the Clear done
    // by the helper above.
    Resposta.IntegradorResposta.LerResposta(Leitor.Arquivo());
}

void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaStatusPagamento& Resposta) {
    LerComTextoSimples(Leitor, Resposta, &TRespostaStatusPagamento::Retorno);
}

void LerMensagemVFPe(common::TLeitor& Leitor, TRespostaVerificarStatusValidador& Resposta) {
    LerCamposDoTexto(Leitor, Resposta, kRespostaVerificar);
    Resposta.IntegradorResposta.LerResposta(Leitor.Arquivo());
}

void LerMensagemVFPe(common::TLeitor& Leitor, TRetornoRespostaFiscal& Resposta) {
    // The element is still called retorno in this reply; only the member that receives it has
    // another name.
    LerComTextoSimples(Leitor, Resposta, &TRetornoRespostaFiscal::IdRespostaFiscal);
}

}  // namespace quorlen::nfecomp
