/*
 * Stores the document totals as three value groups inside TTotal. The amounts come from outside:
 * no code here adds up the items, so a changed item doesn't show until the totals are set again.
 * Assigning or comparing a TTotal covers the three groups together.
 */
#pragma once
// The totals of an NF-e (group total).
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

class TICMSTot : public Assignable<TICMSTot> {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
    Currency vICMSMono;
    Currency vICMSMonoReten;
    Currency vICMSMonoRet;
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency qBCMonoRet;

    bool operator==(const TICMSTot&) const = default;
};

class TISSQNtot : public Assignable<TISSQNtot> {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    // Independent of the vPIS and vCOFINS in TICMSTot despite the shared names; neither pair is
    // added to or copied from the other.
    Currency vPIS;
    Currency vCOFINS;
    // Stays 0 until set, and 0 is itself the date 30/12/1899.
    TDateTime dCompet = 0;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    common::TpcnRegTribISSQN cRegTrib{};

    bool operator==(const TISSQNtot&) const = default;
};

// Taxes withheld.
class TretTrib : public Assignable<TretTrib> {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;

    bool operator==(const TretTrib&) const = default;
};

class TTotal : public Assignable<TTotal> {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;

    bool operator==(const TTotal&) const = default;
};

}  // namespace quorlen::nfe
