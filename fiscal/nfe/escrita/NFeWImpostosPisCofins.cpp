// PIS and COFINS, with their substitution forms. The twins differ only in
// names, field IDs and messages, so each pair is one routine over a table of
// those names and the item's values.
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"

namespace quorlen::nfe {

using common::TpcnCstPis;
using common::TpcnTipoCampo;

namespace {

constexpr const char* kDescOutrasOperacoes = "Grupo PIS outras operações";

// The fields that the twins and their substitution forms share, named per tax.
struct TNomesCampos {
    const char* idVBC;
    const char* tagAliquota;
    const char* idAliquota;
    const char* descAliquota;
    const char* idQBCProd;
    const char* idVAliqProd;
    const char* tagValor;
    const char* idValor;
    const char* descValor;
};

struct TNomesST {
    const char* grupo;
    const char* id;
    TNomesCampos campos;
    const char* tagIndSoma;
    const char* idIndSoma;
    const char* descIndSoma;
    const char* alerta;
    const char* descAlerta;
};

constexpr TNomesST kNomesPISST{
    .grupo = "PISST",
    .id = "R01",
    .campos = {.idVBC = "R02",
               .tagAliquota = "pPIS",
               .idAliquota = "R03",
               .descAliquota = "Alíquota do PIS (em percentual)",
               .idQBCProd = "R04",
               .idVAliqProd = "R05",
               .tagValor = "vPIS",
               .idValor = "R06",
               .descValor = "Valor do PIS"},
    .tagIndSoma = "indSomaPISST",
    .idIndSoma = "R07",
    .descIndSoma = "Indica se o valor do PIS ST compõe o valor total da NF-e",
    .alerta = "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    .descAlerta = kDescOutrasOperacoes,
};

constexpr TNomesST kNomesCOFINSST{
    .grupo = "COFINSST",
    .id = "T01",
    .campos = {.idVBC = "T02",
               .tagAliquota = "pCOFINS",
               .idAliquota = "T03",
               .descAliquota = "Alíquota da COFINS (em percentual)",
               .idQBCProd = "T04",
               .idVAliqProd = "T05",
               .tagValor = "vCOFINS",
               .idValor = "T06",
               .descValor = "Valor do COFINS"},
    .tagIndSoma = "indSomaCOFINSST",
    .idIndSoma = "T07",
    .descIndSoma = "Indica se o valor da COFINS ST compõe o valor total da NF-e",
    .alerta = "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    .descAlerta = "Grupo de COFINS Substituição Tributária",
};

// The values of either form: the rate base (vBC and the rate), the quantity
// base (qBCProd and the value per unit) and the tax.
struct TBases {
    Currency vBC;
    Currency aliquota;
    Currency qBCProd;
    Currency vAliqProd;
    Currency valor;

    bool PorAliquota() const { return aliquota + vBC > Currency(); }
    bool PorQuantidade() const { return vAliqProd + qBCProd > Currency(); }
};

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
bool TodosZero(const T& objeto, std::span<const campos::Campo<T>> linhas) {
    for (const campos::Campo<T>& linha : linhas)
        if (const auto* membro = std::get_if<Currency T::*>(&linha.membro); membro && objeto.**membro != Currency())
            return false;
    return true;
}

// The two bases are the rows rate base, rate, quantity base and value per
// unit: a base is given when the sum of its two amounts is above zero.
template <typename T>
bool BaseDada(const T& objeto, std::span<const campos::Campo<T>> base) {
    Currency soma;
    for (const campos::Campo<T>& linha : base) soma = soma + objeto.*std::get<Currency T::*>(linha.membro);
    return soma > Currency();
}
template <typename T>
bool AmbasAsBases(const T& objeto, std::span<const campos::Campo<T>> bases) {
    return BaseDada(objeto, bases.first(2)) && BaseDada(objeto, bases.last(2));
}
template <typename T>
std::string AlertaDasBases(std::span<const campos::Campo<T>> bases) {
    return "As TAG <" + std::string(bases[0].tag) + "> e <" + std::string(bases[1].tag) +
           "> não podem ser informadas em conjunto com as TAG <" + std::string(bases[2].tag) + "> e <" +
           std::string(bases[3].tag) + ">";
}

// Writes the groups of either twin with the percentage kind of the layout.
class TEscritorPisCofins {
public:
    TEscritorPisCofins(common::TGerador& gerador, common::TpcnTipoCampo formatoPercentual, int16_t maximoPercentual,
                       double versao)
        : gerador_(gerador),
          formatoPercentual_(formatoPercentual),
          maximoPercentual_(maximoPercentual),
          versao_(versao) {}

