// The totals of the document in the INI form: Total, ISSQNtot and retTrib,
// read and written as they stand; nothing is computed from the items.
#include "fiscal/nfe_component/ini/NFeIniSecoes.h"

namespace quorlen::nfecomp::ini {
namespace {

using namespace nfe;

constexpr Campo<TICMSTot> kTotal[] = {
    Moeda<&TICMSTot::vBC>("vBC", "BaseICMS"),
    Moeda<&TICMSTot::vICMS>("vICMS", "ValorICMS"),
    Moeda<&TICMSTot::vICMSDeson>("vICMSDeson"),
    Moeda<&TICMSTot::vFCP>("vFCP", "ValorFCP"),
    Moeda<&TICMSTot::vICMSUFDest>("vICMSUFDest"),
    Moeda<&TICMSTot::vICMSUFRemet>("vICMSUFRemet"),
    Moeda<&TICMSTot::vFCPUFDest>("vFCPUFDest"),
    Moeda<&TICMSTot::vBCST>("vBCST", "BaseICMSSubstituicao"),
    Moeda<&TICMSTot::vST>("vST", "ValorICMSSubstituicao"),
    Moeda<&TICMSTot::vFCPST>("vFCPST", "ValorFCPST"),
    Moeda<&TICMSTot::vFCPSTRet>("vFCPSTRet", "ValorFCPSTRet"),
    Moeda<&TICMSTot::qBCMono>("qBCMono"),
    Moeda<&TICMSTot::vICMSMono>("vICMSMono"),
    Moeda<&TICMSTot::qBCMonoReten>("qBCMonoReten"),
    Moeda<&TICMSTot::vICMSMonoReten>("vICMSMonoReten"),
    Moeda<&TICMSTot::qBCMonoRet>("qBCMonoRet"),
    Moeda<&TICMSTot::vICMSMonoRet>("vICMSMonoRet"),
    Moeda<&TICMSTot::vProd>("vProd", "ValorProduto"),
    Moeda<&TICMSTot::vFrete>("vFrete", "ValorFrete"),
    Moeda<&TICMSTot::vSeg>("vSeg", "ValorSeguro"),
    Moeda<&TICMSTot::vDesc>("vDesc", "ValorDesconto"),
    Moeda<&TICMSTot::vII>("vII", "ValorII"),
    Moeda<&TICMSTot::vIPI>("vIPI", "ValorIPI"),
    Moeda<&TICMSTot::vIPIDevol>("vIPIDevol", "ValorIPIDevol"),
    Moeda<&TICMSTot::vPIS>("vPIS", "ValorPIS"),
    Moeda<&TICMSTot::vCOFINS>("vCOFINS", "ValorCOFINS"),
    Moeda<&TICMSTot::vOutro>("vOutro", "ValorOutrasDespesas"),
    Moeda<&TICMSTot::vNF>("vNF", "ValorNota"),
    Moeda<&TICMSTot::vTotTrib>("vTotTrib"),
};

// "ValorCONFINSISS" is the alias's own spelling.
constexpr Campo<TISSQNtot> kISSQNtot[] = {
    Moeda<&TISSQNtot::vServ>("vServ", "ValorServicos"),
    Moeda<&TISSQNtot::vBC>("vBC", "ValorBaseISS"),
    Moeda<&TISSQNtot::vISS>("vISS", "ValorISSQN"),
    Moeda<&TISSQNtot::vPIS>("vPIS", "ValorPISISS"),
    Moeda<&TISSQNtot::vCOFINS>("vCOFINS", "ValorCONFINSISS"),
    DataHora<&TISSQNtot::dCompet>("dCompet"),
    Moeda<&TISSQNtot::vDeducao>("vDeducao"),
    Moeda<&TISSQNtot::vOutro>("vOutro"),
    Moeda<&TISSQNtot::vDescIncond>("vDescIncond"),
    Moeda<&TISSQNtot::vDescCond>("vDescCond"),
    Moeda<&TISSQNtot::vISSRet>("vISSRet"),
    Codigo<common::TextoParaRegTribISSQN, common::RegTribISSQNParaTexto, &TISSQNtot::cRegTrib>("cRegTrib").Padrao("0"),
};

constexpr Campo<TretTrib> kRetencoes[] = {
    Moeda<&TretTrib::vRetPIS>("vRetPIS"),   Moeda<&TretTrib::vRetCOFINS>("vRetCOFINS"),
    Moeda<&TretTrib::vRetCSLL>("vRetCSLL"), Moeda<&TretTrib::vBCIRRF>("vBCIRRF"),
    Moeda<&TretTrib::vIRRF>("vIRRF"),       Moeda<&TretTrib::vBCRetPrev>("vBCRetPrev"),
    Moeda<&TretTrib::vRetPrev>("vRetPrev"),
};

constexpr DescSecao<TICMSTot> kSecaoTotal{{"Total"}, kTotal};
constexpr DescSecao<TISSQNtot> kSecaoISSQNtot{{"ISSQNtot"}, kISSQNtot};
constexpr DescSecao<TretTrib> kSecaoRetencoes{{"retTrib"}, kRetencoes};

constexpr Secao<TNFe> kTotais[] = {
    Unica<kSecaoTotal, &TNFe::Total, &TTotal::ICMSTot>(),
    Unica<kSecaoISSQNtot, &TNFe::Total, &TTotal::ISSQNtot>(),
    Unica<kSecaoRetencoes, &TNFe::Total, &TTotal::retTrib>(),
};

}  // namespace

std::span<const Secao<TNFe>> SecoesDosTotais() { return kTotais; }

}  // namespace quorlen::nfecomp::ini
