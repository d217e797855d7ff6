#pragma once
// The groups of a CF-e cancellation. They bear the names of the CF-e's groups
// but are smaller classes of their own (the identification, the issuer's
// address and the observations have the coupon's shape): the attributes and
// moment of the cancellation, its identification, the issuer, the consumer,
// the total and the tax authority's observations.
#include <cstdint>
#include <string>

#include "fiscal/cfe_sat/IdentificacaoSAT.h"
#include "fiscal/cfe_sat/MomentoEmissao.h"
#include "fiscal/cfe_sat/cfe/CFeAdicionais.h"
#include "fiscal/cfe_sat/cfe/CFeParticipantes.h"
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

class Tide : public TIdentificacaoSAT {
public:
    // Everything, the device's and the issuer's fixed data included.
    void Clear() { *this = Tide{}; }

    bool operator==(const Tide&) const = default;
};

// The issuer's address has the CF-e's shape.
using sat::TenderEmit;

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
