/*
 * Converts requests to XML text and a payment back from it, using a writer or reader that lives
 * only for the call and is bound to the object by reference.
 */
#include "fiscal/nfe_component/integrador/VFPeRequisicoes.h"

#include "fiscal/nfe_component/integrador/VFPeEscritores.h"
#include "fiscal/nfe_component/integrador/VFPeLeitores.h"

namespace quorlen::nfecomp {

namespace {

template <class TRequisicao>
std::string XmlDaRequisicao(const TRequisicao& requisicao) {
    TEscritorVFPe<TRequisicao> escritor(requisicao);
    escritor.GerarXml();
    // The text is returned even when the writer raised alerts, which end with it; to see them, use
    // TEscritorVFPe directly.
    return escritor.Gerador.ArquivoFormatoXML;
}

}  // namespace

// Fields are emptied one by one because the settings must stay, so a new sale field needs its own
// line here.
void TEnviarPagamento::Clear() {
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = 0;
    ValorTotalVenda = 0;
}

std::string TEnviarPagamento::AsXMLString() const { return XmlDaRequisicao(*this); }

void TEnviarPagamento::SetAsXMLString(const std::string& XML) {
    TEnviarPagamentoR leitor(*this);
    leitor.Leitor.SetArquivo(XML);
    leitor.LerXml();
}

std::string TStatusPagamento::AsXMLString() const { return XmlDaRequisicao(*this); }
std::string TVerificarStatusValidador::AsXMLString() const { return XmlDaRequisicao(*this); }
std::string TRespostaFiscal::AsXMLString() const { return XmlDaRequisicao(*this); }

}  // namespace quorlen::nfecomp
