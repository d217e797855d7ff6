#pragma once
// The sections of the CF-e's INI form, described on the coupon's field tables
// (cfe/campos/) and walked by the INI forms' engine (fiscal/common/tabelas/). The
// form's context is the coupon; a key the text leaves out keeps what the
// member holds, unless the row has a default of its own.
#include <span>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/common/tabelas/Campo.h"
#include "fiscal/common/tabelas/IniSecoes.h"
#include "fiscal/common/tabelas/IniTabelas.h"

namespace quorlen::sat::cfeini {

class ContextoCFe {
public:
    static constexpr bool kAusenteMantem = true;

    // What the form gives the table of a Subgrupo row its walk reaches; null
    // for a table the form says nothing of.
    static const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>* SecaoDaTabela(
        const common::tabelas::Colunas* tabela);

    explicit ContextoCFe(const TCFe& cfe) : CFe(cfe) {}

    const TCFe& CFe;
};

using LeituraCFe = common::tabelas::ini::LeituraCom<ContextoCFe>;
using EscritaCFe = common::tabelas::ini::EscritaCom<ContextoCFe>;
using SecaoCFe = common::tabelas::ini::Secao<TCFe, ContextoCFe>;

// infCFe's own section.
std::span<const SecaoCFe> SecoesDoCabecalho();
// What the form gives the tables of Subgrupo rows (ContextoCFe::SecaoDaTabela):
// Identificacao, Emitente (with the issuer's address), Destinatario and
// Entrega; Total (with the tax totals, DescAcrEntr and ISSQNtot) and
// DadosAdicionais, with the tax authority's observations of either layout.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoCabecalho();
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoFechamento();
// The product's observations (OBSFISCODET), numbered after the item;
// imposto, in the item's section; ISSQN and the substitution twins, whose
// sections the items' own list of sections places.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDosItens();
// The sections of infCFe's children with code of their own: the items
// (Produto), each with its six taxes; the payments with the change.
std::span<const SecaoCFe> SecoesDosItens();
std::span<const SecaoCFe> SecoesDosPagamentos();

}  // namespace quorlen::sat::cfeini
