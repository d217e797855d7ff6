#pragma once
// Payment (group pag with one detPag per payment) and the intermediary of the sale.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

class TpagCollectionItem : public Assignable<TpagCollectionItem> {
public:
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
    TpcnFormaPagamento tPag{};
    std::string xPag;
    Currency vPag;
    common::TtpIntegra tpIntegra{};  // the card group is written unless tiNaoInformado
    std::string CNPJ;
    TpcnBandeiraCartao tBand = TpcnBandeiraCartao::bcNenhum;
    std::string cAut;
    TDateTime dPag = 0;
    std::string CNPJPag;
    std::string UFPag;
    std::string CNPJReceb;
    std::string idTermPag;

    bool operator==(const TpagCollectionItem&) const = default;
};

class TpagCollection : public ModelList<TpagCollectionItem> {
public:
    Currency vTroco;  // change given

    void Assign(const TpagCollection& source) { *this = source; }

    bool operator==(const TpagCollection&) const = default;
};

class TinfIntermed : public Assignable<TinfIntermed> {
public:
    std::string CNPJ;
    std::string idCadIntTran;

    bool operator==(const TinfIntermed&) const = default;
};

}  // namespace quorlen::nfe
