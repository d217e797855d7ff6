#pragma once
// The validator's replies to the four VFP-e requests, as the integrator hands
// them back. Setting XML (or AsXMLString) stores the reply's text and reads it
// (VFPeLeitores.h); Clear empties every field but XML.
#include <cstdint>
#include <string>
#include <utility>

#include "fiscal/nfe_component/integrador/IntegradorResposta.h"

namespace quorlen::nfecomp {

// What the four replies share: the integrator's status block and the text.
template <class TDerivada>
class TRespostaVFPe {
public:
    TIntegradorResposta IntegradorResposta;

    const std::string& XML() const { return FXML; }
    void SetXML(std::string XML);
    void SetAsXMLString(std::string XML) { SetXML(std::move(XML)); }

    void Clear() {
        std::string xml = std::move(FXML);
        static_cast<TDerivada&>(*this) = TDerivada();
        FXML = std::move(xml);
    }

private:
    std::string FXML;
};

class TRespostaPagamento : public TRespostaVFPe<TRespostaPagamento> {
public:
    int32_t IDPagamento = 0;
    std::string Mensagem;
    std::string StatusPagamento;
    std::string Retorno;
};

class TRespostaStatusPagamento : public TRespostaVFPe<TRespostaStatusPagamento> {
public:
    // The retorno element; the whole text when it is a bare reply.
    std::string Retorno;
};

class TRespostaVerificarStatusValidador : public TRespostaVFPe<TRespostaVerificarStatusValidador> {
public:
    std::string CodigoAutorizacao;
    std::string Bin;
    std::string DonoCartao;
    std::string DataExpiracao;
    std::string InstituicaoFinanceira;
    int32_t Parcelas = 0;
    int32_t UltimosQuatroDigitos = 0;
    std::string CodigoPagamento;
    double ValorPagamento = 0;
    int32_t IDFila = 0;
    std::string Tipo;
    std::string Retorno;
};

class TRetornoRespostaFiscal : public TRespostaVFPe<TRetornoRespostaFiscal> {
public:
    // The retorno element; the whole text when it is a bare reply.
    std::string IdRespostaFiscal;
};

}  // namespace quorlen::nfecomp
