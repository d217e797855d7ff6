// PIS and COFINS, with their substitution forms. The twins differ only in
// names, field IDs and messages, so each pair is one routine over a table of
// those names and the item's values.
#include "fiscal/nfe/NFeWItens.h"

namespace quorlen::nfe {

using common::TpcnCstPis;
using common::TpcnTipoCampo;

namespace {

// Escreve uses this text for PIS and COFINS alike, and kNomesPISST takes it too, so a change shows
// in all three; kNomesCOFINSST has its own.
constexpr const char* kDescOutrasOperacoes = "Grupo PIS outras operações";

// The tables below fill these members by position and nearly all are plain texts, so two swapped
// entries still compile and only show in the XML written. A new member needs its entry in both
// tables at the same place.
struct TNomesPisCofins {
    const char* grupo;
    const char* idGrupo;
    const char* sufixoId[4];  // IDs of the inner groups Aliq, Qtde, NT and Outr
    const char* idCST;
    const char* idVBC;
    const char* tagAliquota;
    const char* idAliquota;
    const char* descAliquota;
    const char* idQBCProd;
    const char* idVAliqProd;
    const char* tagValor;
    const char* idValor;
    const char* descValor;
    const char* alertaOutr;
};

// The field IDs do not run in parallel between the twins: here the value is Q09 and the quantity
// pair Q10 and Q11, while for COFINS the quantity pair is S09 and S10 and the value S11. One table
// cannot be derived from the other by changing the letter.
constexpr TNomesPisCofins kNomesPIS{
    "PIS",   "Q01", {"Q02", "Q03", "Q04", "Q05"}, "Q06", "Q07", "pPIS", "Q08", "Alíquota do PIS (em percentual)",
    "Q10",   "Q11", "vPIS", "Q09", "Valor do PIS",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"};

constexpr TNomesPisCofins kNomesCOFINS{
    "COFINS", "S01", {"S02", "S03", "S04", "S05"}, "S06", "S07", "pCOFINS", "S08",
    "Alíquota da COFINS (em percentual)", "S09", "S10", "vCOFINS", "S11", "Valor do COFINS",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"};

// The item's values; the CST as its PIS member, the 33 COFINS codes being the
// same codes in the same order.
struct TValoresPisCofins {
    // Used only to choose the inner group and to decide on omission; what goes into the XML is
    // textoCST, which each caller gets from its own tax's converter.
    TpcnCstPis CST;
    std::string textoCST;
    Currency vBC;
    Currency aliquota;
    Currency valor;
    Currency qBCProd;
    Currency vAliqProd;
};

// The order matters: the value of a member is the index into kSufixoGrupo and into sufixoId.
enum class TGrupoInterno { Aliq, Qtde, NT, Outr };

// The comparisons go by the order in which TpcnCstPis declares its members, so a code inserted
// among them moves into the group of its neighbours. pis03 fails the first test and gives Qtde;
// what comes after pis09 falls through to Outr.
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

// Also filled by position. There is a single group ID, because the substitution forms have no
// inner group.
struct TNomesST {
    const char* grupo;
    const char* id;
    const char* idVBC;
    const char* tagAliquota;
    const char* idAliquota;
    const char* descAliquota;
    const char* idQBCProd;
    const char* idVAliqProd;
    const char* tagValor;
    const char* idValor;
    const char* descValor;
    const char* tagIndSoma;
    const char* idIndSoma;
    const char* descIndSoma;
    const char* alerta;
    const char* descAlerta;
};

// The tags pPIS and vPIS are those of the plain PIS group; only the group around them and the
// indicator tell the two apart.
constexpr TNomesST kNomesPISST{
    "PISST", "R01", "R02", "pPIS", "R03", "Alíquota do PIS (em percentual)", "R04", "R05", "vPIS", "R06",
    "Valor do PIS", "indSomaPISST", "R07", "Indica se o valor do PIS ST compõe o valor total da NF-e",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    kDescOutrasOperacoes};

constexpr TNomesST kNomesCOFINSST{
    "COFINSST", "T01", "T02", "pCOFINS", "T03", "Alíquota da COFINS (em percentual)", "T04", "T05", "vCOFINS", "T06",
    "Valor do COFINS", "indSomaCOFINSST", "T07", "Indica se o valor da COFINS ST compõe o valor total da NF-e",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Grupo de COFINS Substituição Tributária"};

// indSoma is the code of the indicator; empty when it is not given.
struct TValoresST {
    // Callers fill this by position too, and the order differs from TValoresPisCofins: valor comes
    // after the quantity pair here, but before it there. As these members are all Currency, a list
    // in the wrong order compiles.
    Currency vBC;
    Currency aliquota;
    Currency qBCProd;
    Currency vAliqProd;
    Currency valor;
    std::string indSoma;
};

// Writes one group of either twin with the percentage kind of the layout.
class TEscritorPisCofins {
public:
    // The percentages take four decimals and seven characters exactly when their kind is tcDe4.
    TEscritorPisCofins(common::TGerador& gerador, common::TpcnTipoCampo formatoPercentual, double versao)
        : gerador_(gerador),
          formatoPercentual_(formatoPercentual),
          maximoPercentual_(formatoPercentual == TpcnTipoCampo::tcDe4 ? 7 : 5),
          versao_(versao) {}

    // Writes the outer group, the inner group the CST asks for and, inside it, the CST followed by
    // either the percentage or the quantity form and the value.
    void Escreve(const TNomesPisCofins& n, const TValoresPisCofins& v, bool nfe) const {
        const Currency zero;
        const bool semValor = v.vBC == zero && v.aliquota == zero && v.valor == zero && v.qBCProd == zero &&
                              v.vAliqProd == zero;
        // Only a document that is not an NF-e can leave the group out. With all values zero, pis01
        // writes nothing there, while pis07 still writes its NT group with the CST.
        if (!nfe && semValor && !CSTSemValorNaNFCe(v.CST)) return;

        const TGrupoInterno interno = GrupoInterno(v.CST);
        const bool porQuantidade = v.vAliqProd + v.qBCProd > zero;
        // For PIS and Aliq this gives "PISAliq", used below both to open and to close the group.
        const std::string grupoInterno = std::string(n.grupo) + kSufixoGrupo[static_cast<int>(interno)];
        // Only Outr accepts either form, so only there can the two bases collide. The alert does
        // not stop the writing: with vBC 100, aliquota 1.65 and qBCProd 10 it is raised, and the
        // group then carries the quantity form without vBC and the percentage.
        if (interno == TGrupoInterno::Outr && porQuantidade && v.aliquota + v.vBC > zero)
            gerador_.wAlerta(n.sufixoId[3], grupoInterno, kDescOutrasOperacoes, n.alertaOutr);

        gerador_.wGrupo(n.grupo, n.idGrupo);
        gerador_.wGrupo(grupoInterno, n.sufixoId[static_cast<int>(interno)]);
        gerador_.wCampo(TpcnTipoCampo::tcStr, n.idCST, "CST", 2, 2, 1, v.textoCST, "Código da situação tributária");
        // Qtde takes the quantity form even when both quantity values are zero; Outr takes it only
        // when they are given and otherwise writes the percentage form, zeros included.
        const bool quantidade =
            interno == TGrupoInterno::Qtde || (interno == TGrupoInterno::Outr && porQuantidade);
        // An NT group holds the CST alone.
        if (interno != TGrupoInterno::NT) {
            if (quantidade) Quantidade(n.idQBCProd, n.idVAliqProd, v.qBCProd, v.vAliqProd);
            else Aliquota(n.idVBC, n.tagAliquota, n.idAliquota, n.descAliquota, v.vBC, v.aliquota);
            gerador_.wCampo(TpcnTipoCampo::tcDe2, n.idValor, n.tagValor, 1, 15, 1, v.valor, n.descValor);
        }
        // A name with a leading slash closes a group; the inner one has to close first.
        gerador_.wGrupo("/" + grupoInterno);
        gerador_.wGrupo(std::string("/") + n.grupo);
    }

    // Unlike Escreve, this one does not look at the document model or at a CST: the values alone
    // decide what is written.
    void EscreveST(const TNomesST& n, const TValoresST& v) const {
        if (!TNFeWItens::AlgumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliqProd, v.valor})) return;
        const Currency zero;
        const bool porAliquota = v.aliquota + v.vBC > zero;
        const bool porQuantidade = v.vAliqProd + v.qBCProd > zero;
        // The alert only reports the conflict; both blocks below still run.
        if (porAliquota && porQuantidade) gerador_.wAlerta(n.id, n.grupo, n.descAlerta, n.alerta);
        // Both bases given: both forms go out, one group each.
        if (porAliquota) {
            gerador_.wGrupo(n.grupo, n.id);
            Aliquota(n.idVBC, n.tagAliquota, n.idAliquota, n.descAliquota, v.vBC, v.aliquota);
            // ValorST also closes the group opened above, so each opening here needs exactly one
            // call to it.
            ValorST(n, v);
        }
        if (porQuantidade) {
            gerador_.wGrupo(n.grupo, n.id);
            Quantidade(n.idQBCProd, n.idVAliqProd, v.qBCProd, v.vAliqProd);
            ValorST(n, v);
        }
    }

private:
    void Aliquota(const char* idVBC, const char* tag, const char* id, const char* desc, Currency vBC,
                  Currency aliquota) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe2, idVBC, "vBC", 1, 15, 1, vBC, "Valor da BC do ICMS");
        // The decimals and the maximum length were fixed together in the constructor: tcDe4 goes
        // with 7 characters, any other kind with 5.
        gerador_.wCampo(formatoPercentual_, id, tag, 1, maximoPercentual_, 1, aliquota, desc);
    }

