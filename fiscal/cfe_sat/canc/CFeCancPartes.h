#pragma once
// The groups of a CF-e cancellation. They bear the names of the CF-e's groups
// but are smaller classes of their own: the identification of the cancelled
// coupon and of the cancellation, the issuer, the consumer, the total and the
// tax authority's observations.
#include <cstdint>
#include <string>

#include "fiscal/cfe_sat/MomentoEmissao.h"
#include "fiscal/cfe_sat/cfe/CFeAdicionais.h"
#include "platform/Currency.h"

namespace quorlen::sat::canc {

class TInfCFe : public TMomentoEmissao {
public:
    // Layout version (0.08, say), held like the CF-e's.
    platform::Currency versao;
    // The cancellation's key; read from XML it holds the 44 digits alone.
    std::string ID;
    // "CFe" followed by the 44-digit key of the cancelled sale.
    std::string chCanc;

    // versao, ID and chCanc; the emission moment stays.
    void Clear();
    bool operator==(const TInfCFe&) const = default;
};

class Tide : public TMomentoEmissao {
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

    // Everything, the device's and the issuer's fixed data included.
    void Clear() { *this = Tide{}; }
    // Only what belongs to one cancellation: cNF, nCFe, the emission moment,
    // cDV and assinaturaQRCODE.
    void ClearSessao();
    bool operator==(const Tide&) const = default;
};

class TenderEmit {
public:
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    std::string xMun;
    int32_t CEP = 0;

    void Clear() { *this = TenderEmit{}; }
    bool operator==(const TenderEmit&) const = default;
};

class TEmit {
public:
    std::string CNPJ;
    std::string xNome;
    std::string xFant;
    TenderEmit EnderEmit;
    std::string IE;
    std::string IM;

    void Clear() { *this = TEmit{}; }
    bool operator==(const TEmit&) const = default;
};

class TDest {
public:
    // A CNPJ or a CPF, told apart by the number of digits when written.
    std::string CNPJCPF;

    void Clear() { *this = TDest{}; }
    bool operator==(const TDest&) const = default;
};

class TTotal {
public:
    platform::Currency vCFe;

    void Clear() { *this = TTotal{}; }
    bool operator==(const TTotal&) const = default;
};

// The tax authority's observations have the CF-e's shape.
using sat::TobsFiscoCollection;
using sat::TobsFiscoCollectionItem;

class TInfAdic {
public:
    TobsFiscoCollection obsFisco;

    void Clear() { *this = TInfAdic{}; }
    bool operator==(const TInfAdic&) const = default;
};

}  // namespace quorlen::sat::canc
