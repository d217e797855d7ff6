// The sugar-cane supply group cana with its daily supplies and deductions.
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

void TNFeW::EscreveCana() {
    const TCana& cana = NFe.cana;
    if (platform::Trim(cana.safra).empty() && platform::Trim(cana.ref).empty() && cana.fordia.Count() == 0 &&
        cana.deduc.Count() == 0)
        return;
    Gerador.wGrupo("cana", "ZC01");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZC02", "safra", 4, 9, 0, cana.safra, "Identificação da safra");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "ZC03", "ref", 4, 9, 0, cana.ref, "Mês e ano de referência");
    EscreveForDia();
    Gerador.wCampo(TpcnTipoCampo::tcDe10, "ZC07", "qTotMes", 1, 21, 1, cana.qTotMes, "Quantidade Total do Mês");
    Gerador.wCampo(TpcnTipoCampo::tcDe10, "ZC08", "qTotAnt", 1, 21, 1, cana.qTotAnt, "Quantidade Total Anterior");
    Gerador.wCampo(TpcnTipoCampo::tcDe10, "ZC09", "qTotGer", 1, 21, 1, cana.qTotGer, "Quantidade Total Geral");
    EscreveDeduc();
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "ZC13", "vFor", 1, 15, 1, cana.vFor, "Valor dos Fornecimentos");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "ZC14", "vTotDed", 1, 15, 1, cana.vTotDed, "Valor Total da Dedução");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "ZC15", "vLiqFor", 1, 15, 1, cana.vLiqFor, "Valor Líquido dos Fornecimentos");
    Gerador.wGrupo("/cana");
}

void TNFeW::EscreveForDia() {
    const TForDiaCollection& lista = NFe.cana.fordia;
    AlertaOcorrencias(lista.Count(), 31, "ZC04", "forDia", "Grupo de Fornecimento diário de cana");
    for (int i = 0; i < lista.Count(); ++i) {
        const TForDiaCollectionItem& dia = lista.Items(i);
        Gerador.wGrupo("forDia dia=\"" + std::to_string(dia.dia) + "\"", "ZC04");
        Gerador.wCampo(TpcnTipoCampo::tcDe10, "ZC06", "qtde", 11, 21, 1, dia.qtde, "Quantidade");
        Gerador.wGrupo("/forDia");
    }
}

void TNFeW::EscreveDeduc() {
    const TDeducCollection& lista = NFe.cana.deduc;
    AlertaOcorrencias(lista.Count(), 10, "ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições");
    for (int i = 0; i < lista.Count(); ++i) {
        Gerador.wGrupo("deduc", "ZC10");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "ZC11", "xDed", 1, 60, 1, lista.Items(i).xDed, "Descrição da Dedução");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "ZC12", "vDed", 1, 15, 1, lista.Items(i).vDed, "Valor da Dedução");
        Gerador.wGrupo("/deduc");
    }
}

}  // namespace quorlen::nfe
