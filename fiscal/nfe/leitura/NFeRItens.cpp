// The item loop of the NF-e reader: each det child of infNFe becomes one
// entry of TNFe::Det with its product (its Subgrupo rows read by the walk,
// its other groups and lists here), the taxes (NFeRImpostos.cpp) and the
// item's observations.
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "platform/Numbers.h"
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
    // The items are the det children of infNFe before its totals; without
    // totals there are none. Each is read as its own document, and the
    // document comes back as it was. The layout drops the CR LF pairs of the
    // items' texts.
    const common::TTextoLeitor textoSalvo = Leitor.Arquivo();
    const platform::XmlStructure& estrutura = textoSalvo.Estrutura();
    NFe.Det.Clear();
    const uint32_t total = common::FilhoNomeado(textoSalvo, "total");
    if (total == common::TTextoLeitor::kNenhum) return;
    Leitor.SemQuebrasCRLF = true;
    const platform::ScopeExit fimDosItens([this, &textoSalvo] {
        Leitor.SemQuebrasCRLF = false;
        Leitor.SetArquivo(textoSalvo);
    });
    for (uint32_t det = common::FilhoNomeado(textoSalvo, "det"); det < total;
         det = estrutura.NextSiblingNamed(det, "det")) {
        const int32_t nItem = platform::StrToInt(platform::Trim(estrutura.AttributeValue(det, "nItem")));
        auto& item = NFe.Det.New();
        item.Prod.nItem = nItem;
        Leitor.SetArquivo(textoSalvo.DoElemento(det));
        Leitor.Cortar(1, det);
        LerItem(item);
    }
}

void TNFeR::LerItem(TDetCollectionItem& item) {
    LerCampos(Leitor, item, campos::kDet, FVersao);
    LerProduto(item.Prod);
    LerImpostos(item);
    LerObservacoesDoItem(item);
}

void TNFeR::LerProduto(TProd& prod) {
    // A missing prod reads as empty values; its sub-groups are then absent
    // rather than looked for in whatever level-2 group was cut before.
    const bool temProduto = CortarGrupo(Leitor, 2, "prod");
    LerCampos(Leitor, prod, campos::kProd, FVersao);
    if (!temProduto) return;
    LerListaDoItem(3, "NVE", prod.NVE,
                   [this](TNVECollectionItem& nve, int) { LerCampos(Leitor, nve, campos::kNVE, FVersao); });
    LerListaDoItem(3, "detExport", prod.detExport, [this](TdetExportCollectionItem& exportacao, int) {
        LerCampos(Leitor, exportacao, campos::kDetExport, FVersao);
        CortarGrupo(Leitor, 4, "exportInd");
        LerCampos(Leitor, exportacao, campos::kExportInd, FVersao);
    });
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

void TNFeR::LerObservacoesDoItem(TDetCollectionItem& item) {
    if (!CortarGrupo(Leitor, 2, "obsItem")) return;
    for (auto [grupo, observacao, linhas] : {std::tuple{std::string_view("obsCont"), &item.obsCont,
                                                        std::span<const Campo<TobsItem>>(campos::kObsContItem)},
                                             std::tuple{std::string_view("obsFisco"), &item.obsFisco,
                                                        std::span<const Campo<TobsItem>>(campos::kObsFiscoItem)}}) {
        if (!CortarGrupo(Leitor, 3, grupo)) continue;
        LerCampos(Leitor, *observacao, linhas, FVersao);
    }
}

}  // namespace quorlen::nfe
