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
    static constexpr Especial<TNFeWItens, TComb> kEspeciais[] = {
        {"pGLP", &TNFeWItens::EscreveParcelaGLP},     {"pGNn", &TNFeWItens::EscreveParcelaGLP},
        {"pGNi", &TNFeWItens::EscreveParcelaGLP},     {"UFCons", &TNFeWItens::EscreveUFConsumo<TComb>},
        {"CIDE", &TNFeWItens::EscreveCIDE},           {"encerrante", &TNFeWItens::EscreveEncerrante},
        {"origComb", &TNFeWItens::EscreveOrigComb},   {"ICMSComb", &TNFeWItens::EscreveICMSComb},
        {"ICMSInter", &TNFeWItens::EscreveICMSInter}, {"ICMSCons", &TNFeWItens::EscreveICMSCons},
    };
    static constexpr auto kProduto = Trecho(campos::kComb, "cProdANP", "qTemp");
    static constexpr auto kDesde2 = Trecho(campos::kComb, "UFCons", "origComb");
    static constexpr auto kCIDE = Trecho(campos::kComb, "CIDE", "CIDE");
    static constexpr auto kICMSAntigo = Trecho(campos::kComb, "ICMSComb", "ICMSCons");
    const TComb& comb = prod.comb;
    if (comb.cProdANP <= 0) return;
    Gerador.wGrupo(grupo.tag, grupo.ID);
    Tabelas().Campos(comb, kTabela<kProduto, kEspeciais>);
    // The consumer state alone does not call for the older groups.
    const bool semICMSAntigo = !GrupoPresente(comb.ICMS, campos::kICMSComb) &&
                               !GrupoPresente(comb.ICMSInter, campos::kICMSInter) &&
                               !GrupoPresente(comb.ICMSCons, Trecho(campos::kICMSCons, "vBCICMSSTCons", "vICMSSTCons"));
    if (FVersao >= 2.00 || semICMSAntigo) {
        Tabelas().Campos(comb, kTabela<kDesde2, kEspeciais>);
    } else {
        Tabelas().Campos(comb, kTabela<kCIDE, kEspeciais>);
        Tabelas().Campos(comb, kTabela<kICMSAntigo, kEspeciais>);
    }
    std::string fecho = "/";
    fecho += grupo.tag;
    Gerador.wGrupo(fecho);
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

void TNFeWItens::EscreveCIDE(const Campo<TComb>& grupo, const TComb& comb) {
    if (!GrupoPresente(comb.CIDE, campos::kCIDE)) return;
    Tabelas().Grupo(grupo, comb.CIDE, kTabela<campos::kCIDE>);
}

void TNFeWItens::EscreveEncerrante(const Campo<TComb>& grupo, const TComb& comb) {
    if (comb.encerrante.nBico <= 0) return;
    Tabelas().Grupo(grupo, comb.encerrante, kTabela<campos::kEncerrante>);
}

void TNFeWItens::EscreveOrigComb(const Campo<TComb>& lista, const TComb& comb) {
    const TorigCombCollection& origens = *comb.origComb;
    for (int i = 0; i < origens.Count(); ++i) Tabelas().Grupo(lista, origens.Items(i), kTabela<campos::kOrigComb>);
    W.AlertaOcorrencias(origens.Count(), lista);
}

void TNFeWItens::EscreveICMSComb(const Campo<TComb>& grupo, const TComb& comb) {
    Tabelas().Grupo(grupo, comb.ICMS, kTabela<campos::kICMSComb>);
}

void TNFeWItens::EscreveICMSInter(const Campo<TComb>& grupo, const TComb& comb) {
    if (!GrupoPresente(comb.ICMSInter, campos::kICMSInter)) return;
    Tabelas().Grupo(grupo, comb.ICMSInter, kTabela<campos::kICMSInter>);
}

void TNFeWItens::EscreveICMSCons(const Campo<TComb>& grupo, const TComb& comb) {
    static constexpr Especial<TNFeWItens, TICMSCons> kEspeciais[] = {
        {"UFCons", &TNFeWItens::EscreveUFConsumo<TICMSCons>},
    };
    if (!GrupoPresente(comb.ICMSCons, campos::kICMSCons)) return;
    Tabelas().Grupo(grupo, comb.ICMSCons, kTabela<campos::kICMSCons, kEspeciais>);
}

}  // namespace quorlen::nfe
