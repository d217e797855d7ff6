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

// infCFe, Identificacao, Emitente, Destinatario and Entrega.
std::span<const SecaoCFe> SecoesDoCabecalho();
// What the form gives the tables of Subgrupo rows (ContextoCFe::SecaoDaTabela):
// the issuer's address, kept in the issuer's section; the tax totals, kept in
// Total.
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoCabecalho();
std::span<const common::tabelas::ini::SecaoDeSubgrupo<ContextoCFe>> SubgruposDoFechamento();
// The items (Produto), each with its observations and its six taxes.
std::span<const SecaoCFe> SecoesDosItens();
// Total with DescAcrEntr and ISSQNtot, the payments with the change,
// DadosAdicionais and the tax authority's observations.
std::span<const SecaoCFe> SecoesDoFechamento();

}  // namespace quorlen::sat::cfeini