    void Quantidade(const char* idQBCProd, const char* idVAliqProd, Currency qBCProd, Currency vAliqProd) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe4, idQBCProd, "qBCProd", 1, 16, 1, qBCProd, "BC da CIDE");
        gerador_.wCampo(TpcnTipoCampo::tcDe4, idVAliqProd, "vAliqProd", 1, 15, 1, vAliqProd,
                        "Valor da alíquota (em reais)");
    }

    // The value, the indicator (from 4.00, when given) and the group's end.
    void ValorST(const TNomesST& n, const TValoresST& v) const {
        gerador_.wCampo(TpcnTipoCampo::tcDe2, n.idValor, n.tagValor, 1, 15, 1, v.valor, n.descValor);
        // Below 4.00 the indicator is left out even when the document carries one.
        if (versao_ >= 4.00 && !v.indSoma.empty())
            gerador_.wCampo(TpcnTipoCampo::tcStr, n.idIndSoma, n.tagIndSoma, 1, 1, 1, v.indSoma, n.descIndSoma);
        gerador_.wGrupo(std::string("/") + n.grupo);
    }

    // Borrowed, not owned: the methods below create the writer as a temporary for a single call,
    // and the generator outlives it.
    common::TGerador& gerador_;
    common::TpcnTipoCampo formatoPercentual_;
    int16_t maximoPercentual_;
    double versao_;
};

}  // namespace

