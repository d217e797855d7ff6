#pragma once
// Where TNFeR takes each field of the signed element (infNFe) from and what
// member it fills: the note's groups as the reader reads them, each the
// element it cuts, the rows of the field table it reads there (the tables of
// fiscal/nfe/campos, seen without their types) and the object the rows fill.
// A group a table reaches by itself (a Subgrupo row) is found in the table;
// the groups the reader cuts in code of its own are listed here, with what
// that code does otherwise than a table would.
#include <libxml/tree.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/Subgrupo.h"
#include "fiscal/nfe/campos/CamposAdicionais.h"
#include "fiscal/nfe/campos/CamposCobranca.h"
#include "fiscal/nfe/campos/CamposFechamento.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposIdentificacao.h"
#include "fiscal/nfe/campos/CamposInfNFe.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/campos/CamposParticipantes.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fuzz/ArvoreXml.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::fuzz {

using common::tabelas::EntradasDaLista;
using common::tabelas::LinhaDeSubgrupo;

// A row the reader reads its own way: compared only where the rule holds of
// the group's element and the object the reader filled.
struct LinhaPropria {
    std::string_view tag;
    bool (*comparada)(const xmlNode* grupo, const void* objeto);
};

// An attribute of the group's element the reader takes outside the tables:
// what it took, and what the tree's value (trimmed) gives, as texts.
struct AtributoDaNota {
    std::string_view nome;
    std::string (*lido)(const void* objeto);
    std::string (*esperado)(std::string_view valor);
};

struct GrupoDaNota;

// The child groups of a group.
struct GruposDaNota {
    const GrupoDaNota* grupos = nullptr;
    std::size_t quantos = 0;
};

struct GrupoDaNota {
    // The element below the parent group's: names of children, each the first
    // child of its name; empty for the parent's element itself (another
    // table read from the same group). The last names every entry of a list.
    std::string_view caminho;
    // The group's object in the parent's; for a list, the list.
    void* (*objeto)(void* pai);
    std::span<const LinhaDeSubgrupo> linhas = {};
    GruposDaNota filhos = {};
    // A list's entries, one per element of the path's last name.
    const EntradasDaLista* entradas = nullptr;
    // Whether the reader reads the element the path gives (each entry of a
    // list); null when it always does.
    bool (*lido)(const xmlNode* elemento) = nullptr;
    // The layouts the reader reads the group in.
    common::tabelas::Versoes versoes = {};
    // What the reader does to the group's object once its rows are read.
    void (*ajuste)(void* objeto) = nullptr;
    std::span<const LinhaPropria> proprias = {};
    std::span<const AtributoDaNota> atributos = {};
    // The items' texts, which the layout reads without their CR LF pairs.
    bool itens = false;
};

template <std::size_t N>
constexpr GruposDaNota Grupos(const GrupoDaNota (&grupos)[N]) {
    return {grupos, N};
}

