#pragma once
// The writers of the VFP-e requests. Every request is the integrator's command
// frame (IntegradorLayout.h) for the component "VFP-e": the message's method,
// the validator's key as the parameter "chaveAcessoValidador" of Construtor,
// then the message's parameters, each Valor escaped. A message is a list of
// rows {Nome, kind, value} that one engine writes; the parameter names are
// the validator's, letter case included ("SerialPos", "Cnpj", "cnpj", "idFila").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"

namespace quorlen::nfecomp {

// The validator that takes the sale's total as the text a float is shown in
// ("10,5"); every other validator takes it with two decimals ("10.50").
inline constexpr std::string_view kChaveValidadorTotalTexto = "7A41D0E9-C865-4F17-B2E3-9D04A6F8C15B";

struct TParametroVFPe {
    std::string Nome;
    common::TpcnTipoCampo Tipo;
    common::TValorCampo Valor;
};

struct TMensagemVFPe {
    std::string Metodo;
    int32_t Identificador = 0;
    std::string ChaveAcessoValidador;
    std::vector<TParametroVFPe> Parametros;
};

TMensagemVFPe MensagemVFPe(const TEnviarPagamento& Pagamento);
TMensagemVFPe MensagemVFPe(const TStatusPagamento& StatusPagamento);
TMensagemVFPe MensagemVFPe(const TVerificarStatusValidador& VerificarStatusValidador);
TMensagemVFPe MensagemVFPe(const TRespostaFiscal& RespostaFiscal);

// Writes the message into the writer, whose outputs and alerts are emptied
// first; true when no alert was raised. Bad values never raise: they are
// alerts, and the XML is written all the same.
bool GerarMensagemVFPe(common::TGerador& Gerador, const TMensagemVFPe& Mensagem);

// The writer of one request: TEnviarPagamentoW, TStatusPagamentoW,
// TVerificarStatusValidadorW, TRespostaFiscalW.
template <class TRequisicao>
class TEscritorVFPe {
public:
    explicit TEscritorVFPe(const TRequisicao& AOwner) : FRequisicao(AOwner) {}
    TEscritorVFPe(const TEscritorVFPe&) = delete;
    TEscritorVFPe& operator=(const TEscritorVFPe&) = delete;

    // Holds the XML (ArquivoFormatoXML) and the alerts.
    common::TGerador Gerador;
    const TRequisicao& Requisicao() const { return FRequisicao; }
    common::TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }

    bool GerarXml() { return GerarMensagemVFPe(Gerador, MensagemVFPe(FRequisicao)); }

private:
    const TRequisicao& FRequisicao;
};

using TEnviarPagamentoW = TEscritorVFPe<TEnviarPagamento>;
using TStatusPagamentoW = TEscritorVFPe<TStatusPagamento>;
using TVerificarStatusValidadorW = TEscritorVFPe<TVerificarStatusValidador>;
using TRespostaFiscalW = TEscritorVFPe<TRespostaFiscal>;

}  // namespace quorlen::nfecomp
