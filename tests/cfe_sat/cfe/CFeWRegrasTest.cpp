// The CF-e writer's rules, each shown on a one-item coupon: which fields and
// groups a change brings or drops, and the exact alert lines it raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/cfe_sat/cfe/CFeW.h"
#include "tests/cfe_sat/support/CFeModelos.h"

namespace quorlen::test {
namespace {

using common::TpcnTagAssinatura;

// The normal coupon with its first item alone.
void CupomDeUmItem(sat::TCFe& cfe) {
    // The loop after this deletes index 1 until one item is left; the later items move down each
    // time, so the item at index 0 is never touched.
    PreencherCFeNormal(cfe);
    while (cfe.Det.Count() > 1) cfe.Det.Delete(1);
}

// One rule as a row of data: a change to the one-item coupon or to the writer's options, the form
// to write, and what the result must and must not hold. The members with defaults can be left off
// a row, but a row without alerts still demands an empty alert list.
struct TCaso {
    // Shown by the trace when the row fails, so it has to tell the rows apart.
    const char* regra;
    // Gets both the document and the writer's options, since some rules hang on the data and
    // others on the options.
    std::function<void(sat::TCFe&, sat::cfew::TGeradorOpcoes&)> ajuste;
    // Handed to GerarXml: true writes the sale data, false the full coupon.
    bool ApenasTagsAplicacao;
    // Fragments searched for anywhere in the text. One that spans several tags also checks their
    // order and that nothing stands between them.
    std::vector<std::string> presentes;
    std::vector<std::string> ausentes;
    // The whole alert list, in order.
    std::vector<std::string> alertas = {};
    // For what a fragment cannot tell, such as how many times a tag occurs; left null, it is
    // skipped.
    std::function<void(const std::string&, const sat::TCFe&)> conferir = nullptr;
};

// Counts by searching again from one character past each hit, so the count covers the whole text.
// The tests use it where presence is not enough: a list cut at its limit would still contain the
// tag.
int Ocorrencias(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

// The path that opens the alerts raised inside the first item's taxes; the rows add the tax group
// and the message.
const std::string kItem = "TAG:<CFe><det nItem=\"1\"><imposto>";

// An entrega whose required texts are blank.
const std::vector<std::string> kAlertasDaEntregaSemRua = {
    "TAG:<CFe><entrega> ID:G02/xLgr(Logradouro) - Nenhum valor informado.",
    "TAG:<CFe><entrega> ID:G03/nro(Número do Logradouro) - Nenhum valor informado.",
    "TAG:<CFe><entrega> ID:G05/xBairro(Bairro) - Nenhum valor informado.",
    "TAG:<CFe><entrega> ID:G06/xMun(Nome do município) - Nenhum valor informado.",
    "TAG:<CFe><entrega> ID:G07/UF(Sigla da UF) - Nenhum valor informado.",
    "TAG:<CFe><entrega> ID:G07/UF(Sigla da UF) - Conteúdo inválido."};

// Runs the table below. Each row starts from a fresh one-item coupon, changes it, writes it and
// compares fragments and alerts. An alert does not stop the writing: rows that expect alerts still
// look for fragments in the text, and GerarXml answers false for them. To add a rule, add a row;
// its alerts must be listed completely and in the order they are raised.
TEST(CFeW, FollowsItsRulesWithTheirExactAlerts) {
    const std::vector<TCaso> casos = {
        {"nserieSAT always has nine digits",
         [](sat::TCFe& c, auto&) { c.ide.nserieSAT = 4019; },
         false,
         {"<nserieSAT>000004019</nserieSAT>"},
         {}},
        {"a cUF that is no state code",
         [](sat::TCFe& c, auto&) { c.ide.cUF = 99; },
         false,
         {"<cUF>99</cUF>"},
         {},
         {"TAG:<CFe><ide> ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido."}},
        {"an IE of one digit, or none, raises nothing",
         [](sat::TCFe& c, auto&) { c.Emit.IE = "5"; },
         false,
         {"<IE>5</IE>"},
         {}},
        {"an empty IE is an empty element", [](sat::TCFe& c, auto&) { c.Emit.IE = ""; }, true, {"<IE></IE>"}, {}},
        {"street numbers of one or two digits get three",
         [](sat::TCFe& c, auto&) {
             // "S/N" is no number and passes unchanged, while "12" is filled to "012".
             c.Emit.EnderEmit.nro = "S/N";
             c.Entrega.nro = "12";
         },
         false,
         {"<nro>S/N</nro>", "<nro>012</nro>"},
         {}},
        {"unless AjustarTagNro is off",
         [](sat::TCFe& c, sat::cfew::TGeradorOpcoes& o) {
             c.Entrega.nro = "7";
             o.AjustarTagNro = false;
         },
         true,
         {"<nro>7</nro>"},
         {"<nro>007</nro>"}},
        {"runs of blanks collapse outside infCpl",
         [](sat::TCFe& c, auto&) { c.Dest.xNome = "José   da  Silva"; },
         true,
         {"<xNome>Jose da Silva</xNome>", "preferencia  volte"},
         {}},
        {"layout 0.08: an empty cEAN is left out, CEST is sale data",
         [](sat::TCFe& c, auto&) {
             // From this layout the CEST goes with the sale data; the next row shows the same form
             // at 0.07 without it. The fragment has CEST right after NCM.
             c.infCFe.versaoDadosEnt = M("0.08");
             c.Det[0].Prod.cEAN = "";
         },
         true,
         {"<NCM>09012100</NCM><CEST>1709600</CEST>"},
         {"<cEAN>"}},
        {"layout 0.07: CEST only in the full coupon",
         [](sat::TCFe& c, auto&) { c.infCFe.versaoDadosEnt = M("0.07"); },
         true,
         {},
         {"<CEST>"}},
        {"layout 0.08: no cAut in the sale data",
         [](sat::TCFe& c, auto&) { c.infCFe.versaoDadosEnt = M("0.08"); },
         true,
         {"<cAdmC>004</cAdmC></MP>"},
         {"<cAut>"}},
        {"layout 0.09: cAut, but no cANP, in the sale data",
         [](sat::TCFe& c, auto&) {
             // cANP has a value here, so its absence comes from the form and not from an empty
             // field.
             c.infCFe.versaoDadosEnt = M("0.09");
             c.Det[0].Prod.cANP = 123456789;
         },
         true,
         {"<cAut>123456</cAut>"},
         {"<cANP>"}},
        {"the full coupon writes cANP at any layout",
         [](sat::TCFe& c, auto&) {
             // The same value at an older layout, but in the full coupon: here the form decides
             // and not the layout.
             c.infCFe.versaoDadosEnt = M("0.07");
             c.Det[0].Prod.cANP = 123456789;
         },
         false,
         {"</obsFiscoDet><cANP>123456789</cANP></prod>"},
         {}},
        {"between 0.07 and 0.08 no tax-authority observation is written",
         [](sat::TCFe& c, auto&) {
             // A value between two layouts falls in neither range: the observations of the coupon
             // and those of infAdic are both left out, although the model holds some.
             c.infCFe.versaoDadosEnt = M("0.075");
             c.InfAdic.obsFisco.New() = {"a", "b"};
         },
         false,
         {},
         {"<obsFisco "}},
        {"11 payments are all written, with one alert",
         [](sat::TCFe& c, auto&) {
             // The model brings two payments, so nine more make 11, one past the limit of 10.
             for (int i = 0; i < 9; ++i) c.Pagto.New().vMP = M("1.00");
         },
         false,
         {},
         {},
         {"TAG:<CFe> ID:WA02/MP(Grupo de informações sobre Pagamento do CFe) - Número de ocorrências maior que o "
          "máximo permitido - Máximo 10."},
         [](const std::string& xml, const sat::TCFe&) { EXPECT_EQ(Ocorrencias(xml, "<MP>"), 11); }},
        {"501 items are all written, with one alert",
         [](sat::TCFe& c, auto&) {
             // Item 1 is already there, so numbers 2 to 501 add 500 copies. Numbering them on lets
             // the row look for nItem 501 and so prove that the last one was written.
             for (int i = 2; i <= 501; ++i) (c.Det.New() = c.Det[0]).nItem = i;
         },
         false,
         {"<det nItem=\"501\">"},
         {},
         {"TAG:<CFe> ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - Máximo "
          "500."},
         [](const std::string& xml, const sat::TCFe&) { EXPECT_EQ(Ocorrencias(xml, "<det nItem="), 501); }},
        {"totals of zero: no ICMSTot nor ISSQNtot, the required values as 0.00",
         [](sat::TCFe& c, auto&) {
             // With all totals at zero the optional groups vanish, while vCFe, vCFeLei12741 and
             // vTroco are still written as 0.00.
             c.Total.Clear();
             c.Pagto.vTroco = Currency();
         },
         false,
         {"<total><vCFe>0.00</vCFe><vCFeLei12741>0.00</vCFeLei12741></total>", "<vTroco>0.00</vTroco>"},
         {"<ICMSTot>", "<ISSQNtot>", "<DescAcrEntr>"}},
        {"the full coupon: the address inside emit, the totals' groups in the layout's order",
         [](sat::TCFe&, auto&) {},
         false,
         {"</xFant><enderEmit><xLgr>Rua das Laranjeiras</xLgr><nro>007</nro>", "</enderEmit><IE>",
          "</vOutro></ICMSTot><vCFe>232.94</vCFe><ISSQNtot><vBC>50.00</vBC>",
          "</ISSQNtot><DescAcrEntr><vDescSubtot>2.00</vDescSubtot>"},
         {}},
        {"the sale data sends DescAcrEntr whole, neither the tax totals nor the issuer's address",
         [](sat::TCFe&, auto&) {},
         true,
         {"<total><DescAcrEntr><vDescSubtot>2.00</vDescSubtot><vAcresSubtot>1.00</vAcresSubtot></DescAcrEntr>"
          "<vCFeLei12741>24.08</vCFeLei12741></total>"},
         {"<ICMSTot>", "<ISSQNtot>", "<enderEmit>"}},
        {"an entrega with xCpl alone",
         [](sat::TCFe& c, auto&) { c.Entrega = {"", "", "Fundos", "", "", ""}; },
         true,
         {"<entrega><xLgr/><nro/><xCpl>Fundos</xCpl><xBairro/><xMun/><UF/></entrega>"},
         {},
         kAlertasDaEntregaSemRua},
        {"an entrega of a blank street is written: its texts count as they are",
         [](sat::TCFe& c, auto&) { c.Entrega = {" ", "", "", "", "", ""}; },
         true,
         {"<entrega><xLgr/><nro/><xBairro/><xMun/><UF/></entrega>"},
         {},
         kAlertasDaEntregaSemRua},
        {"no entrega without values", [](sat::TCFe& c, auto&) { c.Entrega.Clear(); }, false, {}, {"<entrega>"}},
        {"infAdic holding the older layouts' observations alone is written with them",
         [](sat::TCFe& c, auto&) {
             // Two blanks count as no text, so infCpl is not written and the observation alone has
             // to keep the infAdic group alive.
             c.infCFe.versaoDadosEnt = M("0.07");
             c.InfAdic.infCpl = "  ";
             c.InfAdic.obsFisco.New() = {"a", "b"};
         },
         false,
         {"<infAdic><obsFisco xCampo=\"a\"><xTexto>b</xTexto></obsFisco></infAdic>"},
         {}},
        {"the sale data sends no tax-authority observations",
         [](sat::TCFe&, auto&) {},
         true,
         {"</infAdic>"},
         {"<obsFisco "}},
        {"a Simples Nacional issuer: the CSOSN decides, the CST is ignored",
         [](sat::TCFe& c, auto&) {
             // The item keeps the CST of the normal regime; once the issuer is in the Simples
             // Nacional, CSOSN 102 picks the group and that CST plays no part.
             c.Emit.cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
             c.Det[0].Imposto.ICMS.CSOSN = common::TpcnCSOSNIcms::csosn102;
         },
         false,
         {"<ICMS><ICMSSN102><Orig>0</Orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"},
         {}},
        {"a CSOSN in no group leaves ICMS empty",
         [](sat::TCFe& c, auto&) {
             // No group takes csosn101, so the ICMS element is opened and closed empty, and no
             // alert tells of it.
             c.Emit.cRegTrib = common::TpcnRegTrib::RTSimplesNacional;
             c.Det[0].Imposto.ICMS.CSOSN = common::TpcnCSOSNIcms::csosn101;
         },
         false,
         {"<ICMS></ICMS>"},
         {}},
        {"cst01 writes ICMS00 with an empty CST",
         [](sat::TCFe& c, auto&) { c.Det[0].Imposto.ICMS.CST = common::TpcnCSTIcms::cst01; },
         false,
         {"<ICMS00><Orig>0</Orig><CST/><pICMS>18.00</pICMS>"},
         {},
         {kItem + "<ICMS><ICMS00> ID:N07/CST(Código da situação tributária) - Nenhum valor informado."}},
        {"PISOutr in the base form",
         [](sat::TCFe& c, auto&) {
             // In order: CST, base, rate, value, quantity and rate per unit. The last two are
             // zero, so the base form is chosen; the rate 1.65 is written with four decimals, as
             // 1.6500.
             c.Det[0].Imposto.PIS = {common::TpcnCstPis::pis99, M("10"), M("1.65"), M("0.17"), {}, {}};
         },
         false,
         {"<PISOutr><CST>99</CST><vBC>10.00</vBC><pPIS>1.6500</pPIS><vPIS>0.17</vPIS></PISOutr>"},
         {}},
        {"PISOutr with both bases takes the quantity form",
         [](sat::TCFe& c, auto&) {
             // Base and rate of 10 and 1.65 stand beside quantity and unit rate of 2 and 0.5. The
             // quantity form wins, the base pair is left out and the conflict raises one alert.
             c.Det[0].Imposto.PIS = {common::TpcnCstPis::pis99, M("10"), M("1.65"), M("0.17"), M("2"), M("0.5")};
         },
         false,
         {"<PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>0.17</vPIS>"},
         {},
         {kItem + "<PIS> ID:Q06/PISOutr(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem ser "
                  "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."}},
        {"COFINSOutr alerts under the PIS group's description",
         [](sat::TCFe& c, auto&) {
             // The last two values are the other way round from PIS: the 1 comes out as vAliqProd
             // and the 2 as qBCProd. Copying a PIS row here without swapping them would exchange
             // quantity and rate.
             c.Det[0].Imposto.COFINS = {common::TpcnCstCofins::cof99, M("10"), M("7.6"), M("0.76"), M("1"), M("2")};
         },
         true,
         {"<COFINSOutr><CST>99</CST><qBCProd>2.0000</qBCProd><vAliqProd>1.0000</vAliqProd></COFINSOutr>"},
         {},
         {kItem + "<COFINS> ID:S06/COFINSOutr(Grupo PIS outras operações) - As TAG <vBC> e <pCOFINS> não podem ser "
                  "informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."}},
        {"PIS ST with vPIS alone",
         [](sat::TCFe& c, auto&) {
             // Here the tax value is the last member, after base, rate, quantity and unit rate.
             // Alone, 0.10 is enough to bring the group.
             c.Det[0].Imposto.PISST = {{}, {}, {}, {}, M("0.10")};
         },
         false,
         {"<PISST><vPIS>0.10</vPIS></PISST>"},
         {}},
        {"and its sale data holds nothing",
         [](sat::TCFe& c, auto&) {
             // The same value opens the group, but vPIS is not part of the sale data, so the
             // element stays empty.
             c.Det[0].Imposto.PISST = {{}, {}, {}, {}, M("0.10")};
         },
         true,
         {"<PISST></PISST>"},
         {}},
        {"PIS ST by quantity leaves its base and rate out",
         [](sat::TCFe& c, auto&) {
             // Both forms are filled, as in the PISOutr row, and the quantity again wins, but here
             // without an alert.
             c.Det[0].Imposto.PISST = {M("10"), M("0.65"), M("2"), M("0.5"), M("1")};
         },
         false,
         {"<PISST><qBCProd>2.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>1.00</vPIS></PISST>"},
         {}},
        {"no PIS ST without values",
         [](sat::TCFe& c, auto&) { c.Det[0].Imposto.PISST.Clear(); },
         false,
         {},
         {"<PISST>"}},
        {"COFINS ST leaves a zero vCOFINS out",
         [](sat::TCFe& c, auto&) {
             // Base and rate are enough for the group: 0.076 is written as 0.0760 and the zero
             // value leaves no tag.
             c.Det[0].Imposto.COFINSST = {M("10"), M("0.076"), {}, {}, {}};
         },
         false,
         {"<COFINSST><vBC>10.00</vBC><pCOFINS>0.0760</pCOFINS></COFINSST>"},
         {}},
        {"a service without ISSQN values has neither ICMS nor ISSQN",
         [](sat::TCFe& c, auto&) { c.Det[0].Imposto.ISSQN.cNatOp = 1; },
         false,
         {"<imposto><vItem12741>3.20</vItem12741><PIS>"},
         {"<ICMS>", "<ISSQN>"}},
        {"ISSQN values without a service nature write ICMS and no ISSQN",
         [](sat::TCFe& c, auto&) {
             // The eighth member, cNatOp, is 0. It decides between the two taxes: the values 10, 5
             // and 0.50 do not turn the item into a service, so ICMS is written.
             c.Det[0].Imposto.ISSQN = {
                 {}, M("10"), M("5"), M("0.50"), 3550308, "", "", 0, common::TpcnindIncentivo::iiNao};
         },
         false,
         {"<ICMS><ICMS00>"},
         {"<ISSQN>"}},
        {"cMunFG 0 is left out and still alerts",
         [](sat::TCFe& c, auto&) {
             // With cNatOp 1 the item is a service. The rate 5 is filled to 005.00, the nature to
             // 01, and iiNao is written as 2. The zero city is dropped from the text yet alerted.
             // The service code 99.99 passes, because its check is off by default.
             c.Det[0].Imposto.ISSQN = {
                 {}, M("10"), M("5"), M("0.50"), 0, "99.99", "", 1, common::TpcnindIncentivo::iiNao};
         },
         false,
         {"<ISSQN><vDeducISSQN>0.00</vDeducISSQN><vBC>10.00</vBC><vAliq>005.00</vAliq><vISSQN>0.50</vISSQN>"
          "<cListServ>99.99</cListServ><cNatOp>01</cNatOp><indIncFisc>2</indIncFisc></ISSQN>"},
         {"<cMunFG>"},
         {kItem + "<ISSQN> ID:U06/cMunFG(Código do Município FG) - Conteúdo inválido."}},
        {"the service list is checked when asked",
         [](sat::TCFe& c, sat::cfew::TGeradorOpcoes& o) {
             // A valid city this time, so the one alert expected can come from the service code
             // alone.
             c.Det[0].Imposto.ISSQN = {
                 {}, M("10"), M("5"), M("0.50"), 3550308, "99.99", "", 1, common::TpcnindIncentivo::iiNao};
             // The option changes nothing in the text: 99.99 is still written, now with an alert.
             o.ValidarListaServicos = true;
         },
         true,
         {"<cListServ>99.99</cListServ>"},
         {},
         {kItem + "<ISSQN> ID:U07/cListServ(Lista Prestação de Serviços) - Conteúdo inválido."}},
        {"observations: more than 10, a long and an empty xCampo",
         [](sat::TCFe& c, auto&) {
             // The name has 21 characters, enough for the size alert. The blank name of the next
             // entry gives the empty-value alert, and the nine after it take the list past 10. The
             // alert on the list comes first, then those of the entries in their order.
             c.obsFisco[0].xCampo = "campo-com-21-letras--";
             c.obsFisco.New() = {"  ", "vazio"};
             for (int i = 0; i < 9; ++i) c.obsFisco.New() = {"c", "t"};
         },
         false,
         {"<obsFisco xCampo=\"\"><xTexto>vazio</xTexto></obsFisco>"},
         {},
         {"TAG:<CFe> ID:ZA01/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior que o "
          "máximo permitido - Máximo 10.",
          "TAG:<CFe> ID:ZA02/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.",
          "TAG:<CFe> ID:ZA02/xCampo(Identificação do Campo) - Nenhum valor informado."}},
        {"the older layouts' observations in infAdic: the same checks under infAdic's IDs",
         [](sat::TCFe& c, auto&) {
             c.infCFe.versaoDadosEnt = M("0.07");
             // The outer blanks are removed before the name is measured and written: the 21
             // letters between them raise the alert and appear without the blanks.
             c.InfAdic.obsFisco.New() = {" campo-com-21-letras-- ", "longo"};
             c.InfAdic.obsFisco.New() = {"  ", "vazio"};
             // One long name, one blank name and these nine make 11, one more than the limit.
             for (int i = 0; i < 9; ++i) c.InfAdic.obsFisco.New() = {"c", "t"};
         },
         false,
         {"<obsFisco xCampo=\"campo-com-21-letras--\"><xTexto>longo</xTexto></obsFisco>"},
         {},
         {"TAG:<CFe><infAdic> ID:Z03/obsFisco(Observações de interesse do Fisco) - Número de ocorrências maior "
          "que o máximo permitido - Máximo 10.",
          "TAG:<CFe><infAdic> ID:Z04/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.",
          "TAG:<CFe><infAdic> ID:Z04/xCampo(Identificação do Campo) - Nenhum valor informado."}},
        // The item's observations keep their names as given and have no
        // limit; unlike the coupon's observations' names, theirs are never
        // checked, in the whole coupon or in the sale data.
        {"11 observations of an item are all written, a blank name without an alert",
         [](sat::TCFe& c, auto&) {
             // The single blank has to come out as it is; a trimmed name would give an empty
             // attribute.
             c.Det[0].Prod.obsFiscoDet[0].xCampoDet = " ";
             // Ten more beside the item's own one make 11, a number that raises an alert in the
             // coupon's observations but not here.
             for (int i = 0; i < 10; ++i) c.Det[0].Prod.obsFiscoDet.New() = {"c", "t"};
         },
         false,
         {"<obsFiscoDet xCampoDet=\" \"><xTextoDet>"},
         {},
         {},
         [](const std::string& xml, const sat::TCFe&) { EXPECT_EQ(Ocorrencias(xml, "<obsFiscoDet "), 11); }},
        {"an item observation's name of 21 letters is written whole without an alert",
         [](sat::TCFe& c, auto&) { c.Det[0].Prod.obsFiscoDet[0].xCampoDet = "campo-com-21-letras--"; },
         false,
         {"<obsFiscoDet xCampoDet=\"campo-com-21-letras--\"><xTextoDet>"},
         {}},
        {"the sale data carries an empty name and one of 21 letters without an alert",
         [](sat::TCFe& c, auto&) {
             // The item's first observation has its name emptied and the added one has blanks
             // around 21 letters. Both must appear untouched, so here neither trimming nor a size
             // check applies.
             c.Det[0].Prod.obsFiscoDet[0].xCampoDet = "";
             c.Det[0].Prod.obsFiscoDet.New() = {" campo-com-21-letras-- ", "t"};
         },
         true,
         {"<obsFiscoDet xCampoDet=\"\"><xTextoDet>",
          "<obsFiscoDet xCampoDet=\" campo-com-21-letras-- \"><xTextoDet>t</xTextoDet></obsFiscoDet>"},
         {}},
        {"a signed coupon without its signature when asked",
         [](sat::TCFe&, sat::cfew::TGeradorOpcoes& o) { o.GerarTagAssinatura = TpcnTagAssinatura::taNunca; },
         false,
         {"</infCFe></CFe>"},
         {"<Signature"}},
        {"or only for unsigned ones",
         [](sat::TCFe&, sat::cfew::TGeradorOpcoes& o) {
             // The coupon of the model is already signed, so this setting leaves the whole block
             // out.
             o.GerarTagAssinatura = TpcnTagAssinatura::taSomenteParaNaoAssinada;
         },
         false,
         {},
         {"<Signature"}},
        {"an unsigned coupon gets the empty block when always asked",
         [](sat::TCFe& c, sat::cfew::TGeradorOpcoes& o) {
             // Without signature data the block is still built: the URI takes the coupon's key,
             // while the digest and the signature value stay empty for a later signing.
             c.signature.Clear();
             o.GerarTagAssinatura = TpcnTagAssinatura::taSempre;
         },
         false,
         {"<Reference URI=\"35240327345678000162599000040190001234829136\">",
          "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"},
         {}},
        {"and none by default", [](sat::TCFe& c, auto&) { c.signature.Clear(); }, false, {}, {"<Signature"}},
    };
    // The coupon and the writer are made anew for each row, so no change, option or alert passes
    // from one rule to the next.
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.regra);
        sat::TCFe cfe;
        CupomDeUmItem(cfe);
        sat::TCFeW escritor(cfe);
        // The writer already exists when the row changes the document. This works because it
        // writes from the caller's cfe when GerarXml runs and not from values taken at
        // construction.
        caso.ajuste(cfe, escritor.Opcoes);
        // True means that no alert was raised, so the row's alert list also decides the expected
        // answer.
        EXPECT_EQ(escritor.GerarXml(caso.ApenasTagsAplicacao), caso.alertas.empty());
        const std::string& xml = escritor.Gerador.ArquivoFormatoXML;
        for (const std::string& parte : caso.presentes) EXPECT_NE(xml.find(parte), std::string::npos) << parte;
        for (const std::string& parte : caso.ausentes) EXPECT_EQ(xml.find(parte), std::string::npos) << parte;
        // Comparing the whole lists catches an extra, a missing or a misplaced alert, which
        // searching for single lines would not.
        EXPECT_EQ(escritor.Gerador.ListaDeAlertas, caso.alertas);
        if (caso.conferir) caso.conferir(xml, cfe);
    }
}

// Writing changes the caller's document: the writer sets indRegra from the fuel flag, whatever the
// item held. The two items start with the flag and the rule at odds, so both directions are seen.
TEST(CFeW, TheFuelFlagSetsTheRoundingRuleOfTheModel) {
    sat::TCFe cfe;
    CupomDeUmItem(cfe);
    cfe.Det.New() = cfe.Det[0];
    cfe.Det[0].Prod.EhCombustivel = true;
    // The second item is no fuel, yet asks for truncation; writing must turn it back to rounding.
    cfe.Det[1].Prod.indRegra = common::TpcnindRegra::irTruncamento;
    sat::TCFeW escritor(cfe);
    escritor.GerarXml(false);
    EXPECT_EQ(cfe.Det[0].Prod.indRegra, common::TpcnindRegra::irTruncamento);
    EXPECT_EQ(cfe.Det[1].Prod.indRegra, common::TpcnindRegra::irArredondamento);
    // The rule set by the flag reaches the text too, as the T after the fuel item's values.
    EXPECT_NE(
        escritor.Gerador.ArquivoFormatoXML.find("<vUnCom>12.500</vUnCom><vProd>25.00</vProd><indRegra>T</indRegra>"),
        std::string::npos);
}

TEST(CFeW, NamesItsFileAfterTheKeyDigits) {
    sat::TCFe cfe;
    // The "CFe" in front of the key must not show in the file name. Nothing has been generated
    // here, so the name depends on the key alone.
    cfe.infCFe.ID = "CFe35240327345678000162599000040190001234829136";
    EXPECT_EQ(sat::TCFeW(cfe).ObterNomeArquivo(), "35240327345678000162599000040190001234829136-cfe.xml");
}

}  // namespace
}  // namespace quorlen::test