namespace mapa {

using namespace nfe;
using namespace nfe::campos;
using common::tabelas::kLinhasDeSubgrupo;

// The object of the member M of the parent, a list's entries for a list.
template <auto M>
void* Membro(void* pai) {
    using Classe = typename common::tabelas::ClasseDoMembro<decltype(M)>::Tipo;
    return &common::tabelas::EntradasDe(static_cast<Classe*>(pai)->*M);
}
inline void* OProprio(void* pai) { return pai; }

template <auto M>
inline constexpr const EntradasDaLista* kEntradas =
    &common::tabelas::kEntradasDaLista<common::tabelas::ListaDoMembro<M>>;

// An address reads as in Brazil unless it says otherwise.
inline void NoBrasil(void* objeto) {
    TEndereco& endereco = *static_cast<TEndereco*>(objeto);
    if (endereco.cPais == 0) endereco.cPais = kCodigoBrasil;
    if (endereco.xPais.empty()) endereco.xPais = "BRASIL";
}

// A numeric code of 0 is kept apart from a drawn one.
inline void CodigoNumerico(void* objeto) {
    TIde& ide = *static_cast<TIde*>(objeto);
    if (ide.cNF == 0) ide.cNF = -2;
}

// A reference's group is read when its element's text is not blank.
template <const char* Nome>
bool ComConteudo(const xmlNode* referencia) {
    const xmlNode* grupo = CampoNomeado(referencia, Nome);
    return grupo != nullptr && !platform::Trim(TextoDoNo(grupo)).empty();
}
inline constexpr char kRefNFTag[] = "refNF";
inline constexpr char kRefNFPTag[] = "refNFP";

// The items are the det children of infNFe before its first total.
inline bool AntesDoTotal(const xmlNode* det) {
    for (const xmlNode* antes = det->prev; antes != nullptr; antes = antes->prev)
        if (antes->type == XML_ELEMENT_NODE && NomeQualificado(antes) == "total") return false;
    return IrmaoNomeado(det->next, "total") != nullptr;
}

// The shared and the substitution forms are told by their element, and take
// another situation code than the one written.
inline bool SemFormaPropria(const xmlNode* icms, const void*) {
    return FilhoNomeado(icms, "ICMSPart") == nullptr && FilhoNomeado(icms, "ICMSST") == nullptr;
}
// The reason of the ad rem reduction is read only beside a reduction.
inline bool ComReducaoAdRem(const xmlNode*, const void* objeto) {
    return static_cast<const TICMS*>(objeto)->pRedAdRem != Currency();
}
inline constexpr LinhaPropria kICMSProprias[] = {{"CST", &SemFormaPropria}, {"motRedAdRem", &ComReducaoAdRem}};

// The untaxed form's situation code, read after the taxed one's, replaces it.
inline bool SemIPINT(const xmlNode* tributado, const void*) {
    return FilhoNomeado(tributado->parent, "IPINT") == nullptr;
}
inline constexpr LinhaPropria kIPITribProprias[] = {{"CST", &SemIPINT}};

// The prescription wins over the transit guide.
inline bool SemDefensivo(const xmlNode* guia) { return FilhoNomeado(guia->parent, "defensivo") == nullptr; }

inline constexpr AtributoDaNota kAtributosDaNota[] = {
    {"Id", [](const void* nota) { return static_cast<const TNFe*>(nota)->infNFe.ID; },
     [](std::string_view valor) { return std::string(valor); }},
    {"versao", [](const void* nota) { return std::to_string(static_cast<const TNFe*>(nota)->infNFe.Versao); },
     [](std::string_view valor) { return std::to_string(platform::TextoParaFloatPadrao(valor, -1)); }},
};

inline constexpr GrupoDaNota kDentroDaReferencia[] = {
    {.caminho = "",
     .objeto = &Membro<&TNFref::RefNF>,
     .linhas = kLinhasDeSubgrupo<kRefNF>,
     .lido = &ComConteudo<kRefNFTag>},
    {.caminho = "",
     .objeto = &Membro<&TNFref::RefNFP>,
     .linhas = kLinhasDeSubgrupo<kRefNFP>,
     .lido = &ComConteudo<kRefNFPTag>},
    {.caminho = "", .objeto = &Membro<&TNFref::RefECF>, .linhas = kLinhasDeSubgrupo<kRefECF>},
};
inline constexpr GrupoDaNota kDentroDaIdentificacao[] = {
    {.caminho = "NFref",
     .objeto = &Membro<&TIde::NFref>,
     .linhas = kLinhasDeSubgrupo<kNFref>,
     .filhos = Grupos(kDentroDaReferencia),
     .entradas = kEntradas<&TIde::NFref>},
};
inline constexpr GrupoDaNota kDentroDoEmitente[] = {
    {.caminho = "enderEmit",
     .objeto = &Membro<&TEmit::EnderEmit>,
     .linhas = kLinhasDeSubgrupo<kEnderEmit>,
     .ajuste = &NoBrasil},
};
inline constexpr GrupoDaNota kDentroDoDestinatario[] = {
    {.caminho = "enderDest",
     .objeto = &Membro<&TDest::EnderDest>,
     .linhas = kLinhasDeSubgrupo<kEnderDest>,
     .ajuste = &NoBrasil},
};

inline constexpr GrupoDaNota kDentroDoProduto[] = {
    {.caminho = "NVE",
     .objeto = &Membro<&TProd::NVE>,
     .linhas = kLinhasDeSubgrupo<kNVE>,
     .entradas = kEntradas<&TProd::NVE>},
    {.caminho = "med",
     .objeto = &Membro<&TProd::med>,
     .linhas = kLinhasDeSubgrupo<kMed>,
     .entradas = kEntradas<&TProd::med>},
    {.caminho = "comb", .objeto = &Membro<&TProd::comb>, .linhas = kLinhasDeSubgrupo<kComb>},
};
inline constexpr GrupoDaNota kDentroDoIPI[] = {
    {.caminho = "IPITrib", .objeto = &OProprio, .linhas = kLinhasDeSubgrupo<kIPITrib>, .proprias = kIPITribProprias},
    {.caminho = "IPINT", .objeto = &OProprio, .linhas = kLinhasDeSubgrupo<kIPINT>},
};
inline constexpr GrupoDaNota kDentroDoImposto[] = {
    {.caminho = "ICMS",
     .objeto = &Membro<&TImposto::ICMS>,
     .linhas = kLinhasDeSubgrupo<kICMS>,
     .proprias = kICMSProprias},
    {.caminho = "IPI",
     .objeto = &Membro<&TImposto::IPI>,
     .linhas = kLinhasDeSubgrupo<kIPI>,
     .filhos = Grupos(kDentroDoIPI)},
    {.caminho = "PIS", .objeto = &Membro<&TImposto::PIS>, .linhas = kLinhasDeSubgrupo<kPISOutr>},
    {.caminho = "COFINS", .objeto = &Membro<&TImposto::COFINS>, .linhas = kLinhasDeSubgrupo<kCOFINSOutr>},
};
inline constexpr GrupoDaNota kDentroDoItem[] = {
    {.caminho = "prod",
     .objeto = &Membro<&TDetCollectionItem::Prod>,
     .linhas = kLinhasDeSubgrupo<kProd>,
     .filhos = Grupos(kDentroDoProduto)},
    {.caminho = "imposto",
     .objeto = &Membro<&TDetCollectionItem::Imposto>,
     .linhas = kLinhasDeSubgrupo<kImposto>,
     .filhos = Grupos(kDentroDoImposto)},
};

inline constexpr GrupoDaNota kDentroDoPag[] = {
    {.caminho = "detPag",
     .objeto = &OProprio,
     .linhas = kLinhasDeSubgrupo<kDetPag>,
     .entradas = &common::tabelas::kEntradasDaLista<TpagCollection>},
};
inline constexpr GrupoDaNota kDentroDoAgropecuario[] = {
    {.caminho = "defensivo", .objeto = &Membro<&Tagropecuario::defensivo>, .linhas = kLinhasDeSubgrupo<kDefensivo>},
    {.caminho = "guiaTransito",
     .objeto = &Membro<&Tagropecuario::guiaTransito>,
     .linhas = kLinhasDeSubgrupo<kGuiaTransito>,
     .lido = &SemDefensivo},
};

inline constexpr GrupoDaNota kDentroDaNota[] = {
    {.caminho = "ide",
     .objeto = &Membro<&TNFe::Ide>,
     .linhas = kLinhasDeSubgrupo<kIde>,
     .filhos = Grupos(kDentroDaIdentificacao),
     .ajuste = &CodigoNumerico},
    {.caminho = "emit",
     .objeto = &Membro<&TNFe::Emit>,
     .linhas = kLinhasDeSubgrupo<kEmit>,
     .filhos = Grupos(kDentroDoEmitente)},
    {.caminho = "avulsa", .objeto = &Membro<&TNFe::Avulsa>, .linhas = kLinhasDeSubgrupo<kAvulsa>},
    {.caminho = "dest",
     .objeto = &Membro<&TNFe::Dest>,
     .linhas = kLinhasDeSubgrupo<kDest>,
     .filhos = Grupos(kDentroDoDestinatario)},
    {.caminho = "retirada", .objeto = &Membro<&TNFe::Retirada>, .linhas = kLinhasDeSubgrupo<kRetirada>},
    {.caminho = "entrega", .objeto = &Membro<&TNFe::Entrega>, .linhas = kLinhasDeSubgrupo<kEntrega>},
    {.caminho = "det",
     .objeto = &Membro<&TNFe::Det>,
     .linhas = kLinhasDeSubgrupo<kDet>,
     .filhos = Grupos(kDentroDoItem),
     .entradas = kEntradas<&TNFe::Det>,
     .lido = &AntesDoTotal,
     .itens = true},
    // Before 4.00 each payment is a pag group of its own; none before 3.00.
    {.caminho = "pag",
     .objeto = &Membro<&TNFe::pag>,
     .linhas = kLinhasDeSubgrupo<kDetPag>,
     .entradas = kEntradas<&TNFe::pag>,
     .versoes = {3, 4}},
    {.caminho = "pag",
     .objeto = &Membro<&TNFe::pag>,
     .linhas = kLinhasDeSubgrupo<kPag>,
     .filhos = Grupos(kDentroDoPag),
     .versoes = {4, 99}},
    {.caminho = "agropecuario", .objeto = &Membro<&TNFe::agropecuario>, .filhos = Grupos(kDentroDoAgropecuario)},
};

}  // namespace mapa

// The signed element: infNFe's own attributes, the groups its table reaches
// and the reader's own.
inline constexpr GrupoDaNota kNota{.caminho = "",
                                   .objeto = &mapa::OProprio,
                                   .linhas = common::tabelas::kLinhasDeSubgrupo<nfe::campos::kInfNFe>,
                                   .filhos = Grupos(mapa::kDentroDaNota),
                                   .atributos = mapa::kAtributosDaNota};

}  // namespace quorlen::fuzz
