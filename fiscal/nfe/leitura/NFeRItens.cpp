// The item loop of the NF-e reader: each det element becomes one entry of
// TNFe::Det with its product (its Subgrupo rows read by the walk, its other
// groups and lists here), the taxes (NFeRImpostos.cpp) and the item's
// observations.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "fiscal/common/tabelas/Leitura.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::leitura;
using namespace leitura;

namespace {

constexpr std::string_view kInicioItem = "<det nItem=";
constexpr std::string_view kFimItem = "</det>";

// The first "<det nItem=" of the region from `de` on, found among the tags
// the index lists rather than by reading the region's text.
size_t InicioDeItem(const common::TTextoLeitor& regiao, size_t de) {
    constexpr std::string_view nome = kInicioItem.substr(1, 3);
    constexpr std::string_view atributo = kInicioItem.substr(4);
    for (size_t p = regiao.BuscarTag(nome, ' ', false, de); p != std::string_view::npos;
         p = regiao.BuscarTag(nome, ' ', false, p + 1))
        if (regiao.Texto().substr(p + 1 + nome.size(), atributo.size()) == atributo) return p;
    return std::string_view::npos;
}

// The next item element of the region from `resto` on, from its start tag
// through the first closing tag after `resto`, as [inicio, fim); false when
// the region holds no more items. What lies before the item holds neither
// tag, so the next search starts after it.
bool ProximoItem(const common::TTextoLeitor& regiao, size_t& resto, size_t& inicio, size_t& fim) {
    inicio = InicioDeItem(regiao, resto);
    const auto fechamento = regiao.BuscarTag(kFimItem.substr(1, 4), '>', false, resto);
    if (inicio == std::string_view::npos || fechamento == std::string_view::npos || fechamento < inicio) return false;
    fim = fechamento + kFimItem.size();
    resto = fim;
    return true;
}

// The part of the document between the first item and the totals, without
// its CR LF pairs: a stretch of the document itself when it has none, so that
// the items are read through the document's tag index, else a text of its own.
common::TTextoLeitor RegiaoDosItens(const common::TTextoLeitor& texto) {
    const auto inicio = InicioDeItem(texto, 0);
    const auto total = texto.BuscarInicioDeTag("total");
    if (inicio == std::string_view::npos || total == std::string_view::npos || total <= inicio) return {};
    const common::TTextoLeitor regiao = texto.Trecho(inicio, total - inicio);
    if (regiao.Texto().find("\r\n") == std::string_view::npos) return regiao;
    return common::TTextoLeitor(platform::ReplaceAll(regiao.Texto(), "\r\n", ""));
}

// The number of an item (which starts with "<det nItem=", as InicioDeItem
// finds it) lies between the quote that follows nItem= and the next one.
// Each item is asked for its own quote: an nfeProc written in one quote may
// wrap an NFe written in the other. A number is a few digits: read past
// rather than searched for by the library.
std::string_view NumeroDoItem(std::string_view item, char& aspas) {
    constexpr size_t depoisDoIgual = kInicioItem.size();
    aspas = depoisDoIgual < item.size() ? item[depoisDoIgual] : '"';
    const auto numero = std::min(depoisDoIgual + 1, item.size());
    const auto fim = std::find(item.begin() + static_cast<std::ptrdiff_t>(numero), item.end(), aspas);
    return item.substr(numero, static_cast<size_t>(fim - item.begin()) - numero);
}

// The start tag, without its "<", of the item of this number written in
// these quotes, made in `sala`: "det nItem=" and the number between them.
std::string_view InicioDoNumero(int32_t nItem, char aspas, std::array<char, 32>& sala) {
    constexpr std::string_view kPrefixo = kInicioItem.substr(1);
    char* fim = std::copy(kPrefixo.begin(), kPrefixo.end(), sala.begin());
    *fim++ = aspas;
    fim = std::to_chars(fim, sala.end(), nItem).ptr;
    *fim++ = aspas;
    return {sala.data(), static_cast<size_t>(fim - sala.data())};
}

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

bool TNFeR::CortarDoItem(int nivel, GrupoDoItem grupo) {
    if (!FGruposDoItem.PodeTer(grupo.numero)) return false;
    return CortarGrupo(Leitor, nivel, MarcasDoGrupo{FGruposDoItem, grupo.numero, grupo.tag});
}

// LerLista over a list of the item: its entries cut from the item's marks,
// and not looked for when the item holds none.
template <typename Lista, typename Preencher>
void TNFeR::LerListaDoItem(int nivel, GrupoDoItem grupo, Lista& lista, Preencher preencher) {
    if (!FGruposDoItem.PodeTer(grupo.numero)) {
        Esvaziar(lista);
        return;
    }
    const MarcasDoGrupo marcas{FGruposDoItem, grupo.numero, grupo.tag};
    LerLista(Leitor, nivel, grupo.tag, ListaDoItem(lista), preencher, &marcas);
}

void TNFeR::LerItens() {
    // The document comes back as it was, with the tag index already listed.
    const common::TTextoLeitor textoSalvo = Leitor.Arquivo();
    const common::TTextoLeitor regiao = RegiaoDosItens(textoSalvo);
    NFe.Det.Clear();
    size_t inicio = 0;
    size_t fim = 0;
    for (size_t resto = 0; ProximoItem(regiao, resto, inicio, fim);) {
        // The item is read as its stretch of the region, neither copied nor
        // listed again; the "Item " the layout puts before it holds no tag
        // and changes no search, so it is left out.
        const std::string_view item = regiao.Texto().substr(inicio, fim - inicio);
        Leitor.SetArquivo(regiao.Trecho(inicio, item.size()));
        FGruposDoItem.Marcar(Leitor.Arquivo());
        char aspas = '"';
        const int32_t nItem = platform::StrToInt(NumeroDoItem(item, aspas));

        auto& det = NFe.Det.New();
        det.Prod.nItem = nItem;
        // An item whose start tag is written otherwise (a number with leading
        // zeros) is not found by its number; it keeps a new entry's values
        // rather than reading another item's groups.
        std::array<char, 32> sala;
        const std::string_view inicio = InicioDoNumero(nItem, aspas, sala);
        // An item opened by that very tag, closed by ">", is the group the cut
        // finds: from its start through its first closing tag, the item's end.
        const bool abertoPeloNumero = item.substr(1, inicio.size()) == inicio && item.size() > inicio.size() + 1 &&
                                      item[inicio.size() + 1] == '>';
        if (abertoPeloNumero ? !Leitor.Cortar(1, 0, item.size()).empty() : CortarGrupo(Leitor, 1, "det", inicio))
            LerItem(det);
    }
    Leitor.SetArquivo(textoSalvo);
}

void TNFeR::LerItem(TDetCollectionItem& item) {
    LerCampoMarcado(Leitor, item, campos::kDet, FVersao, FGruposDoItem, GrupoDoItem("infAdProd").numero);
    LerProduto(item.Prod);
    LerImpostos(item);
    LerObservacoesDoItem(item);
}

void TNFeR::LerProduto(TProd& prod) {
    // A missing prod reads as empty values; its sub-groups are then absent
    // rather than looked for in whatever level-2 group was cut before.
    const bool temProduto = CortarDoItem(2, "prod");
    if (!temProduto) Leitor.Grupo = common::TTextoLeitor();
    LerCampos(Leitor, prod, campos::kProd, FVersao, FGruposDoItem);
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
    if (CortarDoItem(3, "comb")) LerCombustivel(prod.comb);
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
    if (!CortarDoItem(2, "obsItem")) return;
    for (auto [grupo, observacao, linhas] :
         {std::tuple{GrupoDoItem("obsCont"), &item.obsCont, std::span<const Campo<TobsItem>>(campos::kObsContItem)},
          std::tuple{GrupoDoItem("obsFisco"), &item.obsFisco,
                     std::span<const Campo<TobsItem>>(campos::kObsFiscoItem)}}) {
        if (!CortarDoItem(3, grupo)) continue;
        LerCampos(Leitor, *observacao, linhas, FVersao);
    }
}

}  // namespace quorlen::nfe
