/*
 * Answers the small questions that the rule conditions share and that the item sums also ask, such
 * as whether an item is a service. The functions keep no state and depend only on their arguments,
 * so they can be called in any order. Texts are trimmed before they are judged, and a state that
 * is not in the table comes out as 0.
 */
#include <cmath>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::regras {

bool Vazio(std::string_view texto) { return platform::Trim(texto).empty(); }

std::string Digitos(std::string_view texto) { return platform::OnlyNumber(platform::Trim(texto)); }

int CodigoDaUF(std::string_view uf) {
    const int codigo = common::UFParaCodigoUF(uf);
    return codigo < 0 ? 0 : codigo;
}

int DoisPrimeirosDigitos(int codigo) {
    // 3550308 gives 35, and an unfilled code of 0 gives 0.
    return platform::StrToIntDef(platform::Copy(std::to_string(codigo), 1, 2), 0);
}

bool Versao4(const nfe::TNFe& nfe) { return nfe.infNFe.Versao >= 4; }

bool Versao4VendaOuComplemento(const nfe::TNFe& nfe) {
    const nfe::TpcnFinalidadeNFe finalidade = nfe.Ide.finNFe;
    return Versao4(nfe) && (finalidade == nfe::TpcnFinalidadeNFe::fnNormal ||
                            finalidade == nfe::TpcnFinalidadeNFe::fnComplementar);
}

bool ContingenciaSVC(common::TpcnTipoEmissao tipo) {
    return tipo == common::TpcnTipoEmissao::teSVCAN || tipo == common::TpcnTipoEmissao::teSVCRS;
}

// TDateTime counts in days, so the plain difference is enough. The limit itself still passes:
// exactly 30 days is not more than 30.
bool MaisDeDias(TDateTime depois, TDateTime antes, double dias) { return depois - antes > dias; }

// Rounding removes binary noise before the strict comparison. 1.11 - 1.10 comes out slightly above
// 0.01 in doubles and would exceed a tolerance of 0.01; rounded, it equals the tolerance and
// passes.
bool DifereMaisQue(double a, double b, double t) {
    // std::round takes halves away from zero.
    const double diferenca = std::round(std::fabs(a - b) * 1e9) / 1e9;
    return diferenca > t;
}

bool DifereMaisQue(Currency a, Currency b, double t) { return DifereMaisQue(a.ToDouble(), b.ToDouble(), t); }

bool AlgumPositivo(std::initializer_list<Currency> valores) {
    for (const Currency valor : valores)
        if (valor > 0) return true;
    return false;
}

bool AlgumPreenchido(std::initializer_list<std::string_view> textos) {
    for (const std::string_view texto : textos)
        if (!Vazio(texto)) return true;
    return false;
}

bool ItemDeServico(const nfe::TDetCollectionItem& item) {
    return platform::Trim(item.Prod.NCM) == "00" || !Vazio(item.Imposto.ISSQN.cListServ);
}

}  // namespace quorlen::nfecomp::regras
