// The groups after the items: totals, transport, billing and payments. The
// field reader holds the whole document again.
#include <string>

#include "fiscal/nfe/leitura/NFeR.h"
#include "fiscal/nfe/leitura/NFeRCampos.h"

namespace quorlen::nfe {

using namespace leitura;

namespace {

const Campo<TICMSTot> kTotalICMS[] = {
    {"vBC", tcDe2, &TICMSTot::vBC},
    {"vICMS", tcDe2, &TICMSTot::vICMS},
    {"vICMSDeson", tcDe2, &TICMSTot::vICMSDeson},
    {"vFCPUFDest", tcDe2, &TICMSTot::vFCPUFDest},
    {"vICMSUFDest", tcDe2, &TICMSTot::vICMSUFDest},
    {"vICMSUFRemet", tcDe2, &TICMSTot::vICMSUFRemet},
    {"vFCP", tcDe2, &TICMSTot::vFCP},
    {"vBCST", tcDe2, &TICMSTot::vBCST},
    {"vST", tcDe2, &TICMSTot::vST},
    {"vFCPST", tcDe2, &TICMSTot::vFCPST},
    {"vFCPSTRet", tcDe2, &TICMSTot::vFCPSTRet},
    {"qBCMono", tcDe2, &TICMSTot::qBCMono},
    {"vICMSMono", tcDe2, &TICMSTot::vICMSMono},
    {"qBCMonoReten", tcDe2, &TICMSTot::qBCMonoReten},
    {"vICMSMonoReten", tcDe2, &TICMSTot::vICMSMonoReten},
    {"qBCMonoRet", tcDe2, &TICMSTot::qBCMonoRet},
    {"vICMSMonoRet", tcDe2, &TICMSTot::vICMSMonoRet},
    {"vProd", tcDe2, &TICMSTot::vProd},
    {"vFrete", tcDe2, &TICMSTot::vFrete},
    {"vSeg", tcDe2, &TICMSTot::vSeg},
    {"vDesc", tcDe2, &TICMSTot::vDesc},
    {"vII", tcDe2, &TICMSTot::vII},
    {"vIPI", tcDe2, &TICMSTot::vIPI},
    {"vIPIDevol", tcDe2, &TICMSTot::vIPIDevol},
    {"vPIS", tcDe2, &TICMSTot::vPIS},
    {"vCOFINS", tcDe2, &TICMSTot::vCOFINS},
    {"vOutro", tcDe2, &TICMSTot::vOutro},
    {"vNF", tcDe2, &TICMSTot::vNF},
    {"vTotTrib", tcDe2, &TICMSTot::vTotTrib},
};

// An empty regime code means no special regime.
void RegimeEspecial(TISSQNtot& total, const TValorCampo& valor) {
    const std::string texto = valor.AsString();
    total.cRegTrib = common::TpcnRegTribISSQN::RTISSNenhum;
    if (texto.empty()) return;
    bool ok = false;
    total.cRegTrib = common::TextoParaRegTribISSQN(ok, texto);
}

const Campo<TISSQNtot> kTotalISSQN[] = {
    {"vServ", tcDe2, &TISSQNtot::vServ},
    {"vBC", tcDe2, &TISSQNtot::vBC},
    {"vISS", tcDe2, &TISSQNtot::vISS},
    {"vPIS", tcDe2, &TISSQNtot::vPIS},
    {"vCOFINS", tcDe2, &TISSQNtot::vCOFINS},
    {"dCompet", tcDat, &TISSQNtot::dCompet, Layouts::Desde3},
    {"vDeducao", tcDe2, &TISSQNtot::vDeducao, Layouts::Desde3},
    {"vOutro", tcDe2, &TISSQNtot::vOutro, Layouts::Desde3},
    {"vDescIncond", tcDe2, &TISSQNtot::vDescIncond, Layouts::Desde3},
    {"vDescCond", tcDe2, &TISSQNtot::vDescCond, Layouts::Desde3},
    {"vISSRet", tcDe2, &TISSQNtot::vISSRet, Layouts::Desde3},
    {"cRegTrib", tcStr, &RegimeEspecial, Layouts::Desde3},
};

const Campo<TretTrib> kRetencoes[] = {
    {"vRetPIS", tcDe2, &TretTrib::vRetPIS},   {"vRetCOFINS", tcDe2, &TretTrib::vRetCOFINS},
    {"vRetCSLL", tcDe2, &TretTrib::vRetCSLL}, {"vBCIRRF", tcDe2, &TretTrib::vBCIRRF},
    {"vIRRF", tcDe2, &TretTrib::vIRRF},       {"vBCRetPrev", tcDe2, &TretTrib::vBCRetPrev},
    {"vRetPrev", tcDe2, &TretTrib::vRetPrev},
};

const Campo<TTransp> kTransporte[] = {
    {"modFrete", tcStr, &Codigo<&TTransp::modFrete, TextoParaModalidadeFrete>},
    {"vagao", tcStr, &TTransp::vagao},
    {"balsa", tcStr, &TTransp::balsa},
};

const Campo<TTransporta> kTransportador[] = {
    {"", tcStr, CNPJouCPF<TTransporta>{&TTransporta::CNPJCPF}},
    {"xNome", tcStr, &TTransporta::xNome},
    {"IE", tcStr, &TTransporta::IE},
    {"xEnder", tcStr, &TTransporta::xEnder},
    {"xMun", tcStr, &TTransporta::xMun},
    {"UF", tcStr, &TTransporta::UF},
};

// Read as text and converted strictly: an empty or non-numeric code raises.
const Campo<TretTransp> kRetencaoTransporte[] = {
    {"vServ", tcDe2, &TretTransp::vServ},       {"vBCRet", tcDe2, &TretTransp::vBCRet},
    {"pICMSRet", tcDe2, &TretTransp::pICMSRet}, {"vICMSRet", tcDe2, &TretTransp::vICMSRet},
    {"CFOP", tcEsp, &TretTransp::CFOP},         {"cMunFG", tcStr, &TretTransp::cMunFG},
};

const Campo<TVeiculo> kVeiculo[] = {
    {"placa", tcStr, &TVeiculo::placa},
    {"UF", tcStr, &TVeiculo::UF},
    {"RNTC", tcStr, &TVeiculo::RNTC},
};

const Campo<TVolCollectionItem> kVolume[] = {
    {"qVol", tcInt, &TVolCollectionItem::qVol},   {"esp", tcStr, &TVolCollectionItem::esp},
    {"marca", tcStr, &TVolCollectionItem::marca}, {"nVol", tcStr, &TVolCollectionItem::nVol},
    {"pesoL", tcDe3, &TVolCollectionItem::pesoL}, {"pesoB", tcDe3, &TVolCollectionItem::pesoB},
};

const Campo<TFat> kFatura[] = {
    {"nFat", tcStr, &TFat::nFat},
    {"vOrig", tcDe2, &TFat::vOrig},
    {"vDesc", tcDe2, &TFat::vDesc},
    {"vLiq", tcDe2, &TFat::vLiq},
};

const Campo<TDupCollectionItem> kDuplicata[] = {
    {"nDup", tcStr, &TDupCollectionItem::nDup},
    {"dVenc", tcDat, &TDupCollectionItem::dVenc},
    {"vDup", tcDe2, &TDupCollectionItem::vDup},
};

const Campo<TpagCollectionItem> kPagamento[] = {
    {"indPag", tcStr, &Codigo<&TpagCollectionItem::indPag, TextoParaIndicadorPagamento>},
    {"tPag", tcStr, &Codigo<&TpagCollectionItem::tPag, TextoParaFormaPagamento>},
    {"xPag", tcStr, &TpagCollectionItem::xPag},
    {"vPag", tcDe2, &TpagCollectionItem::vPag},
    {"dPag", tcDat, &TpagCollectionItem::dPag},
    {"CNPJPag", tcStr, &TpagCollectionItem::CNPJPag},
    {"UFPag", tcStr, &TpagCollectionItem::UFPag},
};

const Campo<TpagCollectionItem> kCartao[] = {
    {"tpIntegra", tcStr, &Codigo<&TpagCollectionItem::tpIntegra, common::TextoParaTpIntegra>},
    {"CNPJ", tcStr, &TpagCollectionItem::CNPJ},
    {"tBand", tcStr, &Codigo<&TpagCollectionItem::tBand, TextoParaBandeiraCartao>},
    {"cAut", tcStr, &TpagCollectionItem::cAut},
    {"CNPJReceb", tcStr, &TpagCollectionItem::CNPJReceb},
    {"idTermPag", tcStr, &TpagCollectionItem::idTermPag},
};

}  // namespace

void TNFeR::LerTotais() {
    if (Leitor.rExtrai(1, "total").empty()) return;
    auto& total = NFe.Total;
    if (!Leitor.rExtrai(2, "ICMSTot").empty()) LerCampos(Leitor, total.ICMSTot, kTotalICMS, FVersao);
    if (!Leitor.rExtrai(2, "ISSQNtot").empty()) LerCampos(Leitor, total.ISSQNtot, kTotalISSQN, FVersao);
    if (!Leitor.rExtrai(2, "retTrib").empty()) LerCampos(Leitor, total.retTrib, kRetencoes, FVersao);
}

void TNFeR::LerTransporte() {
    if (Leitor.rExtrai(1, "transp").empty()) return;
    auto& transp = NFe.Transp;
    LerCampos(Leitor, transp, kTransporte, FVersao);
    if (!Leitor.rExtrai(2, "transporta").empty()) LerCampos(Leitor, transp.Transporta, kTransportador, FVersao);
    if (!Leitor.rExtrai(2, "retTransp").empty()) LerCampos(Leitor, transp.retTransp, kRetencaoTransporte, FVersao);
    if (!Leitor.rExtrai(2, "veicTransp").empty()) LerCampos(Leitor, transp.veicTransp, kVeiculo, FVersao);
    LerLista(Leitor, 2, "reboque", transp.Reboque,
             [this](TreboqueCollectionItem& reboque, int) { LerCampos(Leitor, reboque, kVeiculo, FVersao); });
    LerLista(Leitor, 2, "vol", transp.Vol, [this](TVolCollectionItem& volume, int) {
        LerCampos(Leitor, volume, kVolume, FVersao);
        LerLista(Leitor, 3, "lacres", volume.Lacres, [this](TLacresCollectionItem& lacre, int) {
            lacre.nLacre = Leitor.rCampo(tcStr, "nLacre").AsString();
        });
    });
}

void TNFeR::LerCobranca() {
    if (Leitor.rExtrai(1, "cobr").empty()) return;
    if (!Leitor.rExtrai(1, "fat").empty()) LerCampos(Leitor, NFe.Cobr.Fat, kFatura, FVersao);
    LerLista(Leitor, 1, "dup", NFe.Cobr.Dup,
             [this](TDupCollectionItem& duplicata, int) { LerCampos(Leitor, duplicata, kDuplicata, FVersao); });
}

void TNFeR::LerPagamentos() {
    // The layouts before 3.00 have no payment group.
    if (FVersao < 3) return;
    NFe.pag.Clear();
    std::string grupo = "pag";
    if (FVersao >= 4) {
        if (!Leitor.rExtrai(1, "pag").empty()) NFe.pag.vTroco = Leitor.rCampo(tcDe2, "vTroco").AsCurrency();
        grupo = "detPag";
    }
    LerLista(Leitor, 1, grupo, NFe.pag, [this](TpagCollectionItem& pagamento, int) {
        LerCampos(Leitor, pagamento, kPagamento, FVersao);
        if (!Leitor.rExtrai(2, "card").empty()) LerCampos(Leitor, pagamento, kCartao, FVersao);
    });
}

}  // namespace quorlen::nfe
