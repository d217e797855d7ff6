/*
 * Carries the taxes of one item as value groups nested in TImposto. No group is a pointer, so code
 * reaches a field without a null check, and an unused group just keeps its defaults. Codes and
 * amounts are stored as set: nothing here computes a tax or checks a code against the amounts
 * beside it. Assigning a TImposto copies its groups field by field, and equality also covers
 * fields that the chosen form leaves out.
 */
#pragma once
// The taxes of one item. Every group always exists; the writer picks which
// ones to emit, and in which form, from their codes and values.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"

namespace quorlen::nfe {

// One object holds the fields of every ICMS form; CST and CSOSN choose the
// form that is written. modBCST, motDesICMS and motDesICMSST may hold the
// "not given" member, which the converters pair with an empty code.
class TICMS : public Assignable<TICMS> {
public:
    // The empty braces start an enum at its zero value, so a field nobody set may read as a real
    // choice rather than as absent.
    common::TpcnOrigemMercadoria orig{};
    // Changing CST or CSOSN clears nothing. Amounts set for the earlier form stay in the object
    // and take part in copies and equality, so reusing it for another form calls for assigning a
    // fresh TICMS first.
    common::TpcnCSTIcms CST{};
    common::TpcnCSOSNIcms CSOSN{};
    TpcnDeterminacaoBaseIcms modBC{};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST{};
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    std::string UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS{};
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST{};
    Currency pFCPDif;
    Currency vFCPDif;
    Currency vFCPEfet;
    Currency adRemICMS;
    Currency vICMSMono;
    Currency qBCMono;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency qBCMonoReten;
    Currency pRedAdRem;
    TmotRedAdRem motRedAdRem{};
    Currency vICMSMonoOp;
    Currency vICMSMonoDif;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
    Currency qBCMonoRet;
    // The start value is named instead of left to empty braces, so it stays tieNenhum whatever
    // position that member has in the enum.
    common::TIndicadorEx indDeduzDeson = common::TIndicadorEx::tieNenhum;
    std::string cBenefRBC;

    bool operator==(const TICMS&) const = default;
};

class TIPI : public Assignable<TIPI> {
public:
    std::string clEnq;
    std::string CNPJProd;
    std::string cSelo;
    int32_t qSelo = 0;
    std::string cEnq;
    TpcnCstIpi CST{};
    Currency vBC;
    // qUnid and vUnid are stored beside vBC and pIPI, not in place of them. Setting one pair
    // leaves the other as it was.
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;

    bool operator==(const TIPI&) const = default;
};

// Import tax.
class TII : public Assignable<TII> {
public:
    Currency vBc;  // tag vBC
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;

    bool operator==(const TII&) const = default;
};

class TPIS : public Assignable<TPIS> {
public:
    common::TpcnCstPis CST{};
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    // As in the IPI group, the quantity pair is independent of vBC and pPIS, and a change of CST
    // resets neither.
    Currency qBCProd;
    Currency vAliqProd;

    bool operator==(const TPIS&) const = default;
};

class TPISST : public Assignable<TPISST> {
public:
    Currency vBc;   // tag vBC
    Currency pPis;  // tag pPIS
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    // Set separately from indSomaCOFINSST; changing one leaves the other alone.
    TIndSomaPISST indSomaPISST{};

    bool operator==(const TPISST&) const = default;
};

class TCOFINS : public Assignable<TCOFINS> {
public:
    common::TpcnCstCofins CST{};
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd;  // held and copied only; no tag maps to it
    Currency vAliqProd;
    Currency qBCProd;

    bool operator==(const TCOFINS&) const = default;
};

class TCOFINSST : public Assignable<TCOFINSST> {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST{};

    bool operator==(const TCOFINSST&) const = default;
};

// Service tax.
class TISSQN : public Assignable<TISSQN> {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    // Held as a number, so leading zeros of a code aren't kept, and 0 can't be told from a code
    // not set.
    int32_t cMunFG = 0;
    std::string cListServ;
    TpcnISSQNcSitTrib cSitTrib{};
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TpcnindISSRet indISSRet{};
    Currency vISSRet;
    TpcnindISS indISS{};
    std::string cServico;
    int32_t cMun = 0;
    int32_t cPais = 0;
    std::string nProcesso;
    common::TpcnindIncentivo indIncentivo{};

    bool operator==(const TISSQN&) const = default;
};

// The ICMS shared with the destination state.
class TICMSUFDest : public Assignable<TICMSUFDest> {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;

    bool operator==(const TICMSUFDest&) const = default;
};

class TImposto : public Assignable<TImposto> {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;

    // Goes through the members in declaration order and stops at the first difference. A group
    // added to this class joins both the comparison and Assign with no further code, provided its
    // type has an equality operator.
    bool operator==(const TImposto&) const = default;
};

}  // namespace quorlen::nfe
