/*
 * Models the product details that only certain goods need, as values and owned lists. Vehicle and
 * fuel are single objects, while medicines and weapons are item types gathered in lists. The fuel
 * group nests its own tax groups and pump readings, plus a list of origins that is created on
 * first non-const access. Apart from the fuel description, which is worked out on each call, the
 * types just store what they are given.
 */
#pragma once
// The special groups of a product: new vehicle, medicines, weapons and fuel.
#include <cstdint>
#include <string>

#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

class TveicProd : public Assignable<TveicProd> {
public:
    TpcnTipoOperacao tpOP{};  // tag tpOp
    std::string chassi;
    std::string cCor;
    std::string xCor;
    std::string pot;
    std::string Cilin;  // tag cilin
    std::string pesoL;
    std::string pesoB;
    std::string nSerie;
    // Kept as text so that a code outside the known range survives unchanged and can still be
    // printed by CombDescricao.
    std::string tpComb;
    std::string nMotor;
    std::string CMT;
    std::string dist;
    int32_t anoMod = 0;
    int32_t anoFab = 0;
    std::string tpPint;
    int32_t tpVeic = 0;
    int32_t espVeic = 0;
    std::string VIN;
    TpcnCondicaoVeiculo condVeic{};
    std::string cMod;
    std::string cCorDENATRAN;
    int32_t lota = 0;
    int32_t tpRest = 0;

    // The printed description of tpComb: the fixed text of the known codes
    // 1 to 18, tpComb itself for anything else.
    std::string CombDescricao() const;

    // Compares the stored text, not its meaning: "2" and "02" in tpComb make two vehicles differ
    // even though both stand for the number 2.
    bool operator==(const TveicProd&) const = default;
};

class TmedCollectionItem : public Assignable<TmedCollectionItem> {
public:
    std::string cProdANVISA;
    std::string xMotivoIsencao;
    std::string nLote;
    Currency qLote;
    // For both dates 0 is the unset default, yet it also equals 30/12/1899.
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    Currency vPMC;

    bool operator==(const TmedCollectionItem&) const = default;
};

using TmedCollection = ModelList<TmedCollectionItem>;

class TarmaCollectionItem : public Assignable<TarmaCollectionItem> {
public:
    TpcnTipoArma tpArma{};
    std::string nSerie;
    std::string nCano;
    std::string descr;

    bool operator==(const TarmaCollectionItem&) const = default;
};

using TarmaCollection = ModelList<TarmaCollectionItem>;

class TCIDE : public Assignable<TCIDE> {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;

    bool operator==(const TCIDE&) const = default;
};

class TICMSComb : public Assignable<TICMSComb> {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;

    bool operator==(const TICMSComb&) const = default;
};

class TICMSInter : public Assignable<TICMSInter> {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;

    bool operator==(const TICMSInter&) const = default;
};

class TICMSCons : public Assignable<TICMSCons> {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    // Separate from the field of the same name in TComb; setting one doesn't update the other.
    std::string UFcons;  // tag UFCons

    bool operator==(const TICMSCons&) const = default;
};

// Pump counter readings of a fuel sale.
class Tencerrante : public Assignable<Tencerrante> {
public:
    int32_t nBico = 0;
    int32_t nBomba = 0;
    int32_t nTanque = 0;
    // Both readings are stored as given. The quantity sold isn't derived from them here.
    Currency vEncIni;
    Currency vEncFin;

    bool operator==(const Tencerrante&) const = default;
};

class TorigCombCollectionItem : public Assignable<TorigCombCollectionItem> {
public:
    TindImport indImport{};
    int32_t cUFOrig = 0;
    Currency pOrig;

    bool operator==(const TorigCombCollectionItem&) const = default;
};

using TorigCombCollection = ModelList<TorigCombCollectionItem>;

class TComb : public Assignable<TComb> {
public:
    int32_t cProdANP = 0;
    Currency pMixGN;
    std::string descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    std::string CODIF;
    Currency qTemp;
    std::string UFcons;  // tag UFCons
    TCIDE CIDE;
    // Not the item's TICMS: this group has its own base and amount fields, and neither is filled
    // from the other.
    TICMSComb ICMS;  // tag ICMSComb
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    // Callers may install a list of their own with origComb.Install.
    ReplaceableList<TorigCombCollection> origComb;

    // origComb is compared by content, so a list that was never made equals one that was made and
    // left empty. Reading it through a const TComb creates nothing.
    bool operator==(const TComb&) const = default;
};

}  // namespace quorlen::nfe
