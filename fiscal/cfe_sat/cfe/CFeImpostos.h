/*
 * Holds the taxes of an item as plain values, with one class per tax gathered in TImposto. Clear
 * assigns a newly made object, so the member initialisers are the one place where defaults are
 * set, and a member added later is cleared and compared without further code.
 */
#pragma once
// The taxes of one CF-e item (group imposto).
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "platform/Currency.h"

namespace quorlen::sat {

using platform::Currency;

class TICMS {
public:
    common::TpcnOrigemMercadoria orig = common::TpcnOrigemMercadoria::oeNacional;
    // TCFeR leaves these defaults when an item has no ICMS group, so cst00 does not prove that the
    // text carried it.
    common::TpcnCSTIcms CST = common::TpcnCSTIcms::cst00;
    common::TpcnCSOSNIcms CSOSN = common::TpcnCSOSNIcms::csosnVazio;
    Currency pICMS;
    Currency vICMS;

    void Clear() { *this = TICMS{}; }
    bool operator==(const TICMS&) const = default;
};

class TPIS {
public:
    common::TpcnCstPis CST = common::TpcnCstPis::pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    // Quantity and value per unit stand beside the base and percentage above; nothing here makes
    // the two ways exclusive.
    Currency qBCProd;
    Currency vAliqProd;

    void Clear() { *this = TPIS{}; }
    bool operator==(const TPIS&) const = default;
};

class TPISST {
public:
    // Spelled vBc and pPis here, but vBC and pPIS in TPIS.
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;

    void Clear() { *this = TPISST{}; }
    bool operator==(const TPISST&) const = default;
};

class TCOFINS {
public:
    common::TpcnCstCofins CST = common::TpcnCstCofins::cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vAliqProd;
    Currency qBCProd;

    void Clear() { *this = TCOFINS{}; }
    bool operator==(const TCOFINS&) const = default;
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;

    void Clear() { *this = TCOFINSST{}; }
    bool operator==(const TCOFINSST&) const = default;
};

class TISSQN {
public:
    Currency vDeducISSQN;
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int32_t cMunFG = 0;
    std::string cListServ;
    std::string cServTribMun;
    // Above 0 the item is a service: the ISSQN group takes the place of ICMS.
    int32_t cNatOp = 0;
    common::TpcnindIncentivo indIncFisc = common::TpcnindIncentivo::iiNao;

    void Clear() { *this = TISSQN{}; }
    bool operator==(const TISSQN&) const = default;
};

class TImposto {
public:
    // Approximate taxes of the item (law 12741).
    Currency vItem12741;
    // Every group exists by value, even one that does not apply to the item; ISSQN.cNatOp tells a
    // service from goods.
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;

    void Clear() { *this = TImposto{}; }
    bool operator==(const TImposto&) const = default;
};

}  // namespace quorlen::sat
