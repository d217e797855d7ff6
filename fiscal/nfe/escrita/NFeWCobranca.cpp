// The billing group cobr: the invoice fat and its instalments dup. The fields
// are the rows of the billing tables (campos/CamposCobranca.h); what the
// writer alone does with them is below.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

void TNFeW::EscreveCobr() {
    static constexpr Especial<TNFeW, TCobr> kGrupos[] = {
        {"fat", &TNFeW::EscreveFat},
        {"dup", &TNFeW::EscreveDup},
    };
    const TCobr& cobr = NFe.Cobr;
    if (!campos::CobrPresente(cobr)) return;
    Tabelas().Grupo("cobr", "Y01", cobr, kTabela<campos::kCobr, kGrupos>);
}

// With the option, from 4.00 every field of the invoice is required.
void TNFeW::EscreveFat(const Campo<TCobr>& grupo, const TCobr& cobr) {
    static constexpr auto kExigidos = Exigindo(campos::kFat, {"nFat", "vOrig", "vDesc", "vLiq"});
    if (!GrupoPresente(cobr.Fat, campos::kFat)) return;
    const bool exigir = Opcoes.CamposFatObrigatorios && VersaoMinima(4.00);
    Tabelas().Grupo(grupo, cobr.Fat, exigir ? kTabela<kExigidos> : kTabela<campos::kFat>);
}

// From 4.00 every instalment carries its number and due date.
void TNFeW::EscreveDup(const Campo<TCobr>& lista, const TCobr& cobr) {
    static constexpr auto kExigidos = Exigindo(campos::kDup, {"nDup", "dVenc"});
    const auto tabela = VersaoMinima(4.00) ? kTabela<kExigidos> : kTabela<campos::kDup>;
    for (int i = 0; i < cobr.Dup.Count(); ++i) Tabelas().Grupo(lista, cobr.Dup.Items(i), tabela);
    AlertaOcorrencias(cobr.Dup.Count(), lista);
}

}  // namespace quorlen::nfe
