#pragma once
// The parties and places of a CF-e: the issuer with its address, the
// customer and the delivery place.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"

namespace quorlen::sat {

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
    common::TpcnRegTrib cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
    common::TpcnRegTribISSQN cRegTribISSQN = common::TpcnRegTribISSQN::RTISSNenhum;
    common::TpcnindRatISSQN indRatISSQN = common::TpcnindRatISSQN::irSim;

    void Clear() { *this = TEmit{}; }
    bool operator==(const TEmit&) const = default;
};

class TDest {
public:
    // A CNPJ or a CPF, told apart by its number of digits when written.
    std::string CNPJCPF;
    std::string xNome;

    void Clear() { *this = TDest{}; }
    bool operator==(const TDest&) const = default;
};

class TEntrega {
public:
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    std::string xMun;
    std::string UF;

    void Clear() { *this = TEntrega{}; }
    bool operator==(const TEntrega&) const = default;
};

}  // namespace quorlen::sat
