#pragma once
// The head of an NF-e: the attributes of infNFe and the identification group
// with its referenced documents.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

class TInfNFe : public Assignable<TInfNFe> {
public:
    std::string ID;     // "NFe" followed by the access key
    double Versao = 0;  // layout version as a number: 2, 3, 3.1, 4

    bool operator==(const TInfNFe&) const = default;
};

// A referenced paper note of model 1 or 2.
class TRefNF : public Assignable<TRefNF> {
public:
    int32_t cUF = 0;
    std::string AAMM;
    std::string CNPJ;
    int32_t modelo = 0;  // tag mod
    int32_t serie = 0;
    int32_t nNF = 0;

    bool operator==(const TRefNF&) const = default;
};

// A referenced rural producer's note.
class TRefNFP : public Assignable<TRefNFP> {
public:
    int32_t cUF = 0;
    std::string AAMM;
    std::string CNPJCPF;  // tag CNPJ or CPF
    std::string IE;
    std::string modelo;  // tag mod
    int32_t serie = 0;
    int32_t nNF = 0;

    bool operator==(const TRefNFP&) const = default;
};

// A referenced fiscal-printer coupon.
class TRefECF : public Assignable<TRefECF> {
public:
    TpcnECFModRef modelo{};  // tag mod
    std::string nECF;
    std::string nCOO;

    bool operator==(const TRefECF&) const = default;
};

class TNFrefCollectionItem : public Assignable<TNFrefCollectionItem> {
public:
    std::string refNFe;
    std::string refNFeSig;
    std::string refCTe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    TRefECF RefECF;

    bool operator==(const TNFrefCollectionItem&) const = default;
};

using TNFrefCollection = ModelList<TNFrefCollectionItem>;

class TIde : public Assignable<TIde> {
public:
    int32_t cUF = 0;
    int32_t cNF = 0;  // 0 lets the writer draw the numeric code
    std::string natOp;
    TpcnIndicadorPagamento indPag{};
    int32_t modelo = 0;  // tag mod
    int32_t serie = 0;
    int32_t nNF = 0;
    TDateTime dEmi = 0;     // tag dEmi / dhEmi
    TDateTime dSaiEnt = 0;  // tag dSaiEnt / dhSaiEnt
    TDateTime hSaiEnt = 0;
    common::TpcnTipoNFe tpNF{};
    TpcnDestinoOperacao idDest{};
    int32_t cMunFG = 0;
    TNFrefCollection NFref;
    common::TpcnTipoImpressao tpImp{};
    common::TpcnTipoEmissao tpEmis{};
    int32_t cDV = 0;
    common::TpcnTipoAmbiente tpAmb{};
    TpcnFinalidadeNFe finNFe{};
    TpcnConsumidorFinal indFinal{};
    TpcnPresencaComprador indPres{};
    TindIntermed indIntermed{};
    common::TpcnProcessoEmissao procEmi{};
    std::string verProc;
    TDateTime dhCont = 0;
    std::string xJust;
    // The UTC offsets ("-04:00") that dhEmi, dhSaiEnt and dhCont were read
    // with, written back with them; empty for a date-time the program set,
    // which takes the configured offset.
    std::string FusoDhEmi;
    std::string FusoDhSaiEnt;
    std::string FusoDhCont;

    bool operator==(const TIde&) const = default;
};

}  // namespace quorlen::nfe
