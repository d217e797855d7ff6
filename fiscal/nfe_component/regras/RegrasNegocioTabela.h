#pragma once
// Internal to fiscal/nfe_component/regras: the row of the rule table, what a row's
// condition sees, the working values of one run and the small predicates the
// rows share. The tables themselves live one per source file, in the order the
// engine walks them.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/regras/RegrasNegocio.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp::regras {

using platform::Currency;
using platform::TDateTime;

// The models a row applies to; a note of another model takes only Todos.
enum class TModeloRegra { Todos, NFCe, NFe };

// The list a row is checked against, once per entry: the note itself, an
// installment of Cobr.Dup, an autXML entry, an item of Det, an entry of the
// item's rastro or med, a payment of pag.
enum class TEscopoRegra { Nota, Parcela, AutXML, Item, Rastro, Med, Pagamento };

// The values one run works with, computed from the note before any row is
// checked: no row reads a sum before the totals' rows, so collecting every
// item first gives what collecting after each item's rows would.
struct TValoresRegras {
    // Now as the component sees it, and the reference time of receipt (now + 5 minutes).
    TDateTime S = 0;
    TDateTime R = 0;

    // Some item sold by direct billing (veicProd.tpOP).
    bool FaturamentoDireto = false;
    // Some item's CFOP begins with "3".
    bool Importacao = false;
    // Some fuel item (from layout 4.00) is consumed in a state other than the issuer's.
    bool EstadoConsumo = false;

    // Over every item.
    Currency vTotTrib, vFrete, vSeg, vOutro, vDesc, vII, vIPI, vIPIDevol, vICMSDeson;
    Currency vPISServicos, vPISMercadorias, vCOFINSServicos, vCOFINSMercadorias;
    // Over the counted items (IndTot itSomaTotalNFe).
    Currency vBC, vICMS, vBCST, vICMSST, vFCP, vFCPST, vFCPSTRet, vICMSMonoReten, vPISST, vCOFINSST;
    Currency vProdutos;

    // The note's total computed from the sums.
    Currency TotalCalculado;
    // Sum of the payments' vPag.
    Currency vPagamentos;
};

TValoresRegras CalcularValores(const nfe::TNFe& nfe, const TContextoRegras& contexto);

// What a row's condition sees. Item is set under the item rows; Entrada is the
// index of the entry in the list of the row's scope (0 for the note).
struct TAlvoRegra {
    const nfe::TNFe& NFe;
    const TContextoRegras& Contexto;
    const TValoresRegras& Valores;
    const nfe::TDetCollectionItem* Item = nullptr;
    int Entrada = 0;

    const nfe::TProd& Prod() const { return Item->Prod; }
    const nfe::TImposto& Imposto() const { return Item->Imposto; }
};

struct TRegraNegocio {
    std::string_view Id;  // table letter and row: "A1"
    int Codigo;           // the authority's rejection code
    TModeloRegra Modelo;
    TEscopoRegra Escopo;
    bool (*Falha)(const TAlvoRegra&);
    // Exact text; the engine adds " [nItem: n]" under an item.
    std::string_view Mensagem;
};

// The tables in the order they are walked: every note, NFC-e, NF-e, authorised
// downloaders, items, totals, payments.
std::span<const TRegraNegocio> RegrasNota();
std::span<const TRegraNegocio> RegrasNFCe();
std::span<const TRegraNegocio> RegrasNFe();
std::span<const TRegraNegocio> RegrasAutorizados();
std::span<const TRegraNegocio> RegrasItens();
std::span<const TRegraNegocio> RegrasTotais();
std::span<const TRegraNegocio> RegrasPagamentos();

// The whole table, the seven above joined.
std::span<const TRegraNegocio> TabelaRegrasNegocio();

// ---- predicates shared by the rows ----

// Empty once leading and trailing blanks are removed.
bool Vazio(std::string_view texto);
// The decimal digits of the trimmed text.
std::string Digitos(std::string_view texto);
// The IBGE code of a state abbreviation, 0 for one not in the table.
int CodigoDaUF(std::string_view uf);
// The number formed by the first two digits of a code written in decimal.
int DoisPrimeirosDigitos(int codigo);
bool Versao4(const nfe::TNFe& nfe);
// Layout 4.00 or later and a sale or a complement: the invoice and payment
// rows that compare amounts apply only then.
bool Versao4VendaOuComplemento(const nfe::TNFe& nfe);
// Emission through the virtual contingency authorities (SVC-AN, SVC-RS).
bool ContingenciaSVC(common::TpcnTipoEmissao tipo);
// More than `dias` days from `antes` to `depois`.
bool MaisDeDias(TDateTime depois, TDateTime antes, double dias);
// The absolute difference, rounded half away from zero to nine places, is above t.
bool DifereMaisQue(double a, double b, double t);
bool DifereMaisQue(Currency a, Currency b, double t);
bool AlgumPositivo(std::initializer_list<Currency> valores);
bool AlgumPreenchido(std::initializer_list<std::string_view> textos);
// NCM "00" or a service-list code: the item is taxed by ISSQN.
bool ItemDeServico(const nfe::TDetCollectionItem& item);

}  // namespace quorlen::nfecomp::regras
