/*
 * Describes how the goods travel: carrier, withheld tax, vehicle, trailers and volumes, gathered
 * by value in TTransp. Volumes own their seals, so ownership runs two lists deep, and copying a
 * TTransp copies the seals too. The parts are stored independently; nothing here checks them
 * against the freight mode.
 */
#pragma once
// Transport of the goods (group transp).
#include <cstdint>
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

// The carrier.
class TTransporta : public Assignable<TTransporta> {
public:
    std::string CNPJCPF;  // tag CNPJ or CPF
    std::string xNome;
    std::string IE;
    std::string xEnder;
    std::string xMun;
    std::string UF;

    bool operator==(const TTransporta&) const = default;
};

// ICMS withheld on the transport.
class TretTransp : public Assignable<TretTransp> {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    std::string CFOP;
    int32_t cMunFG = 0;

    bool operator==(const TretTransp&) const = default;
};

// The vehicle and each trailer are identified the same way.
class TVeiculo : public Assignable<TVeiculo> {
public:
    std::string placa;
    std::string UF;
    std::string RNTC;

    bool operator==(const TVeiculo&) const = default;
};

using TveicTransp = TVeiculo;
using TreboqueCollectionItem = TVeiculo;
using TreboqueCollection = ModelList<TreboqueCollectionItem>;

class TLacresCollectionItem : public Assignable<TLacresCollectionItem> {
public:
    std::string nLacre;

    bool operator==(const TLacresCollectionItem&) const = default;
};

using TLacresCollection = ModelList<TLacresCollectionItem>;

class TVolCollectionItem : public Assignable<TVolCollectionItem> {
public:
    int32_t qVol = 0;
    std::string esp;
    std::string marca;
    std::string nVol;
    Currency pesoL;            // kg
    Currency pesoB;            // kg
    // Belongs to this volume alone. Removing the volume from its list destroys its seals, so
    // references to them must not be kept.
    TLacresCollection Lacres;  // tag lacres

    bool operator==(const TVolCollectionItem&) const = default;
};

using TVolCollection = ModelList<TVolCollectionItem>;

class TTransp : public Assignable<TTransp> {
public:
    // Starts at the enum's zero value, which may be a real mode, so code building a document
    // should set it explicitly.
    TpcnModalidadeFrete modFrete{};
    TTransporta Transporta;
    TretTransp retTransp;
    // The same type as a trailer item, so one can be assigned to the other; a field added for the
    // vehicle also appears on each trailer.
    TveicTransp veicTransp;
    TVolCollection Vol;          // tag vol
    TreboqueCollection Reboque;  // tag reboque
    std::string vagao;
    std::string balsa;

    bool operator==(const TTransp&) const = default;
};

}  // namespace quorlen::nfe