    // Both bases given: the alert, then both forms, one group each. indSoma
    // is the indicator's code, empty when it is not given.
    void EscreveST(const TNomesST& n, const TBases& v, const std::string& indSoma) const {
        if (!TNFeWItens::AlgumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliqProd, v.valor})) return;
        if (v.PorAliquota() && v.PorQuantidade()) gerador_.wAlerta(n.id, n.grupo, n.descAlerta, n.alerta);
        for (const bool porQuantidade : {false, true}) {
            if (porQuantidade ? !v.PorQuantidade() : !v.PorAliquota()) continue;
            gerador_.wGrupo(n.grupo, n.id);
            if (porQuantidade) Quantidade(n.campos, v);
            else Aliquota(n.campos, v);
            Valor(n.campos, v);
            if (versao_ >= 4.00 && !indSoma.empty())
                gerador_.wCampo(TpcnTipoCampo::tcStr, n.idIndSoma, n.tagIndSoma, 1, 1, 1, indSoma, n.descIndSoma);
            gerador_.wGrupo(std::string("/") + n.grupo);
        }
    }

private:
    void Aliquota(const TNomesCampos& n, const TBases& v) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe2, n.idVBC, "vBC", 1, 15, 1, v.vBC, "Valor da BC do ICMS");
        gerador_.wCampo(formatoPercentual_, n.idAliquota, n.tagAliquota, 1, maximoPercentual_, 1, v.aliquota,
                        n.descAliquota);
    }

    void Quantidade(const TNomesCampos& n, const TBases& v) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe4, n.idQBCProd, "qBCProd", 1, 16, 1, v.qBCProd, "BC da CIDE");
        gerador_.wCampo(TpcnTipoCampo::tcDe4, n.idVAliqProd, "vAliqProd", 1, 15, 1, v.vAliqProd,
                        "Valor da alíquota (em reais)");
    }

    void Valor(const TNomesCampos& n, const TBases& v) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe2, n.idValor, n.tagValor, 1, 15, 1, v.valor, n.descValor);
    }

    common::TGerador& gerador_;
    common::TpcnTipoCampo formatoPercentual_;
    int16_t maximoPercentual_;
    double versao_;
};

}  // namespace

// An NFC-e leaves out the group of an item without values unless its CST is
// one that needs none. The form's group is the one of the situation code;
// the other operations given both bases are reported and written by
// quantity.
template <typename T>
void TNFeWItens::EscreveContribuicao(const T& objeto, TpcnCstPis cst, std::string_view grupo, std::string_view id,
                                     std::span<const campos::Campo<T>> formas,
                                     std::span<const std::span<const campos::Campo<T>>> tabelas,
                                     std::span<const escrita::Especial<TNFeWItens, T>> especiais) {
    const std::span<const campos::Campo<T>> outras = tabelas[static_cast<std::size_t>(TGrupoInterno::Outr)];
    if (NFe.Ide.modelo != 55 && TodosZero(objeto, outras) && !CSTSemValorNaNFCe(cst)) return;
    const TGrupoInterno interno = GrupoInterno(cst);
    const campos::Campo<T>& forma = formas[static_cast<std::size_t>(interno)];
    const std::span<const campos::Campo<T>> bases = outras.subspan(1, 4);
    Gerador.wGrupo(grupo, id);
    if (interno == TGrupoInterno::Outr && AmbasAsBases(objeto, bases))
        Gerador.wAlerta(forma.ID, forma.tag, forma.descricao, AlertaDasBases(bases));
    Tabelas().Grupo(forma, objeto, tabelas[static_cast<std::size_t>(interno)], especiais);
    Gerador.wGrupo("/" + std::string(grupo));
}

void TNFeWItens::EscrevePIS(int Index) {
    static constexpr escrita::Especial<TNFeWItens, TPIS> kPercentual[] = {
        {"pPIS", &TNFeWItens::EscrevePercentual<TPIS>},
    };
    const TPIS& pis = NFe.Det.Items(Index).Imposto.PIS;
    EscreveContribuicao<TPIS>(pis, pis.CST, "PIS", "Q01", campos::kPIS, campos::kFormasPIS, kPercentual);
}

// The 33 COFINS codes are the PIS codes in the same order.
void TNFeWItens::EscreveCOFINS(int Index) {
    static constexpr escrita::Especial<TNFeWItens, TCOFINS> kPercentual[] = {
        {"pCOFINS", &TNFeWItens::EscrevePercentual<TCOFINS>},
    };
    const TCOFINS& cofins = NFe.Det.Items(Index).Imposto.COFINS;
    EscreveContribuicao<TCOFINS>(cofins, static_cast<TpcnCstPis>(cofins.CST), "COFINS", "S01", campos::kCOFINS,
                                 campos::kFormasCOFINS, kPercentual);
}

void TNFeWItens::EscrevePISST(int Index) {
    const TPISST& st = NFe.Det.Items(Index).Imposto.PISST;
    const std::string indSoma =
        st.indSomaPISST == TIndSomaPISST::ispNenhum ? std::string() : IndSomaPISSTParaTexto(st.indSomaPISST);
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, W.MaximoPercentual, FVersao)
        .EscreveST(kNomesPISST, {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS}, indSoma);
}

void TNFeWItens::EscreveCOFINSST(int Index) {
    const TCOFINSST& st = NFe.Det.Items(Index).Imposto.COFINSST;
    const std::string indSoma = st.indSomaCOFINSST == TIndSomaCOFINSST::iscNenhum
                                    ? std::string()
                                    : IndSomaCOFINSSTParaTexto(st.indSomaCOFINSST);
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, W.MaximoPercentual, FVersao)
        .EscreveST(kNomesCOFINSST, {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS}, indSoma);
}

}  // namespace quorlen::nfe
