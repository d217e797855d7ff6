// The engine of the business rules: one walk over the rule table. Rows whose
// scope is a list (installments, downloaders, items and their traceability and
// medicine entries, payments) run as a block once per entry of that list, so a
// table written in the authority's order reads out in that order.
#include "fiscal/nfe_component/regras/RegrasNegocio.h"

#include <array>
#include <string>
#include <vector>

#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"

namespace quorlen::nfecomp {

namespace regras {

namespace {

// A scope's entradas counts its list through the target of the enclosing scope. The Rastro and Med
// rows read Prod(), which dereferences Item, so they may be called only once an item has been
// selected.
struct TEscopoInfo {
    TEscopoRegra pai;
    int (*entradas)(const TAlvoRegra&);
    bool item;  // entering the scope selects an item
};

// Indexed by TEscopoRegra.
constexpr std::array<TEscopoInfo, 7> kEscopos = {{
    {TEscopoRegra::Nota, [](const TAlvoRegra&) { return 1; }, false},
    {TEscopoRegra::Nota, [](const TAlvoRegra& a) { return a.NFe.Cobr.Dup.Count(); }, false},
    {TEscopoRegra::Nota, [](const TAlvoRegra& a) { return a.NFe.autXML->Count(); }, false},
    {TEscopoRegra::Nota, [](const TAlvoRegra& a) { return a.NFe.Det.Count(); }, true},
    {TEscopoRegra::Item, [](const TAlvoRegra& a) { return a.Prod().rastro.Count(); }, false},
    {TEscopoRegra::Item, [](const TAlvoRegra& a) { return a.Prod().med.Count(); }, false},
    {TEscopoRegra::Nota, [](const TAlvoRegra& a) { return a.NFe.pag.Count(); }, false},
}};
// Info() uses the enumerator as an unchecked index. This catches a missing row only while
// Pagamento stays the last enumerator; swapped rows or enumerators go unnoticed.
static_assert(kEscopos.size() == static_cast<size_t>(TEscopoRegra::Pagamento) + 1);

const TEscopoInfo& Info(TEscopoRegra escopo) { return kEscopos[static_cast<size_t>(escopo)]; }

// The list directly under `escopo` that holds `interno`.
TEscopoRegra FilhoDe(TEscopoRegra escopo, TEscopoRegra interno) {
    while (Info(interno).pai != escopo) interno = Info(interno).pai;
    return interno;
}

// Climbs the parents of `interno`. A scope lies inside itself and inside each of its ancestors:
// Rastro is inside Item, Item is not inside Rastro.
bool DentroDe(TEscopoRegra interno, TEscopoRegra escopo) {
    for (;; interno = Info(interno).pai) {
        if (interno == escopo) return true;
        // Nota is its own parent, so the climb has to end here or it would never end.
        if (interno == TEscopoRegra::Nota) return false;
    }
}

bool AplicaAoModelo(TModeloRegra modelo, int modeloNota) {
    switch (modelo) {
        case TModeloRegra::NFCe: return modeloNota == 65;
        case TModeloRegra::NFe: return modeloNota == 55;
        case TModeloRegra::Todos: break;
    }
    return true;
}

// The model is tested first, so a row's condition never runs on a note of another model.
void Conferir(const TRegraNegocio& regra, const TAlvoRegra& alvo, std::string& erros) {
    if (!AplicaAoModelo(regra.Modelo, alvo.NFe.Ide.modelo) || !regra.Falha(alvo)) return;
    erros += regra.Mensagem;
    if (alvo.Item) erros += " [nItem: " + std::to_string(alvo.Item->Prod.nItem) + "]";
    erros += "\r\n";
}

// Rows of `escopo` are checked at once; a run of deeper rows becomes a block, repeated per entry
// by recursion. For rows Item, Rastro, Item and two items, all three run for item 0, then all
// three for item 1, with the Rastro row repeated per entry inside each. Each row must lie within
// `escopo`, otherwise FilhoDe would circle at Nota forever.
void Avaliar(std::span<const TRegraNegocio> regras, TEscopoRegra escopo, const TAlvoRegra& alvo,
             std::string& erros) {
    size_t i = 0;
    while (i < regras.size()) {
        if (regras[i].Escopo == escopo) {
            Conferir(regras[i], alvo, erros);
            ++i;
            continue;
        }
        const TEscopoRegra lista = FilhoDe(escopo, regras[i].Escopo);
        // Row i is itself inside `lista`, so the block holds at least one row and the outer loop
        // always advances.
        size_t fim = i;
        while (fim < regras.size() && DentroDe(regras[fim].Escopo, lista)) ++fim;
        const int entradas = Info(lista).entradas(alvo);
        for (int e = 0; e < entradas; ++e) {
            // The copy keeps the item chosen further out, so a Rastro or Med entry still reaches
            // its item while Entrada changes meaning.
            TAlvoRegra entrada = alvo;
            entrada.Entrada = e;
            if (Info(lista).item) entrada.Item = &alvo.NFe.Det.Items(e);
            Avaliar(regras.subspan(i, fim - i), lista, entrada, erros);
        }
        i = fim;
    }
}

}  // namespace

std::span<const TRegraNegocio> TabelaRegrasNegocio() {
    // Built on the first call and kept for the whole program, which keeps the returned span valid.
    static const std::vector<TRegraNegocio> tabela = [] {
        std::vector<TRegraNegocio> linhas;
        for (auto parte : {RegrasNota(), RegrasNFCe(), RegrasNFe(), RegrasAutorizados(), RegrasItens(),
                           RegrasTotais(), RegrasPagamentos()})
            linhas.insert(linhas.end(), parte.begin(), parte.end());
        return linhas;
    }();
    return tabela;
}

}  // namespace regras

TResultadoRegras ValidarRegrasdeNegocios(const nfe::TNFe& nfe, const TContextoRegras& contexto) {
    const regras::TValoresRegras valores = regras::CalcularValores(nfe, contexto);
    std::string erros;
    regras::Avaliar(regras::TabelaRegrasNegocio(), regras::TEscopoRegra::Nota, {nfe, contexto, valores}, erros);
    // A failing row appends at least a line end, so empty text means that no rule failed.
    if (erros.empty()) return {};
    return {false, "Erro(s) nas Regras de negócios da nota: " + std::to_string(nfe.Ide.nNF) + "\r\n" + erros};
}

}  // namespace quorlen::nfecomp
