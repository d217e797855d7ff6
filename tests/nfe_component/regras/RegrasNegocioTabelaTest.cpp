// One row per rule: a small change to a valid baseline that trips the rule,
// with the exact line it must add and any other rule the same change trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"
#include "tests/nfe_component/regras/RegrasNegocioSupport.h"

namespace quorlen::test {
namespace {

using common::TpcnTipoEmissao;
using nfe::TNFe;
using nfecomp::TContextoRegras;
using platform::Currency;
using platform::IncMinute;

// Short names for the baseline column of the rows below. Here NFe is a baseline, while the model
// class is TNFe.
constexpr auto NFe = TBase::NFe;
constexpr auto NFCe = TBase::NFCe;

// Items are counted from 0 here but from 1 in the messages, so a change made through Prod(n, 1) is
// reported as [nItem: 2]. The helpers return references, so that a row writes straight into the
// note.
nfe::TProd& Prod(TNFe& n, int item) { return n.Det.Items(item).Prod; }
nfe::TImposto& Imposto(TNFe& n, int item) { return n.Det.Items(item).Imposto; }
// Most rows of the F group change just one of these totals and leave the items as they are, so
// that the total no longer matches the sum of the items. F5 does it the other way round and
// changes an item.
nfe::TICMSTot& Tot(TNFe& n) { return n.Total.ICMSTot; }
// The call is qualified so that it reaches the helper of namespace test and not this function
// again.
Currency M(std::string_view texto) { return test::M(texto); }

// Contingency with its justification, the key following the new emission type.
void Contingencia(TNFe& n, TpcnTipoEmissao tipo) {
    n.Ide.tpEmis = tipo;
    // A contingency note without this text trips 557, which is the failure row A16 gets by
    // clearing the field again.
    n.Ide.xJust = "Falha de comunicacao com a SEFAZ";
    // Has to come after tpEmis is set, because the emission type is one of the parts of the key. A
    // key left as it was would add 502 to the failures of the row. The contingency date is not
    // part of the key, so rows may change it afterwards.
    Rechavear(n);
}

// A home delivery with the place and the carrier it needs.
void EntregaCompleta(TNFe& n) {
    // The NFC-e rows B11, B14 and B20 start from this complete delivery and then spoil one thing
    // each: the issuer's state, the street or the carrier's name. On an NF-e the same indicator is
    // itself a failure, 794, as row C11 shows.
    n.Ide.indPres = nfe::TpcnPresencaComprador::pcEntregaDomicilio;
    n.Entrega.xLgr = "Rua das Acacias";
    // A CNPJ with correct check digits. Ending in 82 instead of 81 it would trip 542, the way row
    // A31 does.
    n.Transp.Transporta.CNPJCPF = "11222333000181";
    n.Transp.Transporta.xNome = "Entregas Rapidas";
}

// A complementary note referring to one paper note of the issuer.
nfe::TRefNF& ComplementarDeUmaNota(TNFe& n) {
    n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar;
    // The NF-e baseline comes with two referenced notes, and a complementary note with more than
    // one trips 255, so the list is emptied before the single reference is added.
    n.Ide.NFref.Clear();
    nfe::TRefNF& ref = n.Ide.NFref.Add().RefNF;
    // Issuer and state agree with the note itself, so the result trips nothing yet. Row C8 then
    // changes just the CNPJ to get 269, and row C9 just the state to get 678.
    ref.CNPJ = n.Emit.CNPJCPF;
    ref.cUF = 35;
    ref.nNF = 77;
    // The reference points into the note's own collection, so what the caller changes through it
    // changes the note.
    return ref;
}

// Sets the three fields that have to agree for a foreign destination: the operation, the state EX
// and the municipality 9999999. The rows that use it overwrite one field afterwards, so they must
// call this first.
void Exterior(TNFe& n) {
    n.Ide.idDest = nfe::TpcnDestinoOperacao::doExterior;
    n.Dest.EnderDest.UF = "EX";
    n.Dest.EnderDest.cMun = 9999999;
}

// The invoice's installments. A note without two of them (the NFC-e, where the
// NF-e rows are tried too) gets two monthly ones first.
nfe::TDupCollection& Parcelas(TNFe& n) {
    // Does nothing when the note already has two installments, so the NF-e rows work on the
    // fixture's own.
    while (n.Cobr.Dup.Count() < 2) {
        nfe::TDupCollectionItem& parcela = n.Cobr.Dup.Add();
        // Count() is read after Add() and already includes the new installment. An empty list
        // therefore gets "001" due 30 days after the emission and "002" due 60 days after it.
        parcela.nDup = "00" + std::to_string(n.Cobr.Dup.Count());
        parcela.dVenc = platform::DateOf(n.Ide.dEmi) + 30 * n.Cobr.Dup.Count();
    }
    return n.Cobr.Dup;
}

// One row of the table. The text members keep it from being a constant expression, which is why
// the rows live in a function-local static and not in a constexpr array like the ones with plain
// text pointers.
struct TCasoRegra {
    // Group letter and number within the group. It must be the Id of the engine's rule at the same
    // position.
    std::string_view id;
    int codigo;
    TBase base;
    // A plain function pointer, so the lambdas in the rows cannot capture anything; whatever they
    // need comes from the note, the settings or the pinned clock.
    TMutacao mutar;
    // Compared with a whole failure line, character by character. The space that ends the texts of
    // A3 and A23 is therefore part of the expected value, and so is the item suffix in the E
    // group.
    std::string mensagem;
    // Other rules the same change trips, by code.
    std::vector<int> tambem = {};
};

// The rows are built on the first call and shared by the three tests. Their order matters, because
// HasOneRowPerRuleOfTheEngineInItsOrder compares them with the engine's table position by
// position; a new rule needs its row at the same place.
const std::vector<TCasoRegra>& Casos() {
    static const std::vector<TCasoRegra> casos = {
        // ---- every note ----
        {"A1", 701, NFe, [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.00; },
         "701-Rejeição: Versão inválida", {768}},
        {"A2", 502, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.serie = 2; },
         "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
        {"A3", 897, NFe,
         [](TNFe& n, TContextoRegras&) {
             // A numeric code equal to the note's number is what 897 refuses.
             n.Ide.cNF = n.Ide.nNF;
             // The numeric code is part of the key, so without a new key the row would trip 502 as
             // well.
             Rechavear(n);
         },
         "897-Rejeição: Código numérico em formato inválido "},
        {"A4", 226, NFe, [](TNFe&, TContextoRegras& c) { c.UFCodigo = 33; },
         "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
        {"A5", 703, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.dEmi = IncMinute(platform::Now(), 6); },
         "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
        {"A6", 228, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The clock was pinned before this line runs and does not follow the date, so the
             // note is now 31 days and one minute old.
             n.Ide.dEmi -= 31;
             // Going back 31 days always lands in an earlier month, since no month is longer than
             // that, and the key holds the month. Row A5 moves the date by minutes only and needs
             // no new key.
             Rechavear(n);
         },
         "228-Rejeição: Data de Emissão muito atrasada"},
        {"A7", 253, NFe, [](TNFe& n, TContextoRegras&) { n.infNFe.ID.back() = '5'; },
         "253-Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {"A8", 270, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.cMunFG = 3550309; },
         "270-Rejeição: Código Município do Fato Gerador: dígito inválido"},
        {"A9", 271, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.cMunFG = 3304557; },
         "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente"},
        {"A10", 570, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The note says SCAN while the settings stay at normal emission, which trips 570. Row
             // A11 is the reverse: the settings say SCAN and the note stays normal, which trips
             // 571.
             n.Ide.tpEmis = TpcnTipoEmissao::teSCAN;
             Rechavear(n);
         },
         "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"},
        {"A11", 571, NFe, [](TNFe&, TContextoRegras& c) { c.FormaEmissao = TpcnTipoEmissao::teSCAN; },
         "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN"},
        {"A12", 713, NFe, [](TNFe&, TContextoRegras& c) { c.FormaEmissao = TpcnTipoEmissao::teSVCAN; },
         "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada"},
        {"A13", 252, NFe, [](TNFe&, TContextoRegras& c) { c.Ambiente = common::TpcnTipoAmbiente::taProducao; },
         "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
         "ambiente do Web Service)"},
        {"A14", 370, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Ide.procEmi = common::TpcnProcessoEmissao::peAvulsaFisco;
             // The justification that Contingencia() fills in keeps 557 quiet, so 370 is the only
             // failure left.
             Contingencia(n, TpcnTipoEmissao::teContingencia);
         },
         "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido"},
        {"A15", 556, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.xJust = "Sem motivo"; },
         "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
        {"A16", 557, NFe,
         [](TNFe& n, TContextoRegras&) {
             Contingencia(n, TpcnTipoEmissao::teContingencia);
             // Cleared after the call, because Contingencia() writes this field.
             n.Ide.xJust.clear();
         },
         "557-A Justificativa de entrada em contingência deve ser informada"},
        {"A17", 558, NFe,
         [](TNFe& n, TContextoRegras&) {
             Contingencia(n, TpcnTipoEmissao::teContingencia);
             // Six minutes after the pinned clock, one more than a 5-minute allowance would take.
             // The emission date stays valid, so 703 does not join.
             n.Ide.dhCont = IncMinute(platform::Now(), 6);
         },
         "558-Rejeição: Data de entrada em contingência posterior a data de recebimento"},
        {"A18", 569, NFe,
         [](TNFe& n, TContextoRegras&) {
             Contingencia(n, TpcnTipoEmissao::teContingencia);
             // Counted from the emission, which is one minute before the pinned clock, so this is
             // just over 31 days back. The emission itself does not move, and 228 stays quiet.
             n.Ide.dhCont = n.Ide.dEmi - 31;
         },
         "569-Rejeição: Data de entrada em contingência muito atrasada"},
        {"A19", 207, NFe, [](TNFe& n, TContextoRegras&) { n.Emit.CNPJCPF = "11222333000182"; },
         "207-Rejeição: CNPJ do emitente inválido", {502}},
        {"A20", 272, NFe, [](TNFe& n, TContextoRegras&) { n.Emit.EnderEmit.cMun = 3550309; },
         "272-Rejeição: Código Município do Emitente: dígito inválido"},
        {"A21", 273, NFe, [](TNFe& n, TContextoRegras&) { n.Emit.EnderEmit.cMun = 3304557; },
         "273-Rejeição: Código Município do Emitente: difere da UF do emitente", {226}},
        {"A22", 229, NFe, [](TNFe& n, TContextoRegras&) { n.Emit.IE.clear(); },
         "229-Rejeição: IE do emitente não informada", {209}},
        {"A23", 209, NFe, [](TNFe& n, TContextoRegras&) { n.Emit.IE = "110042490115"; },
         "209-Rejeição: IE do emitente inválida "},
        {"A24", 208, NFe, [](TNFe& n, TContextoRegras&) { n.Dest.CNPJCPF = "11222333000182"; },
         "208-Rejeição: CNPJ do destinatário inválido"},
        {"A25", 513, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Retirada.UF = "EX";
             // With state EX any code but 9999999 is refused, and this check stands in for the
             // digit and state checks of the next two rows, whose codes do not appear here.
             n.Retirada.cMun = 9900000;
         },
         "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\""},
        {"A26", 276, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Retirada.UF = "SP";
             n.Retirada.xMun = "Sao Paulo";
             // The first two digits of a municipality code give the state and the last one is a
             // check digit. 3550308 is a correct code, so 3550309 fails on the digit alone; its 35
             // still agrees with SP, which keeps 277 quiet.
             n.Retirada.cMun = 3550309;
         },
         "276-Rejeição: Código Município do Local de Retirada: dígito inválido"},
        {"A27", 277, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Retirada.UF = "SP";
             // The opposite of the row before: 3304557 has a correct check digit, but its 33 is
             // not the 35 of SP.
             n.Retirada.cMun = 3304557;
         },
         "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"},
        {"A28", 515, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The delivery place follows the same pattern as the place of withdrawal: first EX
             // with a wrong code, then a wrong check digit, then a code of another state.
             n.Entrega.UF = "EX";
             n.Entrega.cMun = 9900000;
         },
         "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\""},
        {"A29", 278, NFe, [](TNFe& n, TContextoRegras&) { n.Entrega.cMun = 3304558; },
         "278-Rejeição: Código Município do Local de Entrega: dígito inválido"},
        {"A30", 279, NFe, [](TNFe& n, TContextoRegras&) { n.Entrega.cMun = 3550308; },
         "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"},
        {"A31", 542, NFe, [](TNFe& n, TContextoRegras&) { n.Transp.Transporta.CNPJCPF = "11222333000182"; },
         "542-Rejeição: CNPJ do Transportador inválido"},
        {"A32", 543, NFe, [](TNFe& n, TContextoRegras&) { n.Transp.Transporta.CNPJCPF = "12345678900"; },
         "543-Rejeição: CPF do Transportador inválido"},
        {"A33", 559, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The number is the one that row A34 spoils by its last digit, 115 instead of 114.
             n.Transp.Transporta.IE = "110042490114";
             // A state registration is checked by the rules of its state, so with the state gone
             // the number cannot pass either and 544 joins 559.
             n.Transp.Transporta.UF.clear();
         },
         "559-Rejeição: UF do Transportador não informada", {544}},
        {"A34", 544, NFe, [](TNFe& n, TContextoRegras&) { n.Transp.Transporta.IE = "110042490115"; },
         "544-Rejeição: IE do Transportador inválida"},

        // ---- NFC-e ----
        {"B1", 704, NFCe, [](TNFe& n, TContextoRegras&) { n.Ide.dEmi = IncMinute(platform::Now(), -6); },
         "704-Rejeição: NFC-e com Data-Hora de emissão atrasada"},
        {"B2", 705, NFCe, [](TNFe& n, TContextoRegras&) { n.Ide.dSaiEnt = n.Ide.dEmi; },
         "705-Rejeição: NFC-e com data de entrada/saída"},
        {"B3", 706, NFCe, [](TNFe& n, TContextoRegras&) { n.Ide.tpNF = common::TpcnTipoNFe::tnEntrada; },
         "706-Rejeição: NFC-e para operação de entrada"},
        {"B4", 707, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Ide.idDest = nfe::TpcnDestinoOperacao::doInterestadual; },
         "707-NFC-e para operação interestadual ou com o exterior"},
        {"B5", 709, NFCe, [](TNFe& n, TContextoRegras&) { n.Ide.tpImp = common::TpcnTipoImpressao::tiRetrato; },
         "709-Rejeição: NFC-e com formato de DANFE inválido"},
        {"B6", 782, NFCe,
         [](TNFe& n, TContextoRegras&) {
             // Rule 570 looks at the emission type of an NFC-e too, so it fires here beside the
             // rule that belongs to the NFC-e alone. The same holds for the SVC in the next row.
             n.Ide.tpEmis = TpcnTipoEmissao::teSCAN;
             Rechavear(n);
         },
         "782-Rejeição: NFC-e não é autorizada pelo SCAN", {570}},
        {"B7", 783, NFCe,
         [](TNFe& n, TContextoRegras&) {
             n.Ide.tpEmis = TpcnTipoEmissao::teSVCRS;
             // Keeps 502 out of the result, since the key would still carry the emission type of
             // the fixture.
             Rechavear(n);
         },
         "783-Rejeição: NFC-e não é autorizada pela SVC", {570}},
        {"B8", 715, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar; },
         "715-Rejeição: Rejeição: NFC-e com finalidade inválida"},
        {"B9", 716, NFCe, [](TNFe& n, TContextoRegras&) { n.Ide.indFinal = nfe::TpcnConsumidorFinal::cfNao; },
         "716-Rejeição: NFC-e em operação não destinada a consumidor final"},
        {"B10", 717, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Ide.indPres = nfe::TpcnPresencaComprador::pcInternet; },
         "717-Rejeição: NFC-e em operação não presencial"},
        {"B11", 785, NFCe,
         [](TNFe& n, TContextoRegras&) {
             EntregaCompleta(n);
             // No municipality code or state registration belongs to a state XX, so the two
             // municipality comparisons, 271 and 273, fail along with the registration check, 209.
             n.Emit.EnderEmit.UF = "XX";
         },
         "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF", {271, 273, 209}},
        {"B12", 708, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Ide.NFref.Add().refNFe = "35240111222333000181550010000001231407192834"; },
         "708-Rejeição: NFC-e não pode referenciar documento fiscal"},
        {"B13", 718, NFCe, [](TNFe& n, TContextoRegras&) { n.Emit.IEST = "110042490114"; },
         "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"},
        {"B14", 787, NFCe,
         [](TNFe& n, TContextoRegras&) {
             EntregaCompleta(n);
             // A single space, not an empty text: a blank street must count as missing. It is set
             // after EntregaCompleta(), which would otherwise fill it in again.
             n.Entrega.xLgr = " ";
         },
         "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"},
        {"B15", 789, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Dest.indIEDest = common::TpcnindIEDest::inContribuinte; },
         "789-Rejeição: NFC-e para destinatário contribuinte de ICMS"},
        {"B16", 729, NFCe, [](TNFe& n, TContextoRegras&) { n.Dest.IE = "110042490114"; },
         "729-Rejeição: NFC-e com informação da IE do destinatário"},
        {"B17", 730, NFCe, [](TNFe& n, TContextoRegras&) { n.Dest.ISUF = "100000001"; },
         "730-Rejeição: NFC-e com Inscrição Suframa"},
        {"B18", 753, NFCe,
         [](TNFe& n, TContextoRegras&) { n.Transp.modFrete = nfe::TpcnModalidadeFrete::mfContaEmitente; },
         "753-Rejeição: NFC-e com Frete"},
        {"B19", 754, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.Transporta.xMun = "Campinas"; },
         "754-Rejeição: NFC-e com dados do Transportador"},
        {"B20", 786, NFCe,
         [](TNFe& n, TContextoRegras&) {
             EntregaCompleta(n);
             // The CNPJ stays, so this shows that a carrier without a name is already too little
             // for a home delivery.
             n.Transp.Transporta.xNome.clear();
         },
         "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"},
        {"B21", 755, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.retTransp.cMunFG = 3550308; },
         "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"},
        {"B22", 756, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.veicTransp.RNTC = "123456"; },
         "756-Rejeição: NFC-e com dados do veículo de Transporte"},
        {"B23", 757, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.Reboque.Add().placa = "XYZ9A87"; },
         "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"},
        {"B24", 758, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.vagao = "V-12"; },
         "758-Rejeição: NFC-e com dados do Vagão de Transporte"},
        {"B25", 759, NFCe, [](TNFe& n, TContextoRegras&) { n.Transp.balsa = "B-3"; },
         "759-Rejeição: NFC-e com dados da Balsa de Transporte"},
        {"B26", 760, NFCe, [](TNFe& n, TContextoRegras&) { n.Cobr.Fat.vLiq = M("1.00"); },
         "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"},
        {"B27", 769, NFCe,
         [](TNFe& n, TContextoRegras&) {
             // With no payments left their sum is zero, below the total of the note, which is why
             // 865 joins 769.
             n.pag.Clear();
             // The change amount is a field beside the payments and is set to zero explicitly, so
             // that no change is claimed against an empty list.
             n.pag.vTroco = 0;
         },
         "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento", {865}},
        {"B28", 762, NFCe, [](TNFe& n, TContextoRegras&) { n.compra.xCont = "CT-9"; },
         "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"},
        {"B29", 763, NFCe, [](TNFe& n, TContextoRegras&) { n.cana.deduc.Add().xDed = "Frete"; },
         "763-Rejeição: NFC-e com dados de aquisição de Cana"},

        // ---- NF-e ----
        {"C1", 504, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.dSaiEnt = n.Ide.dEmi + 31; },
         "504-Rejeição: Data de Entrada/Saída posterior ao permitido"},
        {"C2", 505, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.dSaiEnt = n.Ide.dEmi - 31; },
         "505-Rejeição: Data de Entrada/Saída anterior ao permitido", {506}},
        {"C3", 506, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.dSaiEnt = IncMinute(n.Ide.dEmi, -60); },
         "506-Rejeição: Data de Saída menor que a Data de Emissão"},
        {"C4", 710, NFe, [](TNFe& n, TContextoRegras&) { n.Ide.tpImp = common::TpcnTipoImpressao::tiNFCe; },
         "710-Rejeição: NF-e com formato de DANFE inválido"},
        {"C5", 711, NFe, [](TNFe& n, TContextoRegras&) { Contingencia(n, TpcnTipoEmissao::teOffLine); },
         "711-Rejeição: NF-e com contingência off-line"},
        {"C6", 254, NFe,
         [](TNFe& n, TContextoRegras&) {
             // Changing the purpose alone would leave the two referenced notes in place and trip
             // 255, which is exactly what the next row does. Only the emptied list gives 254.
             n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar;
             n.Ide.NFref.Clear();
         },
         "254-Rejeição: NF-e complementar não possui NF referenciada"},
        {"C7", 255, NFe,
         [](TNFe& n, TContextoRegras&) { n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar; },
         "255-Rejeição: NF-e complementar possui mais de uma NF referenciada"},
        {"C8", 269, NFe, [](TNFe& n, TContextoRegras&) { ComplementarDeUmaNota(n).CNPJ = "98765432000198"; },
         "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"},
        {"C9", 678, NFe, [](TNFe& n, TContextoRegras&) { ComplementarDeUmaNota(n).cUF = 33; },
         "678-Rejeição: NF referenciada com UF diferente da NF-e complementar"},
        {"C10", 321, NFe,
         [](TNFe& n, TContextoRegras&) {
             // A return must be marked as having no payment, but the baseline keeps its payment,
             // so 871 fires too. Row G5 makes this same change with the references left in and
             // gets 871 alone.
             n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnDevolucao;
             n.Ide.NFref.Clear();
         },
         "321-Rejeição: NF-e devolução não possui NF referenciada", {871}},
        {"C11", 794, NFe,
         [](TNFe& n, TContextoRegras&) { n.Ide.indPres = nfe::TpcnPresencaComprador::pcEntregaDomicilio; },
         "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"},
        {"C12", 237, NFe, [](TNFe& n, TContextoRegras&) { n.Dest.CNPJCPF = "12345678900"; },
         "237-Rejeição: CPF do destinatário inválido"},
        {"C13", 721, NFe, [](TNFe& n, TContextoRegras&) { n.Dest.CNPJCPF = " "; },
         "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"},
        {"C14", 723, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Ide.idDest = nfe::TpcnDestinoOperacao::doInterna;
             // The recipient is in another state, and an internal operation of that kind trips 773
             // unless the buyer is present, as row C20 shows. Marking the buyer as present leaves
             // just 723.
             n.Ide.indPres = nfe::TpcnPresencaComprador::pcPresencial;
             n.Dest.idEstrangeiro = "P-4471";
         },
         "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final"},
        {"C15", 724, NFe, [](TNFe& n, TContextoRegras&) { n.Dest.xNome = "  "; },
         "724-Rejeição: NF-e sem o nome do destinatário"},
        {"C16", 726, NFe, [](TNFe& n, TContextoRegras&) { n.Dest.EnderDest.xLgr.clear(); },
         "726-Rejeição: NF-e sem a informação de endereço do destinatário"},
        {"C17", 509, NFe,
         [](TNFe& n, TContextoRegras&) {
             Exterior(n);
             // Overwrites the 9999999 that Exterior() has just set; the order of the two lines
             // matters.
             n.Dest.EnderDest.cMun = 3304557;
         },
         "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"},
        {"C18", 727, NFe,
         [](TNFe& n, TContextoRegras&) { n.Ide.idDest = nfe::TpcnDestinoOperacao::doExterior; },
         "727-Rejeição: Operação com Exterior e UF diferente de EX"},
        {"C19", 771, NFe,
         [](TNFe& n, TContextoRegras&) {
             Exterior(n);
             // Takes back only the operation type, so that the address still says EX while the
             // sale claims to be interstate.
             n.Ide.idDest = nfe::TpcnDestinoOperacao::doInterestadual;
         },
         "771-Rejeição: Operação Interestadual e UF de destino com EX"},
        {"C20", 773, NFe,
         [](TNFe& n, TContextoRegras&) { n.Ide.idDest = nfe::TpcnDestinoOperacao::doInterna; },
         "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"},
        {"C21", 790, NFe,
         [](TNFe& n, TContextoRegras&) {
             Exterior(n);
             // Operation, state and municipality agree with each other here, so the recipient's
             // taxpayer status is the only thing left to refuse.
             n.Dest.indIEDest = common::TpcnindIEDest::inIsento;
         },
         "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"},
        {"C22", 769, NFe, [](TNFe& n, TContextoRegras&) { n.pag.Clear(); },
         "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento"},
        {"C23", 768, NFe, [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.10; },
         "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"},
        {"C24", 864, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Ide.indPres = nfe::TpcnPresencaComprador::pcPresencialForaEstabelecimento;
             // The baseline's two referenced notes would satisfy the rule, so they have to go.
             n.Ide.NFref.Clear();
         },
         "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
         "referenciada"},
        {"C25", 868, NFe, [](TNFe& n, TContextoRegras&) { n.Transp.Reboque.Add().placa = "XYZ9A87"; },
         "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados"},
        {"C26", 895, NFe,
         [](TNFe& n, TContextoRegras&) {
             n.Cobr.Fat.vDesc = M("30.00");
             // 28.60 less 30.00 is -1.40, so the net amount still agrees with the other two and
             // 896 stays quiet. Row C27 changes only the net amount and trips exactly that rule.
             n.Cobr.Fat.vLiq = M("-1.40");
         },
         "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"},
        {"C27", 896, NFe, [](TNFe& n, TContextoRegras&) { n.Cobr.Fat.vLiq = M("28.00"); },
         "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"},
        {"C28", 857, NFe, [](TNFe& n, TContextoRegras&) { Parcelas(n).Items(1).nDup.clear(); },
         "857-Rejeição: Número da parcela inválido ou não informado"},
        {"C29", 894, NFe,
         [](TNFe& n, TContextoRegras&) { Parcelas(n).Items(0).dVenc = platform::DateOf(n.Ide.dEmi) - 1; },
         "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão", {867}},
        {"C30", 867, NFe,
         [](TNFe& n, TContextoRegras&) {
             nfe::TDupCollection& parcelas = Parcelas(n);
             // Measured from the first installment, so the row works with any pair of dates. For
             // the pair that Parcelas() makes, due after 30 and 60 days, the second moves to day
             // 29: before the first, yet after the emission, which is what 894 compares with.
             parcelas.Items(1).dVenc = parcelas.Items(0).dVenc - 1;
         },
         "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
         "anterior"},
        {"C31", 872, NFe, [](TNFe& n, TContextoRegras&) { Parcelas(n).Items(1).vDup = M("10.00"); },
         "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"},

        // ---- authorised downloaders ----
        {"D1", 325, NFe, [](TNFe& n, TContextoRegras&) { n.autXML->Items(1).CNPJCPF = "12345678900"; },
         "325-Rejeição: CPF autorizado para download inválido"},
        {"D2", 323, NFe, [](TNFe& n, TContextoRegras&) { n.autXML->Items(0).CNPJCPF = "11222333000182"; },
         "323-Rejeição: CNPJ autorizado para download inválido"},

        // ---- items ----
        {"E1", 777, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).NCM = "1905 "; },
         "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]"},
        {"E2", 383, NFCe,
         [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ICMS.CSOSN = common::TpcnCSOSNIcms::csosn202; },
         "383-Rejeição: NFC-e Item com CSOSN indevido [nItem: 1]"},
        {"E3", 766, NFCe,
         [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ICMS.CST = common::TpcnCSTIcms::cst30; },
         "766-Rejeição: NFC-e Item com CST indevido [nItem: 1]"},
        {"E4", 725, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).CFOP = "5.403"; },
         "725-Rejeição: NFC-e com CFOP inválido [nItem: 1]"},
        {"E5", 774, NFCe,
         [](TNFe& n, TContextoRegras&) { Prod(n, 0).IndTot = nfe::TpcnIndicadorTotal::itNaoSomaTotalNFe; },
         "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: 1]", {564, 610}},
        {"E6", 736, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).veicProd.chassi = "9BWZZZ377VT004251"; },
         "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: 1]"},
        {"E7", 737, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).med.Add().nLote = "L1"; },
         "737-Rejeição: NFC-e com grupo de Medicamentos [nItem: 1]"},
        {"E8", 738, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).arma.Add().nSerie = "S1"; },
         "738-Rejeição: NFC-e com grupo de Armamentos [nItem: 1]"},
        {"E9", 348, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).nRECOPI = "20240101000000000001"; },
         "348-Rejeição: NFC-e com grupo RECOPI [nItem: 1]"},
        {"E10", 740, NFCe,
         [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ICMS.CST = common::TpcnCSTIcms::cst51; },
         "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: 1]", {766}},
        {"E11", 741, NFCe,
         [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ICMS.CST = common::TpcnCSTIcms::cstPart90; },
         "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: 1]"},
        {"E12", 742, NFCe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).IPI.qUnid = M("1"); },
         "742-Rejeição: NFC-e com grupo do IPI [nItem: 1]"},
        {"E13", 743, NFCe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).II.vIOF = M("0.01"); },
         "743-Rejeição: NFC-e com grupo do II [nItem: 1]"},
        {"E14", 746, NFCe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).PISST.vPIS = M("0.05"); },
         "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: 1]"},
        {"E15", 749, NFCe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).COFINSST.qBCProd = M("1"); },
         "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: 1]"},
        {"E16", 629, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).vUnCom = 16; },
         "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade "
         "Comercial [nItem: 1]"},
        {"E17", 630, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).qTrib = M("0.51"); },
         "630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade Tributável "
         "[nItem: 1]"},
        {"E18", 528, NFe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ICMS.pICMS = M("13"); },
         "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]"},
        {"E19", 625, NFe,
         [](TNFe& n, TContextoRegras&) {
             // Index 1 is the second item, reported as [nItem: 2]. The reason for the relief is
             // enough to demand the recipient's SUFRAMA number; no amount has to change.
             Imposto(n, 1).ICMS.motDesICMS = nfe::TpcnMotivoDesoneracaoICMS::mdiSuframa;
         },
         "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: 2]"},
        {"E20", 530, NFe, [](TNFe& n, TContextoRegras&) { Imposto(n, 0).ISSQN.vAliq = M("2"); },
         "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: 1]"},
        {"E21", 287, NFe,
         [](TNFe& n, TContextoRegras&) {
             // Without the municipal registration any ISSQN data trips 530, as the row before
             // shows, so it is filled in first.
             n.Emit.IM = "1234567";
             // The same wrong check digit as in the other municipality rows, 3550309 for 3550308.
             Imposto(n, 0).ISSQN.cMunFG = 3550309;
         },
         "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: 1]"},
        {"E22", 611, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEAN = "7897654321018"; },
         "611-Rejeição: GTIN (cEAN) inválido [nItem: 2]", {882}},
        {"E23", 882, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEAN = "1400000000007"; },
         "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: 2]"},
        {"E24", 885, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEANTrib = "SEM GTIN"; },
         "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: 2]"},
        {"E25", 612, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEANTrib = "7897654321018"; },
         "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: 2]", {884}},
        {"E26", 884, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEANTrib = "1400000000007"; },
         "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: 2]"},
        {"E27", 886, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).cEAN = "SEM GTIN"; },
         "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: 2]"},
        {"E28", 889, NFCe, [](TNFe& n, TContextoRegras&) { Prod(n, 0).cEAN = " "; },
         "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: 1]"},
        {"E29", 879, NFe,
         [](TNFe& n, TContextoRegras&) { Prod(n, 0).indEscala = nfe::TpcnIndEscala::ieNaoRelevante; },
         "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
         "[nItem: 1]"},
        {"E30", 489, NFe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).CNPJFab = "00000000000000"; },
         "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: 2]"},
        {"E31", 854, NFCe,
         [](TNFe& n, TContextoRegras&) {
             Prod(n, 1).comb.cProdANP = 210203001;
             // A gas share makes sense only for a gas product, else 461 fires, so the code is set
             // with it. The share is a full 100, which satisfies the sum checked by 855 and leaves
             // the taxable unit as the only failure.
             Prod(n, 1).comb.pGLP = M("100");
         },
         "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: 2]"},
        {"E32", 877, NFe,
         [](TNFe& n, TContextoRegras&) { Prod(n, 0).rastro.Items(0).dFab = IncMinute(n.Ide.dEmi, 1); },
         "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 1]"},
        {"E33", 870, NFe,
         [](TNFe& n, TContextoRegras&) {
             nfe::TRastroCollectionItem& lote = Prod(n, 0).rastro.Items(0);
             // Only the expiry moves, to one day before the manufacture. The manufacture date
             // stays where it was, so 877 does not fire.
             lote.dVal = lote.dFab - 1;
         },
         "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 1]"},
        {"E34", 873, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The baseline item has batch data, which would satisfy the rule, so it is removed
             // before the item is turned into a medicine.
             Prod(n, 0).rastro.Clear();
             Prod(n, 0).med.Add().cProdANVISA = "1234567890123";
         },
         "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: 1]"},
        {"E35", 461, NFe, [](TNFe& n, TContextoRegras&) { Prod(n, 1).comb.pGNi = M("5"); },
         "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de "
         "GLP [nItem: 2]"},
        {"E36", 855, NFCe,
         [](TNFe& n, TContextoRegras&) {
             nfe::TProd& prod = Prod(n, 1);
             // The unit that this product needs; with another one 854 would fire as well.
             prod.uTrib = "kg";
             prod.comb.cProdANP = 210203001;
             prod.comb.pGLP = M("60");
             // Together with the 60 above this makes 90, not 100.
             prod.comb.pGNn = M("30");
         },
         "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
         "[nItem: 2]"},

        // ---- totals ----
        {"F1", 772, NFe,
         [](TNFe& n, TContextoRegras&) {
             // The recipient moves into the issuer's state while the operation stays interstate,
             // and that contradiction is what 772 refuses.
             n.Dest.EnderDest.UF = "SP";
             n.Dest.EnderDest.cMun = 3550308;
             n.Entrega.UF = "SP";
             // State and municipality of the delivery place move together. The code 3550308 with
             // the former state is what trips 279 in row A30.
             n.Entrega.cMun = 3550308;
         },
         "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"},
        {"F2", 531, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vBC = M("12.01"); },
         "531-Rejeição: Total da BC ICMS difere do somatório dos itens"},
        {"F3", 532, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vICMS = M("1.4401"); },
         "532-Rejeição: Total do ICMS difere do somatório dos itens"},
        {"F4", 795, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vICMSDeson = M("0.01"); },
         "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens"},
        {"F5", 533, NFe, [](TNFe& n, TContextoRegras&) { Imposto(n, 1).ICMS.vBCST = M("5.00"); },
         "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens"},
        {"F6", 534, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vST = M("0.01"); },
         "534-Rejeição: Total do ICMS-ST difere do somatório dos itens"},
        {"F7", 564, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vProd = M("28.36"); },
         "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {"F8", 535, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vFrete = M("1.00"); },
         "535-Rejeição: Total do Frete difere do somatório dos itens"},
        {"F9", 536, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vSeg = M("1.00"); },
         "536-Rejeição: Total do Seguro difere do somatório dos itens"},
        {"F10", 537, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vDesc = M("0.34"); },
         "537-Rejeição: Total do Desconto difere do somatório dos itens"},
        {"F11", 601, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vII = M("1.00"); },
         "601-Rejeição: Total do II difere do somatório dos itens"},
        {"F12", 538, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vIPI = M("0.61"); },
         "538-Rejeição: Total do IPI difere do somatório dos itens"},
        {"F13", 602, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vPIS = M("0.21"); },
         "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS"},
        {"F14", 603, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vCOFINS = M("0.92"); },
         "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS"},
        {"F15", 604, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vOutro = M("1.00"); },
         "604-Rejeição: Total do vOutro difere do somatório dos itens"},
        {"F16", 608, NFe, [](TNFe& n, TContextoRegras&) { n.Total.ISSQNtot.vPIS = M("0.20"); },
         "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN"},
        {"F17", 609, NFe, [](TNFe& n, TContextoRegras&) { n.Total.ISSQNtot.vCOFINS = M("0.91"); },
         "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN"},
        {"F18", 861, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vFCP = M("1.00"); },
         "861-Rejeição: Total do FCP difere do somatório dos itens"},
        {"F19", 862, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vFCPST = M("1.00"); },
         "862-Rejeição: Total do FCP ST difere do somatório dos itens"},
        {"F20", 859, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vFCPSTRet = M("1.00"); },
         "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos "
         "itens"},
        {"F21", 863, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vIPIDevol = M("1.00"); },
         "863-Rejeição: Total do IPI devolvido difere do somatório dos itens"},
        {"F22", 610, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vNF = M("28.70"); },
         "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        {"F23", 685, NFe, [](TNFe& n, TContextoRegras&) { Tot(n).vTotTrib = M("3.20"); },
         "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens"},

        // ---- payments ----
        {"G1", 899, NFCe,
         [](TNFe& n, TContextoRegras&) { n.pag.Items(0).tPag = nfe::TpcnFormaPagamento::fpSemPagamento; },
         "899-Rejeição: Informado incorretamente o campo meio de pagamento"},
        {"G2", 865, NFCe,
         [](TNFe& n, TContextoRegras&) {
             n.pag.Items(0).vPag = M("10.00");
             // Payments below the total leave no change to give back, so the baseline's change
             // amount is removed with them.
             n.pag.vTroco = 0;
         },
         "865-Rejeição: Total dos pagamentos menor que o total da nota"},
        {"G3", 866, NFCe, [](TNFe& n, TContextoRegras&) { n.pag.vTroco = 0; },
         "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"},
        {"G4", 869, NFCe, [](TNFe& n, TContextoRegras&) { n.pag.vTroco = M("4.00"); },
         "869-Rejeição: Valor do troco incorreto"},
        {"G5", 871, NFe,
         [](TNFe& n, TContextoRegras&) { n.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnDevolucao; },
         "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"},
        {"G6", 767, NFCe, [](TNFe& n, TContextoRegras&) { n.infNFe.Versao = 3.10; },
         "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal"},
    };
    return casos;
}

