// The fuel group of prod: the product's ANP data, then either the current form
// (consumer state, CIDE, pump readings, biodiesel share, origins) or, for a
// layout below 2.00 that carries fuel ICMS values, the older ICMS groups. The
// fields are the rows of the fuel tables (campos/CamposItens.h); what the
// writer alone does with them is below, by tag.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

// The consumer state's alert has always named the field as the model does.
constexpr std::string_view kTagUFConsumoNoAlerta = "UFcons";

}  // namespace

void TNFeWItens::EscreveComb(const Campo<TProd>& grupo, const TProd& prod) {
    static constexpr Especial<TNFeWItens, TComb> kParcelasGLP[] = {
        {"pGLP", &TNFeWItens::EscreveParcelaGLP},
        {"pGNn", &TNFeWItens::EscreveParcelaGLP},
        {"pGNi", &TNFeWItens::EscreveParcelaGLP},
    };
    static constexpr Especial<TNFeWItens, TComb> kUFConsumo[] = {
        {"UFCons", &TNFeWItens::EscreveUFConsumo<TComb>},
    };
    static constexpr Especial<TNFeWItens, TICMSCons> kConsumo[] = {
        {"UFCons", &TNFeWItens::EscreveUFConsumo<TICMSCons>},
    };
    static constexpr FilhoDaEscrita<TNFeWItens> kGrupos[] = {
        kFilho<campos::kICMSCons, kConsumo>,
    };
    static constexpr auto kProduto = Trecho(campos::kComb, "cProdANP", "qTemp");
    static constexpr auto kDesde2 = Trecho(campos::kComb, "UFCons", "origComb");
    static constexpr auto kCIDE = Trecho(campos::kComb, "CIDE", "CIDE");
    static constexpr auto kICMSAntigo = Trecho(campos::kComb, "ICMSComb", "ICMSCons");
    const TComb& comb = prod.comb;
    if (!campos::ComCombustivel(comb)) return;
    EscreverGrupo(Gerador, grupo.tag, grupo.ID, [&] {
        Tabelas().Campos(comb, kTabela<kProduto, kParcelasGLP>);
        // The consumer state alone does not call for the older groups.
        const bool semICMSAntigo =
            !GrupoPresente(comb.ICMS, campos::kICMSComb) && !GrupoPresente(comb.ICMSInter, campos::kICMSInter) &&
            !GrupoPresente(comb.ICMSCons, Trecho(campos::kICMSCons, "vBCICMSSTCons", "vICMSSTCons"));
        if (FVersao >= 2.00 || semICMSAntigo) {
            Tabelas().Campos(comb, kTabela<kDesde2, kUFConsumo>);
        } else {
            Tabelas().Campos(comb, kTabela<kCIDE>);
            Tabelas().Campos(comb, kTabela<kICMSAntigo, kNenhumEspecial, kGrupos>);
        }
    });
}

// A share of exactly 100% is written with two decimals and may be left out.
void TNFeWItens::EscreveParcelaGLP(const Campo<TComb>& linha, const TComb& comb) {
    const Currency valor = comb.*std::get<Currency TComb::*>(linha.membro);
    Campo<TComb> parcela = linha;
    if (valor == Currency(100)) {
        parcela.tipo = tcDe2;
        parcela.ocorrencias = 0;
    }
    EscreverCampo(Gerador, parcela, comb);
}

// A consumer state is checked even when it is not given.
template <typename T>
void TNFeWItens::EscreveUFConsumo(const Campo<T>& linha, const T& objeto) {
    EscreverCampo(Gerador, linha, objeto);
    AlertaInvalido(common::SiglaUFValida(objeto.UFcons), linha.ID, kTagUFConsumoNoAlerta, linha.descricao);
}

}  // namespace quorlen::nfe
