#pragma once
// The attributes of infCFe and the identification group ide of a CF-e.
#include <cstdint>
#include <string>

#include "fiscal/cfe_sat/IdentificacaoSAT.h"
#include "fiscal/common/conversao/Conversao.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::sat {

using platform::Currency;
using platform::TDateTime;

class TInfCFe {
public:
    // Layout of the coupon and of the sale data the application sends.
    Currency versao;
    Currency versaoDadosEnt;
    // Version of the device's basic software.
    int32_t versaoSB = 0;
    // The 44 digits of the access key ("CFe" is dropped when read from XML).
    std::string ID;

    void Clear() { *this = TInfCFe{}; }
    bool operator==(const TInfCFe&) const = default;
};

class Tide : public TIdentificacaoSAT {
public:
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taHomologacao;

    // Everything, the device's and the issuer's fixed data included.
    void Clear() { *this = Tide{}; }

    bool operator==(const Tide&) const = default;
};

}  // namespace quorlen::sat