// The last argument is true only for model 55; any other model gets the rule that leaves out an
// empty group.
void TNFeWItens::EscrevePIS(int Index) {
    const TPIS& pis = NFe.Det.Items(Index).Imposto.PIS;
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, FVersao).Escreve(
        kNomesPIS, {pis.CST, common::CSTPisParaTexto(pis.CST), pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd},
        NFe.Ide.modelo == 55);
}

// The cast to TpcnCstPis keeps the position, not the name, so it holds only while both
// enumerations list their codes in the same order. The text of the CST is taken from the COFINS
// member before the cast.
void TNFeWItens::EscreveCOFINS(int Index) {
    const TCOFINS& cofins = NFe.Det.Items(Index).Imposto.COFINS;
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, FVersao).Escreve(kNomesCOFINS,
                                {static_cast<TpcnCstPis>(cofins.CST), common::CSTCofinsParaTexto(cofins.CST),
                                 cofins.vBC, cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd, cofins.vAliqProd},
                                NFe.Ide.modelo == 55);
}

// ispNenhum becomes an empty text, which ValorST reads as an indicator not given; its converter is
// not called for it.
void TNFeWItens::EscrevePISST(int Index) {
    const TPISST& st = NFe.Det.Items(Index).Imposto.PISST;
    const std::string indSoma =
        st.indSomaPISST == TIndSomaPISST::ispNenhum ? std::string() : IndSomaPISSTParaTexto(st.indSomaPISST);
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, FVersao).EscreveST(kNomesPISST, {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS, indSoma});
}

// As for PISST, with iscNenhum standing for no indicator; the list in braces follows the member
// order of TValoresST, with vCOFINS fifth.
void TNFeWItens::EscreveCOFINSST(int Index) {
    const TCOFINSST& st = NFe.Det.Items(Index).Imposto.COFINSST;
    const std::string indSoma = st.indSomaCOFINSST == TIndSomaCOFINSST::iscNenhum
                                    ? std::string()
                                    : IndSomaCOFINSSTParaTexto(st.indSomaCOFINSST);
    TEscritorPisCofins(Gerador, W.FormatoValor4ou2, FVersao).EscreveST(kNomesCOFINSST, {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS, indSoma});
}

}  // namespace quorlen::nfe
