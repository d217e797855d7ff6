// GerarIniCFe: the INI form of a CF-e written from the document. Sections and
// keys come in a fixed order; each item writes its product, its observations
// and its six tax sections before the next item begins.
#include "fiscal/cfe_sat/ini/CFeIni.h"

#include "fiscal/cfe_sat/ini/CFeIniCampos.h"
#include "fiscal/common/conversao/Conversao.h"
#include "platform/DateText.h"

namespace quorlen::sat {

namespace {

using cfeini::CampoEscrito;
using cfeini::EscreverCampos;
using cfeini::MoedaComoReal;
using cfeini::Secao;
using cfeini::TextoCodigo;
using cfeini::TextoMoeda;
using platform::IniFile;

// In this and the following tables the order of the rows is the order in which the keys are
// written.
constexpr CampoEscrito<TInfCFe> kInfCFe[] = {
    {"ID", &TInfCFe::ID},
    {"VersaoDadosEnt", &TInfCFe::versaoDadosEnt},
    {"versao", &TInfCFe::versao},
    {"versaoSB", &TInfCFe::versaoSB},
};

// A TDateTime counts days, with the time as the fraction, so adding the date half and the time
// half gives the whole moment.
std::string Emissao(const Tide& ide) { return platform::DataHoraSistemaParaTexto(ide.dEmi() + ide.hEmi()); }

// Rows that name a function instead of a member are computed from the whole group: dhEmi joins two
// values, and tpAmb goes through its code table.
constexpr CampoEscrito<Tide> kIde[] = {
    {"cUF", &Tide::cUF},
    {"cNF", &Tide::cNF},
    {"mod", &Tide::modelo},
    {"nserieSAT", &Tide::nserieSAT},
    {"nCFe", &Tide::nCFe},
    {"dhEmi", &Emissao},
    {"cDV", &Tide::cDV},
    {"tpAmb", &TextoCodigo<&Tide::tpAmb, common::TipoAmbienteParaTexto>},
    {"CNPJ", &Tide::CNPJ},
    {"signAC", &Tide::signAC},
    {"assinaturaQRCODE", &Tide::assinaturaQRCODE},
    {"numeroCaixa", &Tide::numeroCaixa},
};

// The Emitente section is split into three tables because a table binds to one type only and the
// address is a TenderEmit. The split also keeps the address between the names and the
// registrations.
constexpr CampoEscrito<TEmit> kEmitNome[] = {
    {"CNPJ", &TEmit::CNPJ},
    {"xNome", &TEmit::xNome},
    {"xFant", &TEmit::xFant},
};

constexpr CampoEscrito<TenderEmit> kEnderEmit[] = {
    {"xLgr", &TenderEmit::xLgr}, {"nro", &TenderEmit::nro},   {"xCpl", &TenderEmit::xCpl},
    {"xBairro", &TenderEmit::xBairro}, {"xMun", &TenderEmit::xMun}, {"CEP", &TenderEmit::CEP},
};

// Written after the address, into the same section as kEmitNome.
constexpr CampoEscrito<TEmit> kEmitRegime[] = {
    {"IE", &TEmit::IE},
    {"IM", &TEmit::IM},
    {"cRegTrib", &TextoCodigo<&TEmit::cRegTrib, common::RegTribParaTexto>},
    {"cRegTribISSQN", &TextoCodigo<&TEmit::cRegTribISSQN, common::RegTribISSQNParaTexto>},
    {"indRatISSQN", &TextoCodigo<&TEmit::indRatISSQN, common::IndRatISSQNParaTexto>},
};

constexpr CampoEscrito<TDest> kDest[] = {
    {"CNPJCPF", &TDest::CNPJCPF},
    {"xNome", &TDest::xNome},
};

constexpr CampoEscrito<TEntrega> kEntrega[] = {
    {"xLgr", &TEntrega::xLgr}, {"nro", &TEntrega::nro},   {"xCpl", &TEntrega::xCpl},
    {"xBairro", &TEntrega::xBairro}, {"xMun", &TEntrega::xMun}, {"UF", &TEntrega::UF},
};

// The quantity goes out as money text, so with four decimals at most.
std::string QuantidadeComoMoeda(const TProd& prod) { return TextoMoeda(platform::Currency::FromDouble(prod.qCom)); }

// qCom goes through QuantidadeComoMoeda, so 1.23456 is written as 1.2346. The product's section
// has two more keys, vItem12741 and infAdProd, which EscreverItem adds because their values live
// outside TProd.
constexpr CampoEscrito<TProd> kProd[] = {
    {"cProd", &TProd::cProd},
    {"cEAN", &TProd::cEAN},
    {"xProd", &TProd::xProd},
    {"NCM", &TProd::NCM},
    {"CEST", &TProd::CEST},
    {"CFOP", &TProd::CFOP},
    {"uCom", &TProd::uCom},
    {"qCom", &QuantidadeComoMoeda},
    {"vUnCom", &TProd::vUnCom},
    {"vProd", &TProd::vProd},
    {"indRegra", &TextoCodigo<&TProd::indRegra, common::IndRegraParaTexto>},
    {"vDesc", &TProd::vDesc},
    {"vOutro", &TProd::vOutro},
    {"vItem", &TProd::vItem},
    {"vRatDesc", &TProd::vRatDesc},
    {"vRatAcr", &TProd::vRatAcr},
    {"cANP", &TProd::cANP},
};

// CST and CSOSN are both written, whichever of them the item uses; nothing here chooses between
// them.
constexpr CampoEscrito<TICMS> kICMS[] = {
    {"orig", &TextoCodigo<&TICMS::orig, common::OrigemMercadoriaParaTexto>},
    {"CST", &TextoCodigo<&TICMS::CST, common::CSTIcmsParaTexto>},
    {"CSOSN", &TextoCodigo<&TICMS::CSOSN, common::CSOSNIcmsParaTexto>},
    {"pICMS", &TICMS::pICMS},
    {"vICMS", &TICMS::vICMS},
};

// The percentage fields and the quantity fields are both written, also when only one way of
// calculating applies.
constexpr CampoEscrito<TPIS> kPIS[] = {
    {"CST", &TextoCodigo<&TPIS::CST, common::CSTPisParaTexto>},
    {"vBC", &TPIS::vBC},
    {"pPIS", &TPIS::pPIS},
    {"vPIS", &TPIS::vPIS},
    {"qBCProd", &TPIS::qBCProd},
    {"vAliqProd", &TPIS::vAliqProd},
};

// The keys vBc and pPis are spelled as their members are, unlike vBC and pPIS in kPIS.
constexpr CampoEscrito<TPISST> kPISST[] = {
    {"vBc", &TPISST::vBc},
    {"pPis", &TPISST::pPis},
    {"qBCProd", &TPISST::qBCProd},
    {"vAliqProd", &TPISST::vAliqProd},
    {"vPIS", &TPISST::vPIS},
};

// vAliqProd comes before qBCProd here, the reverse of kPIS; each row pairs a key with its own
// member, so the order affects only the text.
constexpr CampoEscrito<TCOFINS> kCOFINS[] = {
    {"CST", &TextoCodigo<&TCOFINS::CST, common::CSTCofinsParaTexto>},
    {"vBC", &TCOFINS::vBC},
    {"pCOFINS", &TCOFINS::pCOFINS},
    {"vCOFINS", &TCOFINS::vCOFINS},
    {"vAliqProd", &TCOFINS::vAliqProd},
    {"qBCProd", &TCOFINS::qBCProd},
};

constexpr CampoEscrito<TCOFINSST> kCOFINSST[] = {
    {"vBC", &TCOFINSST::vBC},
    {"pCOFINS", &TCOFINSST::pCOFINS},
    {"qBCProd", &TCOFINSST::qBCProd},
    {"vAliqProd", &TCOFINSST::vAliqProd},
    {"vCOFINS", &TCOFINSST::vCOFINS},
};

// An item that is no service gets this section too, with whatever values its TISSQN holds.
constexpr CampoEscrito<TISSQN> kISSQN[] = {
    {"vDeducISSQN", &TISSQN::vDeducISSQN},
    {"vBC", &TISSQN::vBC},
    {"vAliq", &TISSQN::vAliq},
    {"vISSQN", &TISSQN::vISSQN},
    {"cMunFG", &TISSQN::cMunFG},
    {"cListServ", &TISSQN::cListServ},
    {"cServTribMun", &TISSQN::cServTribMun},
    {"cNatOp", &TISSQN::cNatOp},
    {"indIncFisc", &TextoCodigo<&TISSQN::indIncFisc, common::IndIncentivoParaTexto>},
};

// The member is a template argument, so each row gets a function of its own with the signature
// that Fonte accepts. These amounts pass through a double, while vCFe, which joins them in the
// same section, is written as money.
constexpr CampoEscrito<TICMSTot> kICMSTot[] = {
    {"vICMS", &MoedaComoReal<&TICMSTot::vICMS>},
    {"vProd", &MoedaComoReal<&TICMSTot::vProd>},
    {"vDesc", &MoedaComoReal<&TICMSTot::vDesc>},
    {"vPIS", &MoedaComoReal<&TICMSTot::vPIS>},
    {"vCOFINS", &MoedaComoReal<&TICMSTot::vCOFINS>},
    {"vPISST", &MoedaComoReal<&TICMSTot::vPISST>},
    {"vCOFINSST", &MoedaComoReal<&TICMSTot::vCOFINSST>},
    {"vOutro", &MoedaComoReal<&TICMSTot::vOutro>},
};

// vCFeLei12741 shares this section but is a member of TTotal, so GerarIniCFe writes it separately.
constexpr CampoEscrito<TDescAcrEntr> kDescAcrEntr[] = {
    {"vDescSubtot", &TDescAcrEntr::vDescSubtot},
    {"vAcresSubtot", &TDescAcrEntr::vAcresSubtot},
};

// Several keys repeat those of kICMSTot, such as vPIS and vCOFINS, so these totals need a section
// of their own or one set would overwrite the other.
constexpr CampoEscrito<TISSQNtot> kISSQNtot[] = {
    {"vBC", &TISSQNtot::vBC},       {"vISS", &TISSQNtot::vISS},       {"vPIS", &TISSQNtot::vPIS},
    {"vCOFINS", &TISSQNtot::vCOFINS}, {"vPISST", &TISSQNtot::vPISST}, {"vCOFINSST", &TISSQNtot::vCOFINSST},
};

// The change is missing here because it belongs to the whole list of payments, not to one of them.
constexpr CampoEscrito<TMPCollectionItem> kPagamento[] = {
    {"cMP", &TextoCodigo<&TMPCollectionItem::cMP, common::CodigoMPParaTexto>},
    {"vMP", &TMPCollectionItem::vMP},
    {"cAdmC", &TMPCollectionItem::cAdmC},
    {"cAut", &TMPCollectionItem::cAut},
};

// n is the item's position counted from 1, and it is all that ties an item's sections together:
// the second item fills Produto002, ICMS002, PIS002 and so on. Every section of one item must
// therefore use the same n.
void EscreverItem(IniFile& ini, int n, const TDetCollectionItem& item) {
    const std::string s = Secao("Produto", n);
    EscreverCampos(ini, s, item.Prod, kProd);
    // The value is kept with the item's taxes but written in the product's section.
    ini.WriteString(s, "vItem12741", TextoMoeda(item.Imposto.vItem12741));
    ini.WriteString(s, "infAdProd", item.infAdProd);
    // The reader takes the item's observations from these sections.
    int k = 0;
    // k restarts with each item, so the second item's first observation is OBSFISCODET002001. An
    // item without observations writes no such section.
    for (const TobsFiscoDetCollectionItem& obs : item.Prod.obsFiscoDet) {
        const std::string o = Secao("OBSFISCODET", n, ++k);
        ini.WriteString(o, "xCampoDet", obs.xCampoDet);
        ini.WriteString(o, "xTextoDet", obs.xTextoDet);
    }
    const TImposto& imposto = item.Imposto;
    // The six tax sections are written without any test of which taxes apply, so each item has the
    // full set.
    EscreverCampos(ini, Secao("ICMS", n), imposto.ICMS, kICMS);
    EscreverCampos(ini, Secao("PIS", n), imposto.PIS, kPIS);
    EscreverCampos(ini, Secao("PISST", n), imposto.PISST, kPISST);
    EscreverCampos(ini, Secao("COFINS", n), imposto.COFINS, kCOFINS);
    EscreverCampos(ini, Secao("COFINSST", n), imposto.COFINSST, kCOFINSST);
    EscreverCampos(ini, Secao("ISSQN", n), imposto.ISSQN, kISSQN);
}

}  // namespace

// Builds the whole form in one IniFile in memory and returns its text; the document is only read.
// Lists are numbered by position from 1, not by any number stored in their entries.
std::string GerarIniCFe(const TCFe& CFe) {
    IniFile ini;
    EscreverCampos(ini, "infCFe", CFe.infCFe, kInfCFe);
    EscreverCampos(ini, "Identificacao", CFe.ide, kIde);
    // The three calls fill one Emitente section, which works because the tables have no key in
    // common.
    EscreverCampos(ini, "Emitente", CFe.Emit, kEmitNome);
    EscreverCampos(ini, "Emitente", CFe.Emit.EnderEmit, kEnderEmit);
    EscreverCampos(ini, "Emitente", CFe.Emit, kEmitRegime);
    EscreverCampos(ini, "Destinatario", CFe.Dest, kDest);
    EscreverCampos(ini, "Entrega", CFe.Entrega, kEntrega);
    int n = 0;
    for (const TDetCollectionItem& item : CFe.Det) EscreverItem(ini, ++n, item);

    const TTotal& total = CFe.Total;
    EscreverCampos(ini, "Total", total.ICMSTot, kICMSTot);
    // The coupon's total is a member of TTotal itself, so no table of a subgroup can carry it.
    ini.WriteString("Total", "vCFe", TextoMoeda(total.vCFe));
    EscreverCampos(ini, "DescAcrEntr", total.DescAcrEntr, kDescAcrEntr);
    ini.WriteString("DescAcrEntr", "vCFeLei12741", TextoMoeda(total.vCFeLei12741));
    EscreverCampos(ini, "ISSQNtot", total.ISSQNtot, kISSQNtot);

    // The counter is shared with the items' loop and must go back to 0, or the first payment would
    // not be pag001.
    n = 0;
    for (const TMPCollectionItem& pagamento : CFe.Pagto) {
        const std::string s = Secao("pag", ++n);
        EscreverCampos(ini, s, pagamento, kPagamento);
        // The list has a single change value, repeated in each payment's section: with two
        // payments and a change of 5, pag001 and pag002 both say 5. Without payments it is not
        // written at all.
        ini.WriteString(s, "vTroco", TextoMoeda(CFe.Pagto.vTroco));
    }
    ini.WriteString("DadosAdicionais", "infCpl", CFe.InfAdic.infCpl);
    // Reset again, so that the observations start at ObsFisco001 however many payments came
    // before.
    n = 0;
    for (const TobsFiscoCollectionItem& obs : CFe.InfAdic.obsFisco) {
        const std::string s = Secao("ObsFisco", ++n);
        ini.WriteString(s, "xCampo", obs.xCampo);
        ini.WriteString(s, "xTexto", obs.xTexto);
    }
    return ini.Text();
}

}  // namespace quorlen::sat
