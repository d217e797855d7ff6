// The taxes of an item (group imposto): ICMS or ISSQN, then PIS, PIS ST,
// COFINS and COFINS ST. Which inner group carries a tax follows from tables:
// the ICMS forms by regime and situation code, the PIS and COFINS forms by
// situation code, PIS and COFINS sharing one routine over their own field
// tables. The item's walk writes imposto with these (CFeWItens.cpp), and
// ISSQN and the substitution twins by their tables.
#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "fiscal/cfe_sat/cfe/CFeWVenda.h"
#include "fiscal/cfe_sat/cfe/campos/CamposItens.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Numbers.h"

namespace quorlen::sat {

using namespace cfew;
using namespace common::tabelas;
using namespace common::tabelas::escrita;
using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using common::TpcnRegTrib;

namespace {

// ---- ICMS ----

using namespace campos::icms;

constexpr Campo<TICMS> kICMS00[] = {kOrig, kCST, kPICMS, kVICMS};
constexpr Campo<TICMS> kICMS40[] = {kOrig, kCST};
constexpr Campo<TICMS> kICMSSN102[] = {kOrig, kCSOSN};
constexpr Campo<TICMS> kICMSSN900[] = {kOrig, kCSOSN, kPICMS, kVICMS};

constexpr TpcnCSTIcms kCSTsICMS00[] = {TpcnCSTIcms::cst00, TpcnCSTIcms::cst20, TpcnCSTIcms::cst90, TpcnCSTIcms::cst01,
                                       TpcnCSTIcms::cst12, TpcnCSTIcms::cst13, TpcnCSTIcms::cst14, TpcnCSTIcms::cst21,
                                       TpcnCSTIcms::cst72, TpcnCSTIcms::cst73, TpcnCSTIcms::cst74};
constexpr TpcnCSTIcms kCSTsICMS40[] = {TpcnCSTIcms::cst30, TpcnCSTIcms::cst40, TpcnCSTIcms::cst41,
                                       TpcnCSTIcms::cst50, TpcnCSTIcms::cst60, TpcnCSTIcms::cst61};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN102[] = {TpcnCSOSNIcms::csosn102, TpcnCSOSNIcms::csosn300, TpcnCSOSNIcms::csosn400,
                                              TpcnCSOSNIcms::csosn500};
constexpr TpcnCSOSNIcms kCSOSNsICMSSN900[] = {TpcnCSOSNIcms::csosn900};

// The normal regime chooses by CST, the Simples Nacional by CSOSN; a code in
// no row leaves ICMS without an inner group.
struct TFormaICMS {
    TpcnRegTrib regime;
    std::span<const TpcnCSTIcms> CSTs;
    std::span<const TpcnCSOSNIcms> CSOSNs;
    const char* grupo;
    TabelaSemEspeciais<TICMS> campos;
};

const TFormaICMS kFormasICMS[] = {
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS00, {}, "ICMS00", kTabelaDoCupom<kICMS00>},
    {TpcnRegTrib::RTRegimeNormal, kCSTsICMS40, {}, "ICMS40", kTabelaDoCupom<kICMS40>},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN102, "ICMSSN102", kTabelaDoCupom<kICMSSN102>},
    {TpcnRegTrib::RTSimplesNacional, {}, kCSOSNsICMSSN900, "ICMSSN900", kTabelaDoCupom<kICMSSN900>},
};

template <typename C>
bool Contem(std::span<const C> codigos, C codigo) {
    return std::find(codigos.begin(), codigos.end(), codigo) != codigos.end();
}

const TFormaICMS* FormaICMS(TpcnRegTrib regime, const TICMS& icms) {
    for (const TFormaICMS& forma : kFormasICMS) {
        if (forma.regime != regime) continue;
        if (regime == TpcnRegTrib::RTRegimeNormal ? Contem(forma.CSTs, icms.CST) : Contem(forma.CSOSNs, icms.CSOSN))
            return &forma;
    }
    return nullptr;
}

// ---- PIS and COFINS: each its one table (campos::kPIS, campos::kCOFINS) in
// the inner group its situation code chooses ----

using campos::TFormaPisCofins;

constexpr const char* kSufixosPisCofins[] = {"Aliq", "Qtde", "NT", "SN", "Outr"};

