// The total group: ICMSTot always, ISSQNtot and retTrib when they hold a value.
// Every value is a two-decimal amount of the model, so each group is a table of
// rows read by one loop.
#include <algorithm>
#include <iterator>

#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

template <class Grupo>
struct TLinhaTotal {
    const char* ID;
    const char* TAG;
    Currency Grupo::*valor;
    int16_t ocorrencias;
    double versaoMinima;
    const char* Descricao;
};

constexpr const char* kDescICMS = "Valor do ICMS";
constexpr const char* kDescFCPST = "Valor do FCP retido por Substituição Tributária";

const TLinhaTotal<TICMSTot> kICMSTot[] = {
    {"W03", "vBC", &TICMSTot::vBC, 1, 0, "Valor da BC do ICMS"},
    {"W04", "vICMS", &TICMSTot::vICMS, 1, 0, kDescICMS},
    {"W04a", "vICMSDeson", &TICMSTot::vICMSDeson, 1, 3.10, "Valor do ICMS Desoneração"},
    {"W04c", "vFCPUFDest", &TICMSTot::vFCPUFDest, 0, 3.10, kDescICMS},
    {"W04e", "vICMSUFDest", &TICMSTot::vICMSUFDest, 0, 3.10, kDescICMS},
    {"W04g", "vICMSUFRemet", &TICMSTot::vICMSUFRemet, 0, 3.10, kDescICMS},
    {"W04h", "vFCP", &TICMSTot::vFCP, 1, 4.00, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"W05", "vBCST", &TICMSTot::vBCST, 1, 0, "Valor da BC do ICMS ST"},
    {"W06", "vST", &TICMSTot::vST, 1, 0, "Valor TOTAL Icms substituição Tributária"},
    {"W06a", "vFCPST", &TICMSTot::vFCPST, 1, 4.00, kDescFCPST},
    {"W06b", "vFCPSTRet", &TICMSTot::vFCPSTRet, 1, 4.00, kDescFCPST},
    {"W06b1", "qBCMono", &TICMSTot::qBCMono, 0, 4.00, "Quantidade tributada"},
    {"W06c", "vICMSMono", &TICMSTot::vICMSMono, 0, 4.00, "Valor do ICMS próprio"},
    {"W06c1", "qBCMonoReten", &TICMSTot::qBCMonoReten, 0, 4.00, "Quantidade tributada sujeita a retenção"},
    {"W06d", "vICMSMonoReten", &TICMSTot::vICMSMonoReten, 0, 4.00, "Valor do ICMS com retenção"},
    {"W06d1", "qBCMonoRet", &TICMSTot::qBCMonoRet, 0, 4.00, "Quantidade tributada retida anteriormente"},
    {"W06e", "vICMSMonoRet", &TICMSTot::vICMSMonoRet, 0, 4.00, "Valor do ICMS retido anteriormente"},
    {"W07", "vProd", &TICMSTot::vProd, 1, 0, "Valor Total Bruto dos Produtos ou Serviços"},
    {"W08", "vFrete", &TICMSTot::vFrete, 1, 0, "Valor Total do Frete"},
    {"W09", "vSeg", &TICMSTot::vSeg, 1, 0, "Valor Total do Seguro"},
    {"W10", "vDesc", &TICMSTot::vDesc, 1, 0, "Valor do desconto"},
    {"W11", "vII", &TICMSTot::vII, 1, 0, "Valor do Imposto de Importação"},
    {"W12", "vIPI", &TICMSTot::vIPI, 1, 0, "Valor do Imposto sobre Produtos Industrializados"},
    {"W12a", "vIPIDevol", &TICMSTot::vIPIDevol, 1, 4.00, "Valor do IPI Devolvido"},
    {"W13", "vPIS", &TICMSTot::vPIS, 1, 0, "Valor do PIS"},
    {"W14", "vCOFINS", &TICMSTot::vCOFINS, 1, 0, "Valor do COFINS"},
    {"W15", "vOutro", &TICMSTot::vOutro, 1, 0, "Outras Despesas Acessórias"},
    {"W16", "vNF", &TICMSTot::vNF, 1, 0, "Valor Total do DF-e"},
    {"W16a", "vTotTrib", &TICMSTot::vTotTrib, 0, 0, "Valor Aproximado Total de Tributos"},
};

