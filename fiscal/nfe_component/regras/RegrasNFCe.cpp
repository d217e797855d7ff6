// The rows of an NFC-e: a consumer sale in person or delivered at home, inside
// the state, without freight, billing, purchase or sugar-cane data.
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"

namespace quorlen::nfecomp::regras {

namespace {

using common::TpcnTipoEmissao;
using nfe::TpcnPresencaComprador;
using Alvo = const TAlvoRegra&;
// All rows of kNFCe carry this model and the scope below, so their tests read the note as a whole
// and do not use a.Entrada.
constexpr auto NFCe = TModeloRegra::NFCe;
constexpr auto Nota = TEscopoRegra::Nota;

// The states that do not allow an NFC-e delivered at home; no state is listed.
constexpr std::string_view kUFsSemEntregaDomicilio[] = {"XX"};

// Home delivery changes several rows at once: it lifts the refusals of B10, B18 and B19, and
// brings in the demands of B11, B14 and B20. A change here moves all six.
bool EntregaDomicilio(Alvo a) { return a.NFe.Ide.indPres == TpcnPresencaComprador::pcEntregaDomicilio; }

// Compares the text exactly, so the list must hold the abbreviations as the issuer's address
// writes them. A state added to the list takes effect in B11 without any other change.
bool UFSemEntregaDomicilio(std::string_view uf) {
    for (const std::string_view sigla : kUFsSemEntregaDomicilio)
        if (sigla == uf) return true;
    return false;
}

// A test answers true when the note breaks the rule. Rows do not rely on one another's result, so
// one fault may match several: a late note issued with teSCAN breaks both B1 and B6.
constexpr TRegraNegocio kNFCe[] = {
    {"B1", 704, NFCe, Nota,
     [](Alvo a) {
         const TpcnTipoEmissao tipo = a.NFe.Ide.tpEmis;
         // Only these emission types are held to the time limit. Other types, such as offline
         // contingency, are left out because those notes are sent after they were issued.
         const bool online =
             tipo == TpcnTipoEmissao::teNormal || tipo == TpcnTipoEmissao::teSCAN || ContingenciaSVC(tipo);
         // The limit itself still passes: with a.Valores.R at 14:30, a note issued at 14:20 is
         // accepted and one issued at 14:19 is late.
         return online && a.NFe.Ide.dEmi < platform::IncMinute(a.Valores.R, -10);
     },
     "704-Rejeição: NFC-e com Data-Hora de emissão atrasada"},
    {"B2", 705, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.dSaiEnt != 0; },
     "705-Rejeição: NFC-e com data de entrada/saída"},
    {"B3", 706, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.tpNF == common::TpcnTipoNFe::tnEntrada; },
     "706-Rejeição: NFC-e para operação de entrada"},
    {"B4", 707, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.idDest != nfe::TpcnDestinoOperacao::doInterna; },
     "707-NFC-e para operação interestadual ou com o exterior"},
    {"B5", 709, NFCe, Nota,
     [](Alvo a) {
         // The two formats accepted here are the ones C4 refuses for an NF-e, so a new NFC-e
         // format has to be entered in both rows.
         const auto tipo = a.NFe.Ide.tpImp;
         return tipo != common::TpcnTipoImpressao::tiNFCe && tipo != common::TpcnTipoImpressao::tiMsgEletronica;
     },
     "709-Rejeição: NFC-e com formato de DANFE inválido"},
    {"B6", 782, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.tpEmis == TpcnTipoEmissao::teSCAN; },
     "782-Rejeição: NFC-e não é autorizada pelo SCAN"},
    {"B7", 783, NFCe, Nota,
     [](Alvo a) { return ContingenciaSVC(a.NFe.Ide.tpEmis); },
     "783-Rejeição: NFC-e não é autorizada pela SVC"},
    {"B8", 715, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.finNFe != nfe::TpcnFinalidadeNFe::fnNormal; },
     "715-Rejeição: Rejeição: NFC-e com finalidade inválida"},
    {"B9", 716, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.indFinal == nfe::TpcnConsumidorFinal::cfNao; },
     "716-Rejeição: NFC-e em operação não destinada a consumidor final"},
    {"B10", 717, NFCe, Nota,
     [](Alvo a) { return a.NFe.Ide.indPres != TpcnPresencaComprador::pcPresencial && !EntregaDomicilio(a); },
     "717-Rejeição: NFC-e em operação não presencial"},
    {"B11", 785, NFCe, Nota,
     [](Alvo a) { return EntregaDomicilio(a) && UFSemEntregaDomicilio(a.NFe.Emit.EnderEmit.UF); },
     "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF"},
    {"B12", 708, NFCe, Nota, [](Alvo a) { return a.NFe.Ide.NFref.Count() > 0; },
     "708-Rejeição: NFC-e não pode referenciar documento fiscal"},
    {"B13", 718, NFCe, Nota, [](Alvo a) { return !Vazio(a.NFe.Emit.IEST); },
     "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário"},
    {"B14", 787, NFCe, Nota,
     [](Alvo a) { return EntregaDomicilio(a) && Vazio(a.NFe.Entrega.xLgr) && Vazio(a.NFe.Dest.EnderDest.xLgr); },
     "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário"},
    {"B15", 789, NFCe, Nota,
     [](Alvo a) { return a.NFe.Dest.indIEDest != common::TpcnindIEDest::inNaoContribuinte; },
     "789-Rejeição: NFC-e para destinatário contribuinte de ICMS"},
    {"B16", 729, NFCe, Nota, [](Alvo a) { return !Vazio(a.NFe.Dest.IE); },
     "729-Rejeição: NFC-e com informação da IE do destinatário"},
    {"B17", 730, NFCe, Nota, [](Alvo a) { return !Vazio(a.NFe.Dest.ISUF); },
     "730-Rejeição: NFC-e com Inscrição Suframa"},
    {"B18", 753, NFCe, Nota,
     [](Alvo a) { return a.NFe.Transp.modFrete != nfe::TpcnModalidadeFrete::mfSemFrete && !EntregaDomicilio(a); },
     "753-Rejeição: NFC-e com Frete"},
    {"B19", 754, NFCe, Nota,
     [](Alvo a) {
         const nfe::TTransporta& t = a.NFe.Transp.Transporta;
         // A single filled field is enough to break the row. Home delivery is exempt, as B20 then
         // requires the carrier.
         return !EntregaDomicilio(a) && AlgumPreenchido({t.CNPJCPF, t.xNome, t.IE, t.xEnder, t.xMun, t.UF});
     },
     "754-Rejeição: NFC-e com dados do Transportador"},
    {"B20", 786, NFCe, Nota,
     [](Alvo a) {
         const nfe::TTransporta& t = a.NFe.Transp.Transporta;
         // Counterpart of B19: a delivered sale must name its carrier by document and name; the
         // address, the registration and the state may stay empty.
         return EntregaDomicilio(a) && (Vazio(t.CNPJCPF) || Vazio(t.xNome));
     },
     "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador"},
    {"B21", 755, NFCe, Nota,
     [](Alvo a) {
         const nfe::TretTransp& r = a.NFe.Transp.retTransp;
         // One positive amount, a CFOP or a municipality is enough, so a partly filled group is
         // caught as well.
         return AlgumPositivo({r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet}) || !Vazio(r.CFOP) || r.cMunFG > 0;
     },
     "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte"},
    {"B22", 756, NFCe, Nota,
     [](Alvo a) {
         const nfe::TveicTransp& v = a.NFe.Transp.veicTransp;
         // Home delivery is no exception here, unlike in B19: the carrier may be named, but not
         // its vehicle.
         return AlgumPreenchido({v.placa, v.UF, v.RNTC});
     },
     "756-Rejeição: NFC-e com dados do veículo de Transporte"},
    {"B23", 757, NFCe, Nota, [](Alvo a) { return a.NFe.Transp.Reboque.Count() > 0; },
     "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte"},
    {"B24", 758, NFCe, Nota, [](Alvo a) { return !Vazio(a.NFe.Transp.vagao); },
     "758-Rejeição: NFC-e com dados do Vagão de Transporte"},
    {"B25", 759, NFCe, Nota, [](Alvo a) { return !Vazio(a.NFe.Transp.balsa); },
     "759-Rejeição: NFC-e com dados da Balsa de Transporte"},
    {"B26", 760, NFCe, Nota,
     [](Alvo a) {
         const nfe::TFat& fat = a.NFe.Cobr.Fat;
         // An invoice number, one positive amount or a single installment breaks the row. How the
         // sale was paid belongs in the pag group, which B27 makes compulsory.
         return !Vazio(fat.nFat) || AlgumPositivo({fat.vOrig, fat.vDesc, fat.vLiq}) || a.NFe.Cobr.Dup.Count() > 0;
     },
     "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)"},
    {"B27", 769, NFCe, Nota, [](Alvo a) { return a.NFe.pag.Count() == 0; },
     "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento"},
    {"B28", 762, NFCe, Nota,
     [](Alvo a) { return AlgumPreenchido({a.NFe.compra.xNEmp, a.NFe.compra.xPed, a.NFe.compra.xCont}); },
     "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)"},
    {"B29", 763, NFCe, Nota,
     [](Alvo a) {
         const nfe::TCana& cana = a.NFe.cana;
         // The lists count by themselves: one daily supply or one deduction breaks the row even if
         // harvest and reference are empty.
         return !Vazio(cana.safra) || !Vazio(cana.ref) || cana.fordia.Count() > 0 || cana.deduc.Count() > 0;
     },
     "763-Rejeição: NFC-e com dados de aquisição de Cana"},
};

}  // namespace

// The table is constant and has static storage, so callers may keep the span.
std::span<const TRegraNegocio> RegrasNFCe() { return kNFCe; }

}  // namespace quorlen::nfecomp::regras
