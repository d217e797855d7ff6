#pragma once
// The sections of the CF-e's INI form, described on the coupon's field tables
// (cfe/campos/) and walked by the INI forms' engine (fiscal/common/tabelas/). The
// form's context is the coupon; a key the text leaves out keeps what the
// member holds, unless the row has a default of its own.
#include <span>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/common/tabelas/IniSecoes.h"

namespace quorlen::sat::cfeini {

class ContextoCFe {
public:
    static constexpr bool kAusenteMantem = true;

    explicit ContextoCFe(const TCFe& cfe) : CFe(cfe) {}

    const TCFe& CFe;
};

using LeituraCFe = common::tabelas::ini::LeituraCom<ContextoCFe>;
using EscritaCFe = common::tabelas::ini::EscritaCom<ContextoCFe>;
using SecaoCFe = common::tabelas::ini::Secao<TCFe, ContextoCFe>;

// infCFe, Identificacao, Emitente, Destinatario and Entrega.
std::span<const SecaoCFe> SecoesDoCabecalho();
// The items (Produto), each with its observations and its six taxes.
std::span<const SecaoCFe> SecoesDosItens();
// Total with DescAcrEntr and ISSQNtot, the payments with the change,
// DadosAdicionais and the tax authority's observations.
std::span<const SecaoCFe> SecoesDoFechamento();

}  // namespace quorlen::sat::cfeini
