// PIS and COFINS, with their substitution forms. The twins differ only in
// their tables (campos/CamposTributos.h), so each pair is one routine over the
// tax's tables.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

using common::TpcnCstPis;

namespace {

enum class TGrupoInterno { Aliq, Qtde, NT, Outr };

// The CST as its PIS member: the 33 COFINS codes are the same codes in the same order.
TGrupoInterno GrupoInterno(TpcnCstPis cst) {
    if (cst <= TpcnCstPis::pis02) return TGrupoInterno::Aliq;
    if (cst == TpcnCstPis::pis03) return TGrupoInterno::Qtde;
    if (cst <= TpcnCstPis::pis09) return TGrupoInterno::NT;
    return TGrupoInterno::Outr;
}

// The situations that an NFC-e writes even without any value.
bool CSTSemValorNaNFCe(TpcnCstPis cst) {
    return GrupoInterno(cst) == TGrupoInterno::NT || cst == TpcnCstPis::pis49 || cst == TpcnCstPis::pis99;
}

// True when every amount of the rows is zero (a negative one counts as given).
template <typename T>
bool TodosZero(const T& objeto, std::span<const Campo<T>> linhas) {
    for (const Campo<T>& linha : linhas)
        if (const auto* membro = std::get_if<Currency T::*>(&linha.membro); membro && objeto.**membro != Currency())
            return false;
    return true;
}

}  // namespace

// An NFC-e leaves out the group of an item without values unless its CST is
// one that needs none. The form's group is the one of the situation code;
// the other operations given both bases are reported and written by
// quantity.
template <typename T>
void TNFeWItens::EscreveContribuicao(const T& objeto, TpcnCstPis cst, const Campo<TImposto>& grupo,
                                     std::span<const Campo<T>> formas, std::span<const TabelaSemEspeciais<T>> tabelas) {
    const std::span<const Campo<T>> outras = tabelas[static_cast<std::size_t>(TGrupoInterno::Outr)].linhas;
    if (NFe.Ide.modelo != 55 && TodosZero(objeto, outras) && !CSTSemValorNaNFCe(cst)) return;
    const TGrupoInterno interno = GrupoInterno(cst);
    const Campo<T>& forma = formas[static_cast<std::size_t>(interno)];
    const std::span<const Campo<T>> bases = outras.subspan(1, 4);
    EscreverGrupo(Gerador, grupo.tag, grupo.ID, [&] {
        if (interno == TGrupoInterno::Outr && AmbasAsBases(objeto, bases))
            Gerador.wAlerta(forma.ID, forma.tag, forma.descricao, AlertaDasBases(bases));
        Tabelas().Grupo(forma, objeto, tabelas[static_cast<std::size_t>(interno)]);
    });
}

void TNFeWItens::EscrevePIS(const Campo<TImposto>& grupo, const TImposto& imposto) {
    const TPIS& pis = imposto.PIS;
    EscreveContribuicao<TPIS>(pis, pis.CST, grupo, campos::kPIS,
                              kTabelas<campos::kPISAliq, campos::kPISQtde, campos::kPISNT, campos::kPISOutr>);
}

// The 33 COFINS codes are the PIS codes in the same order.
void TNFeWItens::EscreveCOFINS(const Campo<TImposto>& grupo, const TImposto& imposto) {
    const TCOFINS& cofins = imposto.COFINS;
    EscreveContribuicao<TCOFINS>(
        cofins, static_cast<TpcnCstPis>(cofins.CST), grupo, campos::kCOFINS,
        kTabelas<campos::kCOFINSAliq, campos::kCOFINSQtde, campos::kCOFINSNT, campos::kCOFINSOutr>);
}

// Written when one of its amounts is given (not zero): one group per base given,
// after an alert when both are.
template <typename T, const auto& Linhas>
void TNFeWItens::EscreveSubstituicao(const T& objeto, const Campo<TImposto>& grupo) {
    static constexpr std::span<const Campo<T>> kLinhas = Linhas;
    static constexpr auto kBases = kLinhas.first(4);
    static constexpr auto kBaseAliquota = kBases.first(2);
    static constexpr auto kBaseQuantidade = kBases.last(2);
    static constexpr auto kValor = kLinhas.subspan(4);
    if (!GrupoPresente(objeto, kLinhas.first(5))) return;
    if (AmbasAsBases(objeto, kBases)) Gerador.wAlerta(grupo.ID, grupo.tag, grupo.descricao, AlertaDasBases(kBases));
    for (const auto& base : {kTabela<kBaseAliquota>, kTabela<kBaseQuantidade>}) {
        if (!BaseDada(objeto, base.linhas)) continue;
        EscreverGrupo(Gerador, grupo.tag, grupo.ID, [&] {
            Tabelas().Campos(objeto, base);
            Tabelas().Campos(objeto, kTabela<kValor>);
        });
    }
}

void TNFeWItens::EscrevePISST(const Campo<TImposto>& grupo, const TImposto& imposto) {
    EscreveSubstituicao<TPISST, campos::kPISST>(imposto.PISST, grupo);
}

void TNFeWItens::EscreveCOFINSST(const Campo<TImposto>& grupo, const TImposto& imposto) {
    EscreveSubstituicao<TCOFINSST, campos::kCOFINSST>(imposto.COFINSST, grupo);
}

}  // namespace quorlen::nfe
