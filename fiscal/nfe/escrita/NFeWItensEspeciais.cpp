// The medicines of prod, written from their table (campos/CamposItens.h)
// under a limit the layout sets.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// Besides "ISENTO", only codes of 7 to 13 characters pass: a 6-character code
// is the form the authority refuses.
bool CodigoAnvisaValido(const std::string& codigo) { return !(platform::LengthCP(codigo) == 6 && codigo != "ISENTO"); }

// The layouts before 4.00 took many medicines in an item.
constexpr int kMedicamentosAntes4 = 500;

}  // namespace

void TNFeWItens::EscreveMed(const Campo<TProd>& lista, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TmedCollectionItem> kEspeciais[] = {
        {"cProdANVISA", &TNFeWItens::EscreveCodigoAnvisa},
    };
    const TmedCollection& med = prod.med;
    for (int i = 0; i < med.Count(); ++i) Tabelas().Grupo(lista, med.Items(i), kTabela<campos::kMed, kEspeciais>);
    wAlertaOcorrencias(med.Count(), FVersao >= 4.00 ? lista.Maximo() : kMedicamentosAntes4, lista.ID, lista.tag);
}

void TNFeWItens::EscreveCodigoAnvisa(const Campo<TmedCollectionItem>& linha, const TmedCollectionItem& med) {
    EscreverCampo(Gerador, linha, med);
    if (!CodigoAnvisaValido(med.cProdANVISA)) Gerador.wAlerta(linha.ID, linha.tag, linha.descricao, "Valor inválido.");
}

}  // namespace quorlen::nfe
