#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the billing group
// (cobr) with its invoice (fat) and instalments (dup), and of the payments
// (pag, detPag, card).
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeCobranca.h"
#include "fiscal/nfe/modelo/NFePagamento.h"

namespace quorlen::nfe::campos {

// The writer may require every field of the invoice (an option of its own).
inline constexpr Campo<TFat> kFat[] = {
    Valor("Y03", "nFat", tcStr, 1, 60, 0, &TFat::nFat, "Número da fatura").Alias("Numero"),
    Valor("Y04", "vOrig", tcDe2, 1, 15, 0, &TFat::vOrig, "Valor Original da Fatura").Alias("ValorOriginal"),
    Valor("Y05", "vDesc", tcDe2, 1, 15, 0, &TFat::vDesc, "Valor do desconto").Alias("ValorDesconto"),
    Valor("Y06", "vLiq", tcDe2, 1, 15, 0, &TFat::vLiq, "Valor Líquido da Fatura").Alias("ValorLiquido"),
};

// From 4.00 the writer requires the number and the due date.
inline constexpr Campo<TDupCollectionItem> kDup[] = {
    Valor("Y08", "nDup", tcStr, 1, 60, 0, &TDupCollectionItem::nDup, "Número da duplicata").Alias("Numero"),
    Valor("Y09", "dVenc", tcDat, 10, 10, 0, &TDupCollectionItem::dVenc, "Data de vencimento").Alias("DataVencimento"),
    Valor("Y10", "vDup", tcDe2, 1, 15, 1, &TDupCollectionItem::vDup, "Valor da duplicata").Alias("Valor"),
};

inline constexpr Campo<TCobr> kCobr[] = {
    Subgrupo<&TCobr::Fat, kFat>("Y02", "fat", 0),
    SubgrupoLista<&TCobr::Dup, kDup>("Y07", "dup", 0, 120, "Numero do item"),
};

// From 4.00 one pag holds a detPag per payment and the change given; before,
// each payment is a pag group of its own (kDetPag's rows under another tag).
inline constexpr Campo<TpagCollection> kPag[] = {
    // Before 4.00 each payment is a pag group itself, its limit alerted as pag's.
    Grupo{"YA01a", "detPag", 1, 100},
    Valor("YA09", "vTroco", tcDe2, 1, 15, 0, &TpagCollection::vTroco, "Valor do Pagamento").Desde(4.00),
};

// The transaction's CNPJ and state go together: both are written when either
// is given.
inline bool ComPagamentoTransacional(const TpagCollectionItem& p) { return !p.CNPJPag.empty() || !p.UFPag.empty(); }

using TPagamento = TpagCollectionItem;

// The card's fields are kept in the payment itself.
inline constexpr Campo<TPagamento> kCard[] = {
    Codigo<&TPagamento::tpIntegra, common::TextoParaTpIntegra, common::TpIntegraParaTexto>(
        "YA04a", "tpIntegra", tcStr, 1, 1, 1, "Tipo de Integração para pagamento"),
    Valor("YA05", "CNPJ", tcStr, 14, 14, 0, &TPagamento::CNPJ, "CNPJ(MF)"),
    Codigo<&TPagamento::tBand, TextoParaBandeiraCartao, BandeiraCartaoParaTexto>("YA06", "tBand", tcStr, 2, 2, 0,
                                                                                 "Bandeira da Operadora de Cartão"),
    Valor("YA07", "cAut", tcStr, 1, 128, 0, &TPagamento::cAut, "Número da Autorização"),
    Valor("YA07a", "CNPJReceb", tcStr, 14, 14, 0, &TPagamento::CNPJReceb, "CNPJ do beneficiário do pagamento"),
    Valor("YA07b", "idTermPag", tcStr, 0, 40, 0, &TPagamento::idTermPag, "Identificador do terminal de pagamento"),
};

// The card stands when the kind of integration is given, whatever else its
// fields hold.
inline bool ComIntegracao(const TPagamento& p) { return p.tpIntegra != common::TtpIntegra::tiNaoInformado; }

inline constexpr Campo<TPagamento> kDetPag[] = {
    Codigo<&TPagamento::indPag, TextoParaIndicadorPagamento, IndicadorPagamentoParaTexto>(
        "YA01b", "indPag", tcStr, 1, 1, 0, "Indicador da forma de pagamento")
        .Desde(4.00),
    Codigo<&TPagamento::tPag, TextoParaFormaPagamento, FormaPagamentoParaTexto>("YA02", "tPag", tcStr, 2, 2, 1,
                                                                                "Forma de Pagamento"),
    Valor("YA02a", "xPag", tcStr, 2, 60, 0, &TPagamento::xPag, "Descrição da forma de Pagamento"),
    Valor("YA03", "vPag", tcDe2, 1, 15, 1, &TPagamento::vPag, "Valor do Pagamento"),
    Valor("YA03a", "dPag", tcDat, 10, 10, 0, &TPagamento::dPag, "Data de pagamento do Documento de Arrecadação"),
    Valor("YA03c", "CNPJPag", tcStr, 14, 14, 1, &TPagamento::CNPJPag, "CNPJ Transacional do Pagamento")
        .Quando(ComPagamentoTransacional),
    Valor("YA03d", "UFPag", tcStr, 2, 2, 1, &TPagamento::UFPag,
          "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido")
        .Quando(ComPagamentoTransacional),
    SubgrupoNoDono<kCard>("YA04", "card", 0).PresenteSe<&ComIntegracao>(),
};

}  // namespace quorlen::nfe::campos
