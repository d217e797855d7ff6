// The billing group cobr, its invoice fat and its instalments dup, which the
// walk of infNFe's table writes from the billing tables
// (campos/CamposCobranca.h); what the writer alone does with their fields is
// below.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/escrita/NFeW.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// The row as the layout has it, required where the writer's rule says so.
template <typename T>
void EscreverExigidoSe(common::TGerador& gerador, bool exigir, const Campo<T>& linha, const T& objeto) {
    Campo<T> escrita = linha;
    if (exigir) escrita.ocorrencias = 1;
    EscreverCampo(gerador, escrita, objeto);
}

}  // namespace

// With the option, from 4.00 every field of the invoice is required.
void TNFeW::EscreveCampoDaFatura(const Campo<TFat>& linha, const TFat& fat) {
    EscreverExigidoSe(Gerador, Opcoes.CamposFatObrigatorios && VersaoMinima(4.00), linha, fat);
}

// From 4.00 every instalment carries its number and due date.
void TNFeW::EscreveCampoDaDuplicata(const Campo<TDupCollectionItem>& linha, const TDupCollectionItem& dup) {
    EscreverExigidoSe(Gerador, VersaoMinima(4.00), linha, dup);
}

}  // namespace quorlen::nfe