// Walks the engine's table until the Id matches. The returned reference is used after the loop has
// ended, so the table's rows have to outlive the call. An unknown id throws with the id as its
// text, which ends the test and names the row.
const nfecomp::regras::TRegraNegocio& RegraDoMotor(std::string_view id) {
    for (const auto& regra : nfecomp::regras::TabelaRegrasNegocio())
        if (regra.Id == id) return regra;
    throw std::out_of_range(std::string(id));
}

// Ties this table to the engine's: same length, same Ids and codes at the same positions, and
// numbers that run on without a gap inside each group.
TEST(RegrasNegocioTabela, HasOneRowPerRuleOfTheEngineInItsOrder) {
    const auto tabela = nfecomp::regras::TabelaRegrasNegocio();
    // Both sizes are asserted, not just expected, because the loop below indexes Casos() by the
    // length of the engine's table and must not run past its end.
    ASSERT_EQ(Casos().size(), 161u);
    ASSERT_EQ(tabela.size(), 161u);
    std::map<char, int> porTabela;
    for (size_t i = 0; i < tabela.size(); ++i) {
        SCOPED_TRACE(tabela[i].Id);
        EXPECT_EQ(Casos()[i].id, tabela[i].Id);
        EXPECT_EQ(Casos()[i].codigo, tabela[i].Codigo);
        // Raised before the comparison, so the first rule of a group is number 1: the tenth rule
        // with an A has to be called A10. A gap or a repeated number shows at once.
        ++porTabela[tabela[i].Id[0]];
        EXPECT_EQ(tabela[i].Id.substr(1), std::to_string(porTabela[tabela[i].Id[0]]));
    }
    // The group sizes add up to the 161 asserted above: 34 + 29 + 31 + 2 + 36 + 23 + 6. When a
    // rule is added, its group here and both totals have to change together.
    EXPECT_EQ(porTabela, (std::map<char, int>{{'A', 34}, {'B', 29}, {'C', 31}, {'D', 2}, {'E', 36}, {'F', 23},
                                              {'G', 6}}));
}

