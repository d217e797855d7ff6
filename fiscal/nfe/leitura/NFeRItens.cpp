// The item loop of the NF-e reader: each det child of infNFe becomes one
// entry of TNFe::Det, its table walked: its number, returned tax and
// observations by the walk, its product (its Subgrupo rows read by the walk,
// its other groups and lists here) and taxes (NFeRImpostos.cpp) by their
// readings.
#include <string>
#include <string_view>
#include <utility>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;

namespace {

// The list an item's group fills, made then if the item never had one.
template <typename Lista>
Lista& ListaDoItem(Lista& lista) {
    return lista;
}
template <typename Lista>
Lista& ListaDoItem(ReplaceableList<Lista>& lista) {
    return *lista;
}

// Empties the list, without making one the item never had.
template <typename Lista>
void Esvaziar(Lista& lista) {
    lista.Clear();
}
template <typename Lista>
void Esvaziar(ReplaceableList<Lista>& lista) {
    if (std::as_const(lista)->Count() > 0) lista->Clear();
}

}  // namespace

template <typename Lista, typename Preencher>
void TNFeR::LerListaDoItem(int nivel, std::string_view tag, Lista& lista, Preencher preencher) {
    if (common::FilhoNomeado(Leitor.Nivel(nivel - 1), tag) == common::TTextoLeitor::kNenhum) {
        Esvaziar(lista);
        return;
    }
    LerLista(Leitor, nivel, tag, ListaDoItem(lista), preencher);
}

void TNFeR::LerItens() {
    static constexpr LeituraPropria<TNFeR> kProprias[] = {
        {"prod", &TNFeR::LerProduto, Corte::PelaLeitura},
        {"imposto", &TNFeR::LerImpostos, Corte::PelaLeitura},
    };
    // The items are the det children of infNFe before its totals; without
    // totals there are none. Each is read as its own document, its table
    // walked as infNFe's is, and the document comes back as it was. The
    // layout drops the CR LF pairs of the items' texts.
    const common::TTextoLeitor textoSalvo = Leitor.Arquivo();
    const platform::XmlStructure& estrutura = textoSalvo.Estrutura();
    NFe.Det.Clear();
    const uint32_t total = common::FilhoNomeado(textoSalvo, "total");
    if (total == common::TTextoLeitor::kNenhum) return;
    Leitor.SemQuebrasCRLF = true;
    const platform::ScopeExit fimDosItens([this, &textoSalvo] {
        Leitor.SemQuebrasCRLF = false;
        Leitor.SetArquivo(textoSalvo);
        FItem = nullptr;
    });
    for (uint32_t det = common::FilhoNomeado(textoSalvo, "det"); det < total;
         det = estrutura.NextSiblingNamed(det, "det")) {
        // A broken number stops the reading before the item is made.
        campos::NumeroDoItem(estrutura.AttributeValue(det, "nItem"));
        FItem = &NFe.Det.New();
        const common::TTextoLeitor item = textoSalvo.DoElemento(det);
        Leitor.SetArquivo(item);
        Leitor.Cortar(1, det);
        LerGrupos(*this, Leitor, Leitor.Nivel(1), *FItem, kLeitura<campos::kDet, kProprias>, FVersao);
    }
}

// Level 1 is the item's det group.
void TNFeR::LerProduto() {
    TProd& prod = FItem->Prod;
    // A missing prod reads as empty values; its sub-groups are then absent
    // rather than looked for in whatever level-2 group was cut before.
    const bool temProduto = CortarGrupo(Leitor, 2, "prod");
    LerCampos(Leitor, prod, campos::kProd, FVersao);
    if (!temProduto) return;
    LerListaDoItem(3, "NVE", prod.NVE,
                   [this](TNVECollectionItem& nve, int) { LerCampos(Leitor, nve, campos::kNVE, FVersao); });
    LerListaDoItem(3, "med", prod.med,
                   [this](TmedCollectionItem& med, int) { LerCampos(Leitor, med, campos::kMed, FVersao); });
    if (CortarGrupo(Leitor, 3, "comb")) LerCombustivel(prod.comb);
}

void TNFeR::LerCombustivel(TComb& comb) {
    LerCampos(Leitor, comb, Trecho(campos::kComb, "cProdANP", "UFCons"), FVersao);
    // The fuel's own UFCons also fills ICMSCons until that group says otherwise.
    comb.ICMSCons.UFcons = Leitor.rCampo(tcStr, "UFcons").AsString();
    LerCampos(Leitor, comb, Trecho(campos::kComb, "CIDE", "ICMSCons"), FVersao);
    // Emitters of the older layouts write the gas percentage as qMixGN.
    const bool temPercentual = !Leitor.rCampo(tcStr, "pMixGN").AsString().empty();
    comb.pMixGN = Leitor.rCampo(tcDe4, temPercentual ? "pMixGN" : "qMixGN").AsCurrency();
}

}  // namespace quorlen::nfe
