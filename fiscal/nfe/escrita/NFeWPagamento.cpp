// The payment group pag and the sales intermediary infIntermed.
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

void TNFeW::EscrevePag() {
    const TpagCollection& lista = NFe.pag;
    // From 4.00 one pag holds a detPag per payment; before, each payment is a
    // pag group of its own.
    const bool v400 = VersaoMinima(4.00);
    if (v400) Gerador.wGrupo("pag", "YA01");
    for (int i = 0; i < lista.Count(); ++i) EscreveDetPag(lista.Items(i));
    if (v400) {
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "YA09", "vTroco", 1, 15, 0, lista.vTroco, "Valor do Pagamento");
        Gerador.wGrupo("/pag");
    }
    AlertaOcorrencias(lista.Count(), 100, "YA01", "pag", "");
}

void TNFeW::EscreveDetPag(const TpagCollectionItem& pag) {
    const bool v400 = VersaoMinima(4.00);
    const std::string grupo = v400 ? "detPag" : "pag";
    Gerador.wGrupo(grupo, v400 ? "YA01a" : "YA01");
    if (v400)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoParaTexto(pag.indPag),
                       "Indicador da forma de pagamento");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoParaTexto(pag.tPag),
                   "Forma de Pagamento");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "YA02a", "xPag", 2, 60, 0, pag.xPag, "Descrição da forma de Pagamento");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "YA03", "vPag", 1, 15, 1, pag.vPag, "Valor do Pagamento");
    Gerador.wCampo(TpcnTipoCampo::tcDat, "YA03a", "dPag", 10, 10, 0, pag.dPag,
                   "Data de pagamento do Documento de Arrecadação");
    if (!pag.CNPJPag.empty() || !pag.UFPag.empty()) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA03c", "CNPJPag", 14, 14, 1, pag.CNPJPag,
                       "CNPJ Transacional do Pagamento");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA03d", "UFPag", 2, 2, 1, pag.UFPag,
                       "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
    }
    if (pag.tpIntegra != common::TtpIntegra::tiNaoInformado) {
        Gerador.wGrupo("card", "YA04");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA04a", "tpIntegra", 1, 1, 1, common::TpIntegraParaTexto(pag.tpIntegra),
                       "Tipo de Integração para pagamento");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA05", "CNPJ", 14, 14, 0, pag.CNPJ, "CNPJ(MF)");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoParaTexto(pag.tBand),
                       "Bandeira da Operadora de Cartão");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA07", "cAut", 1, 128, 0, pag.cAut, "Número da Autorização");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA07a", "CNPJReceb", 14, 14, 0, pag.CNPJReceb,
                       "CNPJ do beneficiário do pagamento");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "YA07b", "idTermPag", 0, 40, 0, pag.idTermPag,
                       "Identificador do terminal de pagamento");
        Gerador.wGrupo("/card");
    }
    Gerador.wGrupo("/" + grupo);
}

void TNFeW::EscreveInfIntermed() {
    if (!escrita::AlgumValor(NFe.infIntermed, campos::kInfIntermed)) return;
    Gerador.wGrupo("infIntermed", "YB01");
    Tabelas().Campos(NFe.infIntermed, campos::kInfIntermed);
    Gerador.wGrupo("/infIntermed");
}

}  // namespace quorlen::nfe