// Checks each row twice: by text, that its own line appears exactly once, and by code, that
// nothing else fires beyond what the row lists.
TEST(RegrasNegocioTabela, EachMutationTripsItsRuleWithTheExactMessage) {
    for (const TCasoRegra& caso : Casos()) {
        SCOPED_TRACE(std::string(caso.id));
        // Reads the fixture again for each row, so changes do not carry over from one row to the
        // next.
        const nfecomp::TResultadoRegras resultado = ValidarBase(caso.base, caso.mutar);
        EXPECT_FALSE(resultado.Valido);
        const std::vector<std::string> falhas = Falhas(resultado.Erros);
        EXPECT_EQ(std::count(falhas.begin(), falhas.end(), caso.mensagem), 1) << resultado.Erros;

        // A multiset ignores the order in which rules fire but keeps repetitions, so a rule that
        // fires for both items of a note does not pass as one failure. Row E5, for instance,
        // expects 774 with 564 and 610, because the item left out of the total upsets both sums.
        std::multiset<int> esperados(caso.tambem.begin(), caso.tambem.end());
        esperados.insert(caso.codigo);
        const std::vector<int> codigos = Codigos(resultado.Erros);
        EXPECT_EQ(std::multiset<int>(codigos.begin(), codigos.end()), esperados) << resultado.Erros;
    }
}

// Applies the same change to the baseline of the other model, which is why helpers such as
// Parcelas() must cope with a note that lacks what the first one has.
TEST(RegrasNegocioTabela, ModelRestrictedRowsDoNotFireOnTheOtherModel) {
    for (const TCasoRegra& caso : Casos()) {
        // Rules for both models are skipped, since they may rightly fire on either baseline.
        if (RegraDoMotor(caso.id).Modelo == nfecomp::regras::TModeloRegra::Todos) continue;
        SCOPED_TRACE(std::string(caso.id));
        const std::vector<std::string> falhas = Falhas(ValidarBase(OutraBase(caso.base), caso.mutar).Erros);
        // Counts the message and not the code, because two rules can share a code: clearing the
        // payments for C22 on an NFC-e brings up 769 as well, but with the text of B27. Other
        // failures on the second baseline are of no interest here.
        EXPECT_EQ(std::count(falhas.begin(), falhas.end(), caso.mensagem), 0);
    }
}

}  // namespace
}  // namespace quorlen::test
