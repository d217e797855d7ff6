#pragma once
// The identification group that a SAT device fills alike for a coupon and for
// its cancellation (the coupon adds its environment).
#include <cstdint>
#include <string>

#include "fiscal/cfe_sat/MomentoEmissao.h"

namespace quorlen::sat {

class TIdentificacaoSAT : public TMomentoEmissao {
public:
    int32_t cUF = 0;
    int32_t cNF = 0;
    int32_t modelo = 0;
    int32_t nserieSAT = 0;
    int32_t nCFe = 0;
    int32_t cDV = 0;
    std::string CNPJ;
    std::string signAC;
    std::string assinaturaQRCODE;
    int32_t numeroCaixa = 0;

    // Only what the device fills per document: cNF, nCFe, the emission
    // moment, cDV and assinaturaQRCODE.
    void ClearSessao();

    bool operator==(const TIdentificacaoSAT&) const = default;
};

}  // namespace quorlen::sat
