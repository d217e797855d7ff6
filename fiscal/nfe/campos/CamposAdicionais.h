#pragma once
// Internal to fiscal/nfe, fiscal/nfe_component: the tables of the additional
// information (infAdic) with its observations (obsCont, obsFisco) and
// referenced processes (procRef), and of the sugar-cane supply (cana) with its
// daily supplies (forDia) and deductions (deduc).
#include "fiscal/nfe/campos/CamposNFe.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeAdicionais.h"
#include "fiscal/nfe/modelo/NFeCana.h"

namespace quorlen::nfe::campos {

// The act's type is written only when one is given.
inline bool ComAto(const TprocRefCollectionItem& p) { return p.tpAto != TtpAto::taNenhum; }

inline constexpr Campo<TprocRefCollectionItem> kProcRef[] = {
    Valor("Z11", "nProc", tcStr, 1, 60, 1, &TprocRefCollectionItem::nProc,
          "Identificador do processo ou ato concessório"),
    Codigo<&TprocRefCollectionItem::indProc, TextoParaIndicadorProcesso, IndicadorProcessoParaTexto>(
        "Z12", "indProc", tcStr, 1, 1, 1, "Indicador da origem do processo"),
    Codigo<&TprocRefCollectionItem::tpAto, TextoParatpAto, tpAtoParaTexto>("Z13", "tpAto", tcStr, 2, 2, 0,
                                                                           "Tipo do Ato Concessório")
        .Quando(ComAto),
};

inline constexpr std::string_view kDescXCampo = "Identificação do Campo";
inline constexpr std::string_view kDescXTexto = "Conteúdo do Campo";

// The observation's name is the xCampo attribute of its group.
inline constexpr Campo<TobsItem> kObsCont[] = {
    Valor("Z05", "xCampo", tcStr, 1, 20, 1, &TobsItem::xCampo, kDescXCampo).Atributo().Alias("Campo"),
    Valor("Z06", "xTexto", tcStr, 1, 60, 1, &TobsItem::xTexto, kDescXTexto).Alias("Texto"),
};

inline constexpr Campo<TobsItem> kObsFisco[] = {
    // The fiscal observation's name is written trimmed, the contributor's as given.
    Valor("Z08", "xCampo", tcStr, 1, 20, 1, &TobsItem::xCampo, kDescXCampo).Atributo().Aparado().Alias("Campo"),
    Valor("Z09", "xTexto", tcStr, 1, 60, 1, &TobsItem::xTexto, kDescXTexto).Alias("Texto"),
};

inline constexpr Campo<TInfAdic> kInfAdic[] = {
    Valor("Z02", "infAdFisco", tcStr, 1, 2000, 0, &TInfAdic::infAdFisco, "Informações adicionais de interesse do Fisco")
        .Alias("Fisco"),
    Valor("Z03", "infCpl", tcStr, 1, 5000, 0, &TInfAdic::infCpl,
          "Informações complementares de interesse do Contribuinte")
        .Alias("Complemento"),
    // Alerted past their limits before their entries, as the note's writer always did.
    SubgrupoLista<&TInfAdic::obsCont, kObsCont>("Z04", "obsCont", 0, 10, "Observações de interesse do Contribuite")
        .AlertaAntesDaLista(),
    SubgrupoLista<&TInfAdic::obsFisco, kObsFisco>("Z07", "obsFisco", 0, 10, "Observações de interesse do Fisco")
        .AlertaAntesDaLista(),
    SubgrupoLista<&TInfAdic::procRef, kProcRef>("Z10", "procRef", 0, 100),
};

inline constexpr Campo<TDeducCollectionItem> kDeduc[] = {
    Valor("ZC11", "xDed", tcStr, 1, 60, 1, &TDeducCollectionItem::xDed, "Descrição da Dedução"),
    Valor("ZC12", "vDed", tcDe2, 1, 15, 1, &TDeducCollectionItem::vDed, "Valor da Dedução"),
};

// The day is the dia attribute of its group, written as its number and never
// checked; a day that is no whole number raises in the reader and in the INI
// form.
inline constexpr Campo<TForDiaCollectionItem> kForDia[] = {
    Valor("ZC05", "dia", tcInt, 1, 2, 1, &TForDiaCollectionItem::dia, "Dia").Atributo().NuncaConferido(),
    Valor("ZC06", "qtde", tcDe10, 11, 21, 1, &TForDiaCollectionItem::qtde, "Quantidade"),
};

inline constexpr Campo<TCana> kCana[] = {
    Valor("ZC02", "safra", tcStr, 4, 9, 0, &TCana::safra, "Identificação da safra"),
    Valor("ZC03", "ref", tcStr, 4, 9, 0, &TCana::ref, "Mês e ano de referência"),
    // Alerted past their limits before their entries, as the note's writer
    // always did.
    SubgrupoLista<&TCana::fordia, kForDia>("ZC04", "forDia", 1, 31, "Grupo de Fornecimento diário de cana")
        .AlertaAntesDaLista(),
    Valor("ZC07", "qTotMes", tcDe10, 1, 21, 1, &TCana::qTotMes, "Quantidade Total do Mês"),
    Valor("ZC08", "qTotAnt", tcDe10, 1, 21, 1, &TCana::qTotAnt, "Quantidade Total Anterior"),
    Valor("ZC09", "qTotGer", tcDe10, 1, 21, 1, &TCana::qTotGer, "Quantidade Total Geral"),
    SubgrupoLista<&TCana::deduc, kDeduc>("ZC10", "deduc", 0, 10, "Grupo de Deduções – Taxas e Contribuições")
        .AlertaAntesDaLista(),
    Valor("ZC13", "vFor", tcDe2, 1, 15, 1, &TCana::vFor, "Valor dos Fornecimentos"),
    Valor("ZC14", "vTotDed", tcDe2, 1, 15, 1, &TCana::vTotDed, "Valor Total da Dedução"),
    Valor("ZC15", "vLiqFor", tcDe2, 1, 15, 1, &TCana::vLiqFor, "Valor Líquido dos Fornecimentos"),
};

// The group stands on its harvest, its month or its lists; totals alone do
// not make it.
inline bool CanaPresente(const TCana& cana) {
    static constexpr auto kValoresQueDecidem = Trecho(kCana, "safra", "ref");
    return GrupoPresente(cana, kValoresQueDecidem) || cana.fordia.Count() > 0 || cana.deduc.Count() > 0;
}

}  // namespace quorlen::nfe::campos