// The rows up to vCOFINS also decide whether ISSQNtot is written at all.
const TLinhaTotal<TISSQNtot> kISSQNtotAntesDCompet[] = {
    {"W18", "vServ", &TISSQNtot::vServ, 0, 0,
     "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"},
    {"W19", "vBC", &TISSQNtot::vBC, 0, 0, "Valor da BC do ICMS"},
    {"W20", "vISS", &TISSQNtot::vISS, 0, 0, "Valor do Imposto sobre Serviço"},
    {"W21", "vPIS", &TISSQNtot::vPIS, 0, 0, "Valor do PIS"},
    {"W22", "vCOFINS", &TISSQNtot::vCOFINS, 0, 0, "Valor do COFINS"},
};
const TLinhaTotal<TISSQNtot> kISSQNtotDepoisDCompet[] = {
    {"W22b", "vDeducao", &TISSQNtot::vDeducao, 0, 3.10, "Valor da Dedução"},
    {"W22c", "vOutro", &TISSQNtot::vOutro, 0, 3.10, "Valor Outras Deduções"},
    {"W22d", "vDescIncond", &TISSQNtot::vDescIncond, 0, 3.10, "Valor Desconto Incondicionado"},
    {"W22e", "vDescCond", &TISSQNtot::vDescCond, 0, 3.10, "Valor Desconto Condicionado"},
    {"W22f", "vISSRet", &TISSQNtot::vISSRet, 0, 3.10, "Valor Retenção ISS"},
};

const TLinhaTotal<TretTrib> kRetTrib[] = {
    {"W24", "vRetPIS", &TretTrib::vRetPIS, 0, 0, "Valor Retido do PIS"},
    {"W25", "vRetCOFINS", &TretTrib::vRetCOFINS, 0, 0, "Valor Retido do COFINS"},
    {"W26", "vRetCSLL", &TretTrib::vRetCSLL, 0, 0, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"},
    {"W27", "vBCIRRF", &TretTrib::vBCIRRF, 0, 0, "Base de Cálculo do IRRF"},
    {"W28", "vIRRF", &TretTrib::vIRRF, 0, 0, "Valor do Imposto de Renda Retido na Fonte"},
    {"W29", "vBCRetPrev", &TretTrib::vBCRetPrev, 0, 0, "Base de Cálculo da Retenção da Previdência Social"},
    {"W30", "vRetPrev", &TretTrib::vRetPrev, 0, 0, "Valor da Retenção da Previdência Social"},
};

template <class Grupo, size_t N>
void EscreveLinhas(common::TGerador& gerador, double versao, const Grupo& grupo,
                   const TLinhaTotal<Grupo> (&linhas)[N]) {
    for (const auto& linha : linhas)
        if (versao >= linha.versaoMinima)
            gerador.wCampo(TpcnTipoCampo::tcDe2, linha.ID, linha.TAG, 1, 15, linha.ocorrencias, grupo.*linha.valor,
                           linha.Descricao);
}

template <class Grupo, class Iterador>
bool AlgumPositivo(const Grupo& grupo, Iterador inicio, Iterador fim) {
    return std::any_of(inicio, fim, [&grupo](const auto& linha) { return grupo.*linha.valor > Currency(); });
}

}  // namespace

void TNFeW::EscreveTotal() {
    Gerador.wGrupo("total", "W01");
    EscreveICMSTot();
    EscreveISSQNtot();
    EscreveRetTrib();
    Gerador.wGrupo("/total");
}

void TNFeW::EscreveICMSTot() {
    Gerador.wGrupo("ICMSTot", "W02");
    EscreveLinhas(Gerador, NFe.infNFe.Versao, NFe.Total.ICMSTot, kICMSTot);
    Gerador.wGrupo("/ICMSTot");
}

void TNFeW::EscreveISSQNtot() {
    const TISSQNtot& iss = NFe.Total.ISSQNtot;
    if (!AlgumPositivo(iss, std::begin(kISSQNtotAntesDCompet), std::end(kISSQNtotAntesDCompet))) return;
    Gerador.wGrupo("ISSQNtot", "W17");
    EscreveLinhas(Gerador, NFe.infNFe.Versao, iss, kISSQNtotAntesDCompet);
    if (VersaoMinima(3.10))
        Gerador.wCampo(TpcnTipoCampo::tcDat, "W22a", "dCompet", 10, 10, 1, iss.dCompet, "Data da Prestação do Serviço");
    EscreveLinhas(Gerador, NFe.infNFe.Versao, iss, kISSQNtotDepoisDCompet);
    if (VersaoMinima(3.10) && iss.cRegTrib != common::TpcnRegTribISSQN::RTISSNenhum)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "W22g", "cRegTrib", 1, 1, 0, common::RegTribISSQNParaTexto(iss.cRegTrib),
                       "Código do Regime Especial de Tributação");
    Gerador.wGrupo("/ISSQNtot");
}

void TNFeW::EscreveRetTrib() {
    const TretTrib& ret = NFe.Total.retTrib;
    if (!AlgumPositivo(ret, std::begin(kRetTrib), std::end(kRetTrib))) return;
    Gerador.wGrupo("retTrib", "W23");
    EscreveLinhas(Gerador, NFe.infNFe.Versao, ret, kRetTrib);
    Gerador.wGrupo("/retTrib");
}

}  // namespace quorlen::nfe
