// PIS and COFINS, with their substitution forms. The twins differ only in
// names, field IDs and messages, so each pair is one routine over a table of
// those names and the item's values.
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

struct TNomesPisCofins {
    const char* grupo;
    const char* idGrupo;
    const char* idInterno[4];  // of the inner groups Aliq, Qtde, NT and Outr
    const char* idCST;
    TNomesCampos campos;
    const char* alertaOutr;
    const char* descAlertaOutr;
};

constexpr TNomesPisCofins kNomesPIS{
    .grupo = "PIS",
    .idGrupo = "Q01",
    .idInterno = {"Q02", "Q03", "Q04", "Q05"},
    .idCST = "Q06",
    .campos = {.idVBC = "Q07",
               .tagAliquota = "pPIS",
               .idAliquota = "Q08",
               .descAliquota = "Alíquota do PIS (em percentual)",
               .idQBCProd = "Q10",
               .idVAliqProd = "Q11",
               .tagValor = "vPIS",
               .idValor = "Q09",
               .descValor = "Valor do PIS"},
    .alertaOutr = "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    .descAlertaOutr = kDescOutrasOperacoes,
};

constexpr TNomesPisCofins kNomesCOFINS{
    .grupo = "COFINS",
    .idGrupo = "S01",
    .idInterno = {"S02", "S03", "S04", "S05"},
    .idCST = "S06",
    .campos = {.idVBC = "S07",
               .tagAliquota = "pCOFINS",
               .idAliquota = "S08",
               .descAliquota = "Alíquota da COFINS (em percentual)",
               .idQBCProd = "S09",
               .idVAliqProd = "S10",
               .tagValor = "vCOFINS",
               .idValor = "S11",
               .descValor = "Valor do COFINS"},
    .alertaOutr = "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    // COFINS reports its alert under the PIS group's description.
    .descAlertaOutr = kDescOutrasOperacoes,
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

constexpr const char* kSufixoGrupo[] = {"Aliq", "Qtde", "NT", "Outr"};

// The situations that an NFC-e writes even without any value.
bool CSTSemValorNaNFCe(TpcnCstPis cst) {
    return GrupoInterno(cst) == TGrupoInterno::NT || cst == TpcnCstPis::pis49 || cst == TpcnCstPis::pis99;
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

    // An NFC-e leaves out the group of an item without values unless its CST is one that needs none.
    void Escreve(const TNomesPisCofins& n, TpcnCstPis cst, const std::string& textoCST, const TBases& v,
                 bool nfe) const {
        const Currency zero;
        const bool semValor =
            v.vBC == zero && v.aliquota == zero && v.valor == zero && v.qBCProd == zero && v.vAliqProd == zero;
        if (!nfe && semValor && !CSTSemValorNaNFCe(cst)) return;

        const TGrupoInterno interno = GrupoInterno(cst);
        const std::string grupoInterno = std::string(n.grupo) + kSufixoGrupo[static_cast<int>(interno)];
        gerador_.wGrupo(n.grupo, n.idGrupo);
        if (interno == TGrupoInterno::Outr && v.PorQuantidade() && v.PorAliquota())
            gerador_.wAlerta(n.idInterno[3], grupoInterno, n.descAlertaOutr, n.alertaOutr);
        gerador_.wGrupo(grupoInterno, n.idInterno[static_cast<int>(interno)]);
        gerador_.wCampo(TpcnTipoCampo::tcStr, n.idCST, "CST", 2, 2, 1, textoCST, "Código da situação tributária");
        if (interno != TGrupoInterno::NT) {
            if (interno == TGrupoInterno::Qtde || (interno == TGrupoInterno::Outr && v.PorQuantidade()))
                Quantidade(n.campos, v);
            else Aliquota(n.campos, v);
            Valor(n.campos, v);
        }
        gerador_.wGrupo("/" + grupoInterno);
        gerador_.wGrupo(std::string("/") + n.grupo);
    }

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

void TNFeWItens::EscrevePIS(int Index) {
    const TPIS& pis = NFe.Det.Items(Index).Imposto.PIS;
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, W.MaximoPercentual, FVersao)
        .Escreve(kNomesPIS, pis.CST, common::CSTPisParaTexto(pis.CST),
                 {pis.vBC, pis.pPIS, pis.qBCProd, pis.vAliqProd, pis.vPIS}, NFe.Ide.modelo == 55);
}

void TNFeWItens::EscreveCOFINS(int Index) {
    const TCOFINS& cofins = NFe.Det.Items(Index).Imposto.COFINS;
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, W.MaximoPercentual, FVersao)
        .Escreve(kNomesCOFINS, static_cast<TpcnCstPis>(cofins.CST), common::CSTCofinsParaTexto(cofins.CST),
                 {cofins.vBC, cofins.pCOFINS, cofins.qBCProd, cofins.vAliqProd, cofins.vCOFINS}, NFe.Ide.modelo == 55);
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
