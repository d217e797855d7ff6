// The working values of one run: the clock, the item sums and the flags, and
// the note's total computed from them.
#include "fiscal/common/DataHoraEmissao.h"
#include "fiscal/nfe_component/regras/RegrasNegocioTabela.h"
#include "platform/Text.h"

namespace quorlen::nfecomp::regras {

namespace {

using nfe::TDetCollectionItem;

void SomarItem(TValoresRegras& v, const TDetCollectionItem& item, const nfe::TNFe& nfe) {
    const nfe::TProd& prod = item.Prod;
    const nfe::TImposto& imposto = item.Imposto;
    const nfe::TICMS& icms = imposto.ICMS;
    const bool servico = ItemDeServico(item);

    v.vTotTrib += imposto.vTotTrib;
    v.vFrete += prod.vFrete;
    v.vSeg += prod.vSeg;
    v.vOutro += prod.vOutro;
    v.vDesc += prod.vDesc;
    v.vII += imposto.II.vII;
    v.vIPI += imposto.IPI.vIPI;
    v.vIPIDevol += item.vIPIDevol;
    v.vICMSDeson += icms.vICMSDeson;
    (servico ? v.vPISServicos : v.vPISMercadorias) += imposto.PIS.vPIS;
    (servico ? v.vCOFINSServicos : v.vCOFINSMercadorias) += imposto.COFINS.vCOFINS;

    if (prod.IndTot == nfe::TpcnIndicadorTotal::itSomaTotalNFe) {
        v.vBC += icms.vBC;
        v.vICMS += icms.vICMS;
        v.vBCST += icms.vBCST;
        v.vICMSST += icms.vICMSST;
        v.vFCP += icms.vFCP;
        v.vFCPST += icms.vFCPST;
        v.vFCPSTRet += icms.vFCPSTRet;
        v.vICMSMonoReten += icms.vICMSMonoReten;
        if (imposto.PISST.indSomaPISST == nfe::TIndSomaPISST::ispPISSTCompoe) v.vPISST += imposto.PISST.vPIS;
        if (imposto.COFINSST.indSomaCOFINSST == nfe::TIndSomaCOFINSST::iscCOFINSSTCompoe)
            v.vCOFINSST += imposto.COFINSST.vCOFINS;
        if (!servico || nfe.Ide.finNFe == nfe::TpcnFinalidadeNFe::fnAjuste) v.vProdutos += prod.vProd;
    }

    if (prod.veicProd.tpOP == nfe::TpcnTipoOperacao::toFaturamentoDireto) v.FaturamentoDireto = true;
    if (platform::Copy(prod.CFOP, 1, 1) == "3") v.Importacao = true;
    // Once set, the consumption-state flag stays set for the rest of the run.
    if (Versao4(nfe) && !v.EstadoConsumo && !prod.comb.UFcons.empty())
        v.EstadoConsumo = prod.comb.UFcons != nfe.Emit.EnderEmit.UF;
}

Currency TotalCalculado(const TValoresRegras& v, const nfe::TNFe& nfe) {
    Currency total = v.vProdutos + v.vFrete + v.vSeg + v.vOutro + v.vII + v.vIPI + nfe.Total.ISSQNtot.vServ +
                     v.vPISST + v.vCOFINSST - (v.vDesc + v.vICMSDeson);
    // Direct billing leaves the tax substitution, its poverty fund, the
    // withheld monophasic ICMS and the returned IPI out of the note's total.
    if (!v.FaturamentoDireto) total += v.vICMSST + v.vFCPST + v.vICMSMonoReten + v.vIPIDevol;
    return total;
}

}  // namespace

TValoresRegras CalcularValores(const nfe::TNFe& nfe, const TContextoRegras& contexto) {
    TValoresRegras v;
    v.S = common::DataHoraEmissaoFuso(contexto.Fuso);
    v.R = platform::IncMinute(v.S, 5);
    for (int i = 0; i < nfe.Det.Count(); ++i) SomarItem(v, nfe.Det.Items(i), nfe);
    v.TotalCalculado = TotalCalculado(v, nfe);
    for (int i = 0; i < nfe.pag.Count(); ++i) v.vPagamentos += nfe.pag.Items(i).vPag;
    return v;
}

}  // namespace quorlen::nfecomp::regras