template <typename T>
struct TNomesPisCofins {
    const char* grupo;
    const char* ID;
    // Of the inner groups, in the order of TFormaPisCofins.
    const char* IDsInternos[5];
    Currency T::*aliquota;
    const char* alertaOutr;
};

constexpr TNomesPisCofins<TPIS> kNomesPIS{
    "PIS",
    "Q01",
    {"Q02", "Q03", "Q04", "Q05", "Q06"},
    &TPIS::pPIS,
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

constexpr TNomesPisCofins<TCOFINS> kNomesCOFINS{
    "COFINS",
    "S01",
    {"S02", "S03", "S04", "S05", "S06"},
    &TCOFINS::pCOFINS,
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
};

// COFINS reports its alert under the PIS group's description.
constexpr const char* kDescricaoOutr = "Grupo PIS outras operações";

template <typename T>
void EscreverPisCofins(const EscritaDeTabelas<TCFeW>& tabelas, common::TGerador& gerador,
                       const TNomesPisCofins<T>& nomes, const T& imposto,
                       std::type_identity_t<TabelaDaEscrita<TCFeW, T>> tabela) {
    const TFormaPisCofins forma = campos::FormaDe(imposto);
    const auto n = static_cast<std::size_t>(forma);
    const std::string interno = std::string(nomes.grupo) + kSufixosPisCofins[n];
    EscreverGrupo(gerador, nomes.grupo, nomes.ID, [&] {
        if (forma == TFormaPisCofins::Outr && imposto.*nomes.aliquota + imposto.vBC > Currency() &&
            campos::PorQuantidade(imposto))
            gerador.wAlerta(nomes.IDsInternos[n], interno, kDescricaoOutr, nomes.alertaOutr);
        tabelas.Grupo(interno, nomes.IDsInternos[n], imposto, tabela);
    });
}

// PISQtde's quantity and PISAliq's value.
bool QuantidadeDesdeUmDigito(const TPIS& pis) { return campos::FormaDe(pis) == TFormaPisCofins::Qtde; }
bool ValorDesdeUmDigito(const TPIS& pis) { return campos::FormaDe(pis) == TFormaPisCofins::Aliq; }

}  // namespace

// A service item (cNatOp given) pays ISSQN in place of ICMS.
void TCFeW::EscreveICMS(const Campo<TImposto>& linha, const TImposto& imposto) {
    if (imposto.ISSQN.cNatOp > 0) return;
    EscreverGrupo(Gerador, linha.tag, linha.ID, [&] {
        if (const TFormaICMS* forma = FormaICMS(CFe.Emit.cRegTrib, imposto.ICMS))
            Tabelas().Grupo(forma->grupo, "", imposto.ICMS, forma->campos);
    });
}

// The service list is checked when the options ask for it.
void TCFeW::EscreveListaServicos(const Campo<TISSQN>& linha, const TISSQN& issqn) {
    EscreverCampo(Gerador, linha, issqn);
    AlertaInvalido(!Opcoes.ValidarListaServicos || issqn.cListServ.empty() ||
                       common::ItemListaServicoValido(platform::StrToIntDef(issqn.cListServ, 0)),
                   linha.ID, linha.tag, linha.descricao);
}

// The row written from one digit where its form takes it so.
template <bool (*DesdeUmDigito)(const TPIS&)>
void TCFeW::EscreveDesdeUmDigito(const Campo<TPIS>& linha, const TPIS& pis) {
    Campo<TPIS> forma = linha;
    if (DesdeUmDigito(pis)) forma.min = 1;
    EscreverCampo(Gerador, forma, pis);
}

void TCFeW::EscrevePIS(const Campo<TImposto>&, const TImposto& imposto) {
    static constexpr Especial<TCFeW, TPIS> kEspeciais[] = {
        {"qBCProd", &TCFeW::EscreveDesdeUmDigito<&QuantidadeDesdeUmDigito>},
        {"vPIS", &TCFeW::EscreveDesdeUmDigito<&ValorDesdeUmDigito>},
    };
    EscreverPisCofins(Tabelas(), Gerador, kNomesPIS, imposto.PIS, kTabelaDoCupom<campos::kPIS, kEspeciais>);
}

void TCFeW::EscreveCOFINS(const Campo<TImposto>&, const TImposto& imposto) {
    EscreverPisCofins(Tabelas(), Gerador, kNomesCOFINS, imposto.COFINS, kTabelaDoCupom<campos::kCOFINS>);
}

}  // namespace quorlen::sat
