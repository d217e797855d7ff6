// The billing group cobr: the invoice fat and its instalments dup.
#include "fiscal/nfe/escrita/NFeW.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

bool FaturaPreenchida(const TFat& fat) {
    const Currency zero;
    return !platform::Trim(fat.nFat).empty() || fat.vOrig > zero || fat.vDesc > zero || fat.vLiq > zero;
}

}  // namespace

void TNFeW::EscreveCobr() {
    const TCobr& cobr = NFe.Cobr;
    if (!FaturaPreenchida(cobr.Fat) && cobr.Dup.Count() == 0) return;
    Gerador.wGrupo("cobr", "Y01");
    if (FaturaPreenchida(cobr.Fat)) EscreveFat();
    EscreveDup();
    Gerador.wGrupo("/cobr");
}

void TNFeW::EscreveFat() {
    const TFat& fat = NFe.Cobr.Fat;
    const int16_t ocorrencias = Opcoes.CamposFatObrigatorios && VersaoMinima(4.00) ? 1 : 0;
    Gerador.wGrupo("fat", "Y02");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "Y03", "nFat", 1, 60, ocorrencias, fat.nFat, "Número da fatura");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "Y04", "vOrig", 1, 15, ocorrencias, fat.vOrig, "Valor Original da Fatura");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "Y05", "vDesc", 1, 15, ocorrencias, fat.vDesc, "Valor do desconto");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "Y06", "vLiq", 1, 15, ocorrencias, fat.vLiq, "Valor Líquido da Fatura");
    Gerador.wGrupo("/fat");
}

void TNFeW::EscreveDup() {
    const TDupCollection& lista = NFe.Cobr.Dup;
    const int16_t ocorrencias = VersaoMinima(4.00) ? 1 : 0;
    for (int i = 0; i < lista.Count(); ++i) {
        const TDupCollectionItem& dup = lista.Items(i);
        Gerador.wGrupo("dup", "Y07");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "Y08", "nDup", 1, 60, ocorrencias, dup.nDup, "Número da duplicata");
        Gerador.wCampo(TpcnTipoCampo::tcDat, "Y09", "dVenc", 10, 10, ocorrencias, dup.dVenc, "Data de vencimento");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "Y10", "vDup", 1, 15, 1, dup.vDup, "Valor da duplicata");
        Gerador.wGrupo("/dup");
    }
    AlertaOcorrencias(lista.Count(), 120, "Y07", "dup", "Numero do item");
}

}  // namespace quorlen::nfe
