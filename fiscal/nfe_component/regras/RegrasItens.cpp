// The rows of each item: NCM, what an NFC-e item may not carry, the products
// of quantity and unit value, ICMS, ISSQN, GTINs, scale and maker, fuels and
// the traceability of batches and medicines.
#include <algorithm>
#include <iterator>

#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::regras {

namespace {

using common::TpcnCSOSNIcms;
using common::TpcnCSTIcms;
using Alvo = const TAlvoRegra&;
// Short names for the columns of kItens. The rows on batches and medicines write their scope in
// full, because there a.Entrada is an index into a list of the item.
constexpr auto Todos = TModeloRegra::Todos;
constexpr auto NFCe = TModeloRegra::NFCe;
constexpr auto Item = TEscopoRegra::Item;

// The CFOPs an NFC-e item may carry. A CFOP's digits are looked up as a part of
// this text, as the authority's list is written.
constexpr std::string_view kCFOPsNFCe = "XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933,5949";
// The CFOPs under which medicines may leave without batch traceability.
constexpr std::string_view kCFOPsMedicamentoSemRastro[] = {"5922", "6922", "5118", "6118",
                                                            "5119", "6119", "5120", "6120"};
// Liquefied petroleum gas: its unit is the kilogram and its origins add to 100%.
constexpr int32_t kGLP = 210203001;
// Compared after trimming but with its case kept: " SEM GTIN " means no GTIN, while "sem gtin"
// counts as a GTIN given.
constexpr std::string_view kSemGTIN = "SEM GTIN";

// Limits a row to notes of normal purpose. The amount rows E16 to E18 and the medicine row E34 use
// it, so they stay silent for a complementary or a returned note.
bool Normal(Alvo a) { return a.NFe.Ide.finNFe == nfe::TpcnFinalidadeNFe::fnNormal; }

// True when the item's ICMS CST is one of those listed.
bool CSTEntre(Alvo a, std::initializer_list<TpcnCSTIcms> csts) {
    return std::find(csts.begin(), csts.end(), a.Imposto().ICMS.CST) != csts.end();
}

// A GTIN given: not empty and not the "SEM GTIN" of products without one.
bool GTINInformado(std::string_view gtin) { return !Vazio(gtin) && platform::Trim(gtin) != kSemGTIN; }
// An empty text and "SEM GTIN" both count as absent here, whereas E28 objects only to the empty
// one: "SEM GTIN" is a valid way to fill the field.
bool GTINAusente(std::string_view gtin) { return !GTINInformado(gtin); }

// Gate of E22 to E24: they apply from the version 4 layout test on, and only to a GTIN given, so
// "SEM GTIN" never reaches the digit and prefix checks.
bool ChecaGTIN(Alvo a) { return Versao4(a.NFe) && GTINInformado(a.Prod().cEAN); }
// The same gate for the taxable unit, used by E25 to E27. E24 and E27 mirror each other: a GTIN in
// one of the two fields requires one in the other.
bool ChecaGTINTributavel(Alvo a) { return Versao4(a.NFe) && GTINInformado(a.Prod().cEANTrib); }

// Valid only in rows of scope Rastro, where a.Entrada is an index into the item's batches; in a
// row of scope Med the same number points into the medicines.
const nfe::TRastroCollectionItem& Rastro(Alvo a) { return a.Prod().rastro.Items(a.Entrada); }

// Each row holds its identifier, the rejection code, the models and scope it applies to, a test
// and the message. The test answers true when the rule is broken, so a new row must describe the
// fault and not the correct state. The lambdas capture nothing and take what they need from the
// target. In E4, a Pos of zero means the CFOP is not in the text: "5102" is found at position 11
// and passes.
constexpr TRegraNegocio kItens[] = {
    {"E1", 777, Todos, Item,
     [](Alvo a) { return !ItemDeServico(*a.Item) && platform::LengthCP(platform::Trim(a.Prod().NCM)) < 8; },
     "777-Rejeição: Obrigatória a informação do NCM completo"},
    {"E2", 383, NFCe, Item,
     [](Alvo a) {
         const TpcnCSOSNIcms csosn = a.Imposto().ICMS.CSOSN;
         return csosn == TpcnCSOSNIcms::csosn101 || csosn == TpcnCSOSNIcms::csosn201 ||
                csosn == TpcnCSOSNIcms::csosn202 || csosn == TpcnCSOSNIcms::csosn203;
     },
     "383-Rejeição: NFC-e Item com CSOSN indevido"},
    {"E3", 766, NFCe, Item,
     [](Alvo a) {
         // CST 51 is tested again by E10, so an NFC-e item with it breaks both 766 and 740.
         return CSTEntre(a, {TpcnCSTIcms::cst10, TpcnCSTIcms::cst30, TpcnCSTIcms::cst50, TpcnCSTIcms::cst51,
                             TpcnCSTIcms::cst70});
     },
     "766-Rejeição: NFC-e Item com CST indevido"},
    {"E4", 725, NFCe, Item, [](Alvo a) { return platform::Pos(platform::OnlyNumber(a.Prod().CFOP), kCFOPsNFCe) == 0; },
     "725-Rejeição: NFC-e com CFOP inválido"},
    {"E5", 774, NFCe, Item, [](Alvo a) { return a.Prod().IndTot == nfe::TpcnIndicadorTotal::itNaoSomaTotalNFe; },
     "774-Rejeição: NFC-e com indicador de item não participante do total"},
    {"E6", 736, NFCe, Item, [](Alvo a) { return !a.Prod().veicProd.chassi.empty(); },
     "736-Rejeição: NFC-e com grupo de Veículos novos"},
    {"E7", 737, NFCe, Item, [](Alvo a) { return a.Prod().med.Count() > 0; },
     "737-Rejeição: NFC-e com grupo de Medicamentos"},
    {"E8", 738, NFCe, Item, [](Alvo a) { return a.Prod().arma.Count() > 0; },
     "738-Rejeição: NFC-e com grupo de Armamentos"},
    {"E9", 348, NFCe, Item, [](Alvo a) { return !a.Prod().nRECOPI.empty(); },
     "348-Rejeição: NFC-e com grupo RECOPI"},
    {"E10", 740, NFCe, Item, [](Alvo a) { return a.Imposto().ICMS.CST == TpcnCSTIcms::cst51; },
     "740-Rejeição: NFC-e com CST 51-Diferimento"},
    {"E11", 741, NFCe, Item, [](Alvo a) { return CSTEntre(a, {TpcnCSTIcms::cstPart10, TpcnCSTIcms::cstPart90}); },
     "741-Rejeição: NFC-e com Partilha de ICMS entre UF"},
    {"E12", 742, NFCe, Item,
     [](Alvo a) {
         const nfe::TIPI& ipi = a.Imposto().IPI;
         // The amounts are compared with zero rather than tested for being positive, so a negative
         // one also counts as IPI data. The framing code alone is enough to break the row.
         return !ipi.cEnq.empty() || ipi.vBC != 0 || ipi.qUnid != 0 || ipi.vUnid != 0 || ipi.pIPI != 0 ||
                ipi.vIPI != 0;
     },
     "742-Rejeição: NFC-e com grupo do IPI"},
    {"E13", 743, NFCe, Item,
     [](Alvo a) {
         const nfe::TII& ii = a.Imposto().II;
         // A CFOP starting with 3 marks an entry from abroad and breaks the row even when the II
         // amounts are all zero: "3102" gives "3".
         return AlgumPositivo({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF}) || platform::Copy(a.Prod().CFOP, 1, 1) == "3";
     },
     "743-Rejeição: NFC-e com grupo do II"},
    {"E14", 746, NFCe, Item,
     [](Alvo a) {
         const nfe::TPISST& st = a.Imposto().PISST;
         // Covers both ways of charging the tax, by percentage (vBc, pPis) and by quantity
         // (qBCProd, vAliqProd), as well as the resulting amount; one of them is enough.
         return AlgumPositivo({st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS});
     },
     "746-Rejeição: NFC-e com grupo do PIS-ST"},
    {"E15", 749, NFCe, Item,
     [](Alvo a) {
         const nfe::TCOFINSST& st = a.Imposto().COFINSST;
         return AlgumPositivo({st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS});
     },
     "749-Rejeição: NFC-e com grupo da COFINS-ST"},
    {"E16", 629, Todos, Item,
     [](Alvo a) {
         // The tolerance of 0.01 absorbs the rounding of vProd: 3 units at 3.333 give 9.999, which
         // agrees with 10.00 but not with 10.02.
         return Normal(a) &&
                DifereMaisQue(a.Prod().vUnCom * a.Prod().qCom.ToDouble(), a.Prod().vProd.ToDouble(), 0.01);
     },
     "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial"},
    {"E17", 630, Todos, Item,
     [](Alvo a) {
         // The same product in the taxable unit, which may differ from the commercial one: 2 boxes
         // at 12.00 and 24 pieces at 1.00 both have to give a vProd of 24.00.
         return Normal(a) &&
                DifereMaisQue(a.Prod().vUnTrib * a.Prod().qTrib.ToDouble(), a.Prod().vProd.ToDouble(), 0.01);
     },
     "630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável"},
    {"E18", 528, Todos, Item,
     [](Alvo a) {
         const nfe::TICMS& icms = a.Imposto().ICMS;
         // pICMS is a percentage, hence the division by 100: 18 on a base of 250.00 gives 45.00,
         // so a vICMS of 45.05 breaks the row. Items with a CST outside the four listed are not
         // compared.
         return CSTEntre(a, {TpcnCSTIcms::cst00, TpcnCSTIcms::cst10, TpcnCSTIcms::cst20, TpcnCSTIcms::cst70}) &&
                Normal(a) &&
                DifereMaisQue(icms.pICMS.ToDouble() / 100 * icms.vBC.ToDouble(), icms.vICMS.ToDouble(), 0.01);
     },
     "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota"},
    {"E19", 625, Todos, Item,
     [](Alvo a) {
         // Joins a field of the item with one of the note: the reason for the relief stands in the
         // item's ICMS, the registration in the recipient.
         return a.Imposto().ICMS.motDesICMS == nfe::TpcnMotivoDesoneracaoICMS::mdiSuframa && a.NFe.Dest.ISUF.empty();
     },
     "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM"},
    {"E20", 530, Todos, Item,
     [](Alvo a) {
         const nfe::TISSQN& issqn = a.Imposto().ISSQN;
         // The item counts as taxed by ISSQN as soon as an amount, the municipality or the service
         // code is filled. Without any of them, a missing municipal registration is accepted.
         return a.NFe.Emit.IM.empty() && (AlgumPositivo({issqn.vBC, issqn.vAliq, issqn.vISSQN}) ||
                                          issqn.cMunFG > 0 || !issqn.cListServ.empty());
     },
     "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal"},
    {"E21", 287, Todos, Item,
     [](Alvo a) {
         const int32_t municipio = a.Imposto().ISSQN.cMunFG;
         // Zero means no municipality was given and passes; only a positive code is validated.
         return municipio > 0 && !common::CodigoMunicipioValido(municipio);
     },
     "287-Rejeição: Código Município do FG - ISSQN: dígito inválido"},
    {"E22", 611, Todos, Item, [](Alvo a) { return ChecaGTIN(a) && !common::GTINValido(a.Prod().cEAN); },
     "611-Rejeição: GTIN (cEAN) inválido"},
    {"E23", 882, Todos, Item, [](Alvo a) { return ChecaGTIN(a) && !common::PrefixoGTINValido(a.Prod().cEAN); },
     "882-Rejeição: GTIN (cEAN) com prefixo inválido"},
    {"E24", 885, Todos, Item, [](Alvo a) { return ChecaGTIN(a) && GTINAusente(a.Prod().cEANTrib); },
     "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável"},
    {"E25", 612, Todos, Item,
     [](Alvo a) { return ChecaGTINTributavel(a) && !common::GTINValido(a.Prod().cEANTrib); },
     "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido"},
    {"E26", 884, Todos, Item,
     [](Alvo a) { return ChecaGTINTributavel(a) && !common::PrefixoGTINValido(a.Prod().cEANTrib); },
     "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido"},
    {"E27", 886, Todos, Item, [](Alvo a) { return ChecaGTINTributavel(a) && GTINAusente(a.Prod().cEAN); },
     "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN"},
    {"E28", 889, Todos, Item, [](Alvo a) { return Versao4(a.NFe) && Vazio(a.Prod().cEAN); },
     "889-Rejeição: Obrigatória a informação do GTIN para o produto"},
    {"E29", 879, Todos, Item,
     [](Alvo a) {
         // Asks only for the presence of the maker's CNPJ; whether it is valid is left to E30.
         return Versao4(a.NFe) && a.Prod().indEscala == nfe::TpcnIndEscala::ieNaoRelevante && a.Prod().CNPJFab.empty();
     },
     "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante"},
    {"E30", 489, Todos, Item,
     [](Alvo a) {
         // An empty CNPJFab passes here, as its absence matters only to E29.
         return Versao4(a.NFe) && !a.Prod().CNPJFab.empty() && !common::CNPJValido(a.Prod().CNPJFab);
     },
     "489-Rejeição: CNPJFab informado inválido (DV ou zeros)"},
    {"E31", 854, Todos, Item,
     [](Alvo a) {
         // The unit is compared in upper case, so "kg" and "KG" both pass, while "UN" breaks the
         // row.
         return Versao4(a.NFe) && a.Prod().comb.cProdANP == kGLP && platform::UpperCaseText(a.Prod().uTrib) != "KG";
     },
     "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado"},
    {"E32", 877, Todos, TEscopoRegra::Rastro,
     [](Alvo a) { return Versao4(a.NFe) && Rastro(a).dFab > a.NFe.Ide.dEmi; },
     "877-Rejeição: Data de fabricação maior que a data de processamento"},
    {"E33", 870, Todos, TEscopoRegra::Rastro,
     [](Alvo a) { return Versao4(a.NFe) && Rastro(a).dFab > Rastro(a).dVal; },
     "870-Rejeição: Data de validade incompatível com data de fabricação"},
    {"E34", 873, Todos, TEscopoRegra::Med,
     [](Alvo a) {
         const nfe::TProd& prod = a.Prod();
         const auto presenca = a.NFe.Ide.indPres;
         // The CFOP must equal an entry exactly as written, whereas E4 compares its digits only.
         const bool semRastroPermitido =
             std::find(std::begin(kCFOPsMedicamentoSemRastro), std::end(kCFOPsMedicamentoSemRastro), prod.CFOP) !=
             std::end(kCFOPsMedicamentoSemRastro);
         // a.Entrada is an index into med here, as the row has scope Med. The row breaks only if
         // all conditions hold together: a medicine with an ANVISA code, no batch on the item, and
         // a normal outgoing note not sold by internet or telephone under an exempt CFOP. A single
         // batch on the item satisfies it for whichever medicine is tested.
         return Versao4(a.NFe) && !prod.med.Items(a.Entrada).cProdANVISA.empty() && prod.rastro.Count() == 0 &&
                Normal(a) && presenca != nfe::TpcnPresencaComprador::pcInternet &&
                presenca != nfe::TpcnPresencaComprador::pcTeleatendimento && !semRastroPermitido &&
                a.NFe.Ide.tpNF == common::TpcnTipoNFe::tnSaida;
     },
     "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade"},
    {"E35", 461, Todos, Item,
     [](Alvo a) {
         const nfe::TComb& comb = a.Prod().comb;
         // Any code other than kGLP is tested, so an item that is no fuel at all must not carry
         // these percentages either.
         return Versao4(a.NFe) && comb.cProdANP != kGLP && AlgumPositivo({comb.pGLP, comb.pGNn, comb.pGNi});
     },
     "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP"},
    {"E36", 855, Todos, Item,
     [](Alvo a) {
         const nfe::TComb& comb = a.Prod().comb;
         // There is no tolerance: 60 + 30 + 10 passes and 60 + 30 + 9.99 does not. Three
         // percentages left at zero break the row too.
         return Versao4(a.NFe) && comb.cProdANP == kGLP && comb.pGLP + comb.pGNn + comb.pGNi != 100;
     },
     "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100"},
};

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run.
std::span<const TRegraNegocio> RegrasItens() { return kItens; }

}  // namespace quorlen::nfecomp::regras
