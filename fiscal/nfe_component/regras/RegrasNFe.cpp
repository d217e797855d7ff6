// The rows of an NF-e: dates of leaving, print format, referenced notes of
// complementary and returned notes, the recipient and the destination, the
// payment group, and the invoice with its installments.
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"

namespace quorlen::nfecomp::regras {

namespace {

using nfe::TpcnDestinoOperacao;
using nfe::TpcnFinalidadeNFe;
using Alvo = const TAlvoRegra&;
// In the rows below, the bare word NFe is this model constant, while a.NFe is the note under test.
constexpr auto NFe = TModeloRegra::NFe;
constexpr auto Nota = TEscopoRegra::Nota;
// Scope of C28 to C30, in which a.Entrada is the zero-based index of an installment in Cobr.Dup.
constexpr auto Parcela = TEscopoRegra::Parcela;

bool Complementar(Alvo a) { return a.NFe.Ide.finNFe == TpcnFinalidadeNFe::fnComplementar; }

// The single note a complementary note refers to; null unless there is exactly one.
const nfe::TNFrefCollectionItem* ReferenciaUnica(Alvo a) {
    // Null also stands for the cases reported by C6 (no reference) and C7 (several), so C8 and C9
    // must test the pointer before using it. It points into the note's own list and is valid only
    // as long as that list is unchanged.
    return Complementar(a) && a.NFe.Ide.NFref.Count() == 1 ? &a.NFe.Ide.NFref.Items(0) : nullptr;
}

bool Interestadual(Alvo a) { return a.NFe.Ide.idDest == TpcnDestinoOperacao::doInterestadual; }

// The index must lie within Cobr.Dup; C30 asks for the previous installment only when there is
// one.
TDateTime Vencimento(Alvo a, int parcela) { return a.NFe.Cobr.Dup.Items(parcela).dVenc; }

// Adds in Currency rather than in double because C31 compares the total without tolerance: 33.33 +
// 33.33 + 33.34 has to be exactly 100.00.
Currency SomaParcelas(Alvo a) {
    Currency soma;
    for (int i = 0; i < a.NFe.Cobr.Dup.Count(); ++i) soma += a.NFe.Cobr.Dup.Items(i).vDup;
    return soma;
}

// A test answers true when the rule is broken. A dSaiEnt of zero means that no date was given: C2
// and C3 rule it out first, since zero lies before any real issue date and would look far too
// early, while C1 looks only for late dates and needs no such test. C22 and C23 split the payment
// group by layout: required in version 4, refused before it.
constexpr TRegraNegocio kNFe[] = {
    {"C1", 504, NFe, Nota, [](Alvo a) { return MaisDeDias(a.NFe.Ide.dSaiEnt, a.Valores.R, 30); },
     "504-Rejeição: Data de Entrada/Saída posterior ao permitido"},
    {"C2", 505, NFe, Nota,
     [](Alvo a) { return a.NFe.Ide.dSaiEnt != 0 && MaisDeDias(a.Valores.R, a.NFe.Ide.dSaiEnt, 30); },
     "505-Rejeição: Data de Entrada/Saída anterior ao permitido"},
    {"C3", 506, NFe, Nota, [](Alvo a) { return a.NFe.Ide.dSaiEnt != 0 && a.NFe.Ide.dSaiEnt < a.NFe.Ide.dEmi; },
     "506-Rejeição: Data de Saída menor que a Data de Emissão"},
    {"C4", 710, NFe, Nota,
     [](Alvo a) {
         const auto tipo = a.NFe.Ide.tpImp;
         // Mirror of B5: the two formats reserved for an NFC-e.
         return tipo == common::TpcnTipoImpressao::tiNFCe || tipo == common::TpcnTipoImpressao::tiMsgEletronica;
     },
     "710-Rejeição: NF-e com formato de DANFE inválido"},
    {"C5", 711, NFe, Nota, [](Alvo a) { return a.NFe.Ide.tpEmis == common::TpcnTipoEmissao::teOffLine; },
     "711-Rejeição: NF-e com contingência off-line"},
    {"C6", 254, NFe, Nota, [](Alvo a) { return Complementar(a) && a.NFe.Ide.NFref.Count() == 0; },
     "254-Rejeição: NF-e complementar não possui NF referenciada"},
    {"C7", 255, NFe, Nota, [](Alvo a) { return Complementar(a) && a.NFe.Ide.NFref.Count() > 1; },
     "255-Rejeição: NF-e complementar possui mais de uma NF referenciada"},
    {"C8", 269, NFe, Nota,
     [](Alvo a) {
         const nfe::TNFrefCollectionItem* ref = ReferenciaUnica(a);
         if (!ref) return false;
         const std::string& emitente = a.NFe.Emit.CNPJCPF;
         // The reference may be an ordinary note or a producer's note, and an empty document is
         // skipped, so a reference that fills neither passes. The texts are compared as written,
         // without reducing them to digits.
         return (!ref->RefNF.CNPJ.empty() && ref->RefNF.CNPJ != emitente) ||
                (!ref->RefNFP.CNPJCPF.empty() && ref->RefNFP.CNPJCPF != emitente);
     },
     "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada"},
    {"C9", 678, NFe, Nota,
     [](Alvo a) {
         const nfe::TNFrefCollectionItem* ref = ReferenciaUnica(a);
         if (!ref) return false;
         // The issuer's state is held as an abbreviation and the reference's as a number, so it is
         // converted first: SP becomes 35, and a reference with cUF 33 breaks the row.
         const int uf = CodigoDaUF(a.NFe.Emit.EnderEmit.UF);
         // A number above zero shows which kind of reference is filled; the state of an unfilled
         // one is ignored.
         return (ref->RefNF.nNF > 0 && ref->RefNF.cUF != uf) || (ref->RefNFP.nNF > 0 && ref->RefNFP.cUF != uf);
     },
     "678-Rejeição: NF referenciada com UF diferente da NF-e complementar"},
    {"C10", 321, NFe, Nota,
     [](Alvo a) { return a.NFe.Ide.finNFe == TpcnFinalidadeNFe::fnDevolucao && a.NFe.Ide.NFref.Count() == 0; },
     "321-Rejeição: NF-e devolução não possui NF referenciada"},
    {"C11", 794, NFe, Nota,
     [](Alvo a) { return a.NFe.Ide.indPres == nfe::TpcnPresencaComprador::pcEntregaDomicilio; },
     "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio"},
    {"C12", 237, NFe, Nota,
     [](Alvo a) {
         const std::string digitos = Digitos(a.NFe.Dest.CNPJCPF);
         // Up to 11 digits are taken as a CPF, so "123" is validated and fails, while the 14
         // digits of a CNPJ are not this row's concern. An empty document passes here and is
         // refused by C13 if the operation is interstate.
         return !digitos.empty() && digitos.size() <= 11 && !common::CPFValido(a.NFe.Dest.CNPJCPF);
     },
     "237-Rejeição: CPF do destinatário inválido"},
    {"C13", 721, NFe, Nota, [](Alvo a) { return Interestadual(a) && Vazio(a.NFe.Dest.CNPJCPF); },
     "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF"},
    {"C14", 723, NFe, Nota,
     [](Alvo a) {
         // An idEstrangeiro marks a foreign buyer; inside the state such a buyer is accepted only
         // as final consumer.
         return a.NFe.Ide.idDest == TpcnDestinoOperacao::doInterna && !Vazio(a.NFe.Dest.idEstrangeiro) &&
                a.NFe.Ide.indFinal != nfe::TpcnConsumidorFinal::cfConsumidorFinal;
     },
     "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final"},
    {"C15", 724, NFe, Nota, [](Alvo a) { return Vazio(a.NFe.Dest.xNome); },
     "724-Rejeição: NF-e sem o nome do destinatário"},
    {"C16", 726, NFe, Nota, [](Alvo a) { return Vazio(a.NFe.Dest.EnderDest.xLgr); },
     "726-Rejeição: NF-e sem a informação de endereço do destinatário"},
    {"C17", 509, NFe, Nota,
     [](Alvo a) { return a.NFe.Dest.EnderDest.UF == "EX" && a.NFe.Dest.EnderDest.cMun != 9999999; },
     "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"},
    {"C18", 727, NFe, Nota,
     [](Alvo a) {
         // Works with C19, which refuses "EX" for an interstate operation, and C17, which ties
         // "EX" to the municipality 9999999.
         return a.NFe.Ide.idDest == TpcnDestinoOperacao::doExterior && a.NFe.Dest.EnderDest.UF != "EX";
     },
     "727-Rejeição: Operação com Exterior e UF diferente de EX"},
    {"C19", 771, NFe, Nota, [](Alvo a) { return Interestadual(a) && a.NFe.Dest.EnderDest.UF == "EX"; },
     "771-Rejeição: Operação Interestadual e UF de destino com EX"},
    {"C20", 773, NFe, Nota,
     [](Alvo a) {
         // A recipient from another state is accepted in an internal operation only if present: an
         // issuer in SP may sell over the counter to a buyer from RJ, but not by telephone.
         return a.NFe.Ide.idDest == TpcnDestinoOperacao::doInterna &&
                a.NFe.Dest.EnderDest.UF != a.NFe.Emit.EnderEmit.UF &&
                a.NFe.Ide.indPres != nfe::TpcnPresencaComprador::pcPresencial;
     },
     "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial"},
    {"C21", 790, NFe, Nota,
     [](Alvo a) {
         return a.NFe.Ide.idDest == TpcnDestinoOperacao::doExterior &&
                a.NFe.Dest.indIEDest != common::TpcnindIEDest::inNaoContribuinte;
     },
     "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS"},
    {"C22", 769, NFe, Nota, [](Alvo a) { return Versao4(a.NFe) && a.NFe.pag.Count() == 0; },
     "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento"},
    {"C23", 768, NFe, Nota, [](Alvo a) { return !Versao4(a.NFe) && a.NFe.pag.Count() > 0; },
     "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"},
    {"C24", 864, NFe, Nota,
     [](Alvo a) {
         return Versao4(a.NFe) &&
                a.NFe.Ide.indPres == nfe::TpcnPresencaComprador::pcPresencialForaEstabelecimento &&
                a.NFe.Ide.NFref.Count() == 0;
     },
     "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
     "referenciada"},
    {"C25", 868, NFe, Nota,
     [](Alvo a) {
         const nfe::TveicTransp& v = a.NFe.Transp.veicTransp;
         // One vehicle field or one trailer is enough, and only interstate notes of the version 4
         // layout are tested.
         return Versao4(a.NFe) && Interestadual(a) &&
                (AlgumPreenchido({v.placa, v.UF, v.RNTC}) || a.NFe.Transp.Reboque.Count() > 0);
     },
     "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados"},
    {"C26", 895, NFe, Nota,
     [](Alvo a) { return Versao4VendaOuComplemento(a.NFe) && a.NFe.Cobr.Fat.vOrig < a.NFe.Cobr.Fat.vDesc; },
     "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura"},
    {"C27", 896, NFe, Nota,
     [](Alvo a) {
         const nfe::TFat& fat = a.NFe.Cobr.Fat;
         // Compared exactly: 100.00 less 5.00 requires 95.00, and 95.01 breaks the row. With all
         // three values at zero the equation holds.
         return Versao4VendaOuComplemento(a.NFe) && fat.vLiq != fat.vOrig - fat.vDesc;
     },
     "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"},
    {"C28", 857, NFe, Parcela,
     [](Alvo a) { return Versao4VendaOuComplemento(a.NFe) && a.NFe.Cobr.Dup.Items(a.Entrada).nDup.empty(); },
     "857-Rejeição: Número da parcela inválido ou não informado"},
    {"C29", 894, NFe, Parcela,
     [](Alvo a) {
         // The time of issue is dropped, so an installment due on the day of issue passes even if
         // the note was issued in the afternoon. A due date left at zero is earlier and breaks the
         // row.
         return Versao4VendaOuComplemento(a.NFe) && Vencimento(a, a.Entrada) < platform::DateOf(a.NFe.Ide.dEmi);
     },
     "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão"},
    {"C30", 867, NFe, Parcela,
     [](Alvo a) {
         // The first installment has no predecessor and is measured against the day of issue; the
         // condition also keeps the index from becoming -1.
         const TDateTime anterior =
             a.Entrada == 0 ? platform::DateOf(a.NFe.Ide.dEmi) : Vencimento(a, a.Entrada - 1);
         // Equal dates pass: with due dates of 10 June, 10 June and 5 June, only the third breaks
         // the row.
         return Versao4VendaOuComplemento(a.NFe) && Vencimento(a, a.Entrada) < anterior;
     },
     "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
     "anterior"},
    {"C31", 872, NFe, Nota,
     [](Alvo a) {
         // Without installments there is nothing to add up, and a sum of zero would wrongly fall
         // short of the invoice.
         if (!Versao4VendaOuComplemento(a.NFe) || a.NFe.Cobr.Dup.Count() == 0) return false;
         const nfe::TFat& fat = a.NFe.Cobr.Fat;
         const Currency soma = SomaParcelas(a);
         // Only a shortfall breaks the row: for 100.00 less 10.00, installments of 89.99 fail,
         // while 90.00 or more pass if vLiq is 90.00. A vLiq of zero counts as not filled, and the
         // second comparison then decides alone.
         return (fat.vLiq > 0 && fat.vLiq > soma) || soma < fat.vOrig - fat.vDesc;
     },
     "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"},
};

}  // namespace

// Hands out a view of the constant table, not a copy; its static storage keeps the view valid.
std::span<const TRegraNegocio> RegrasNFe() { return kNFe; }

}  // namespace quorlen::nfecomp::regras
