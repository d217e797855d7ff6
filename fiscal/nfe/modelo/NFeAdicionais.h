#pragma once
// Observations and the closing groups of an NF-e: additional information with
// its observations and referenced processes, export, purchase and the NFC-e
// supplement.
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

// A named observation: xCampo is written as an attribute, xTexto as the text.
// The item's observations and the document's obsCont and obsFisco entries
// all have this shape.
class TobsItem : public Assignable<TobsItem> {
public:
    std::string xCampo;
    std::string xTexto;

    bool operator==(const TobsItem&) const = default;
};

using TobsContCollectionItem = TobsItem;
using TobsFiscoCollectionItem = TobsItem;
using TobsContCollection = ModelList<TobsContCollectionItem>;
using TobsFiscoCollection = ModelList<TobsFiscoCollectionItem>;

// A referenced process or concession act.
class TprocRefCollectionItem : public Assignable<TprocRefCollectionItem> {
public:
    std::string nProc;
    TpcnIndicadorProcesso indProc{};
    TtpAto tpAto{};

    bool operator==(const TprocRefCollectionItem&) const = default;
};

using TprocRefCollection = ModelList<TprocRefCollectionItem>;

class TInfAdic : public Assignable<TInfAdic> {
public:
    std::string infAdFisco;
    std::string infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    bool operator==(const TInfAdic&) const = default;
};

// UFembarq and xLocEmbarq serve the layouts before 3.10, the rest the later ones.
class TExporta : public Assignable<TExporta> {
public:
    std::string UFembarq;  // tag UFEmbarq
    std::string xLocEmbarq;
    std::string UFSaidaPais;
    std::string xLocExporta;
    std::string xLocDespacho;

    bool operator==(const TExporta&) const = default;
};

class TCompra : public Assignable<TCompra> {
public:
    std::string xNEmp;
    std::string xPed;
    std::string xCont;

    bool operator==(const TCompra&) const = default;
};

// What the NFC-e consumer receipt prints: the QR code text and the address
// for consultation by access key.
class TinfNFeSupl : public Assignable<TinfNFeSupl> {
public:
    std::string qrCode;
    std::string urlChave;

    bool operator==(const TinfNFeSupl&) const = default;
};

}  // namespace quorlen::nfe
