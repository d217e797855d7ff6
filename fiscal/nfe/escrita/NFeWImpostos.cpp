// The imposto group of an item and its groups other than ICMS, PIS and
// COFINS: IPI, import tax, service tax, the destination state's share of the
// interstate ICMS, and the returned tax of impostoDevol.
#include "fiscal/common/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/escrita/NFeWCampos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using common::TpcnTipoCampo;

namespace {

bool IPITributado(TpcnCstIpi cst) {
    return cst == TpcnCstIpi::ipi00 || cst == TpcnCstIpi::ipi49 || cst == TpcnCstIpi::ipi50 || cst == TpcnCstIpi::ipi99;
}

}  // namespace

void TNFeWItens::EscreveImposto(int Index) {
    const TImposto& imposto = NFe.Det.Items(Index).Imposto;
    Gerador.wGrupo("imposto", "M01");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "M02", "vTotTrib", 1, 15, 0, imposto.vTotTrib,
                   "Valor Aproximado Total de Tributos");
    const bool servico = imposto.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
                         (FVersao > 3.00 && !imposto.ISSQN.cListServ.empty());
    if (servico) {
        if (FVersao >= 3.00) EscreveIPI(Index);
        EscreveISSQN(Index);
    } else {
        EscreveICMS(Index);
        EscreveIPI(Index);
        EscreveII(Index);
    }
    EscrevePIS(Index);
    EscrevePISST(Index);
    EscreveCOFINS(Index);
    EscreveCOFINSST(Index);
    if (imposto.ICMSUFDest.pICMSInterPart > Currency()) EscreveICMSUFDest(Index);
    Gerador.wGrupo("/imposto");
}

void TNFeWItens::EscreveIPI(int Index) {
    if (NFe.Ide.modelo != 55) return;
    TIPI& ipi = NFe.Det.Items(Index).Imposto.IPI;
    const bool tributado = IPITributado(ipi.CST);
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado()) return;
    const Currency zero;
    if (ipi.cEnq.empty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC == zero && ipi.qUnid == zero && ipi.vUnid == zero &&
        ipi.pIPI == zero && ipi.vIPI == zero)
        return;

    Gerador.wGrupo("IPI", "O01");
    if (FVersao < 4.00)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq,
                       "Classe de enquadramento do IPI para Cigarros e Bebidas");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
                   "CNPJ do produtor da mercadoria, quando diferente do emitente");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    // "999" is the legal framing of an item without a specific one.
    if (ipi.cEnq.empty()) ipi.cEnq = "999";
    Gerador.wCampo(TpcnTipoCampo::tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");

    const std::string grupo = tributado ? "IPITrib" : "IPINT";
    const bool porAliquota = ipi.pIPI + ipi.vBC > zero;
    const bool porUnidade = ipi.vUnid + ipi.qUnid > zero;
    if (tributado && porAliquota && porUnidade)
        Gerador.wAlerta("O07", "IPITrib", "IPI Tributável",
                        "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
    Gerador.wGrupo(grupo, tributado ? "O07" : "O08");
    Gerador.wCampo(TpcnTipoCampo::tcStr, "O09", "CST", 2, 2, 1, CstIpiParaTexto(ipi.CST),
                   "Código da situação tributária");
    if (tributado) {
        if (porUnidade) {
            Gerador.wCampo(TpcnTipoCampo::tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                           "Quantidade total na unidade padrão para tributação (somente para os produtos tributados "
                           "por unidade)");
            Gerador.wCampo(TpcnTipoCampo::tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável");
        } else {
            Gerador.wCampo(TpcnTipoCampo::tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, "Valor da BC do ICMS");
            wPercentual("O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
        }
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI,
                       "Valor do Imposto sobre Produtos Industrializados");
    }
    Gerador.wGrupo("/" + grupo);
    Gerador.wGrupo("/IPI");
}

void TNFeWItens::EscreveII(int Index) {
    const TDetCollectionItem& det = NFe.Det.Items(Index);
    const TII& ii = det.Imposto.II;
    const bool importacao = !det.Prod.CFOP.empty() && det.Prod.CFOP[0] == '3';
    if (!AlgumPositivo({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF}) && !importacao) return;
    Gerador.wGrupo("II", "P01");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "P02", "vBC", 1, 15, 1, ii.vBc, "Valor da BC do ICMS");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "P04", "vIOF", 1, 15, 1, ii.vIOF,
                   "Valor do Imposto sobre operações Financeiras");
    Gerador.wGrupo("/II");
}

void TNFeWItens::EscreveISSQN(int Index) {
    const TISSQN& issqn = NFe.Det.Items(Index).Imposto.ISSQN;
    if (!AlgumPositivo({issqn.vBC, issqn.vAliq, issqn.vISSQN}) && issqn.cMunFG <= 0 && issqn.cListServ.empty()) return;
    const bool versao310 = FVersao >= 3.10;
    Gerador.wGrupo("ISSQN", "U01");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "U02", "vBC", 1, 15, 1, issqn.vBC, "Valor da Base de Cálculo do ISSQN");
    wPercentual("U03", "vAliq", 1, issqn.vAliq, "Alíquota");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "U04", "vISSQN", 1, 15, 1, issqn.vISSQN,
                   "Valor do Imposto sobre Serviço de Qualquer Natureza");
    Gerador.wCampo(TpcnTipoCampo::tcInt, "U05", "cMunFG", 7, 7, 1, issqn.cMunFG, "Código do Município FG");
    W.AlertaInvalido(common::CodigoMunicipioValido(issqn.cMunFG), "U05", "cMunFG", "Código do Município FG");
    // From 3.10 the service item is written "NN.NN".
    Gerador.wCampo(TpcnTipoCampo::tcStr, "U06", "cListServ", versao310 ? 5 : 3, versao310 ? 5 : 4, 1, issqn.cListServ,
                   "Lista Prestação de Serviços");
    if (Opcoes.ValidarListaServicos() && !issqn.cListServ.empty()) {
        const std::string item =
            versao310 ? platform::Copy(issqn.cListServ, 1, 2) + platform::Copy(issqn.cListServ, 4, 2) : issqn.cListServ;
        W.AlertaInvalido(common::ItemListaServicoValido(platform::StrToIntDef(item, 0)), "U06", "cListServ",
                         "Lista Prestação de Serviços");
    }
    if (FVersao >= 2.00 && FVersao < 3.00)
        Gerador.wCampo(TpcnTipoCampo::tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribParaTexto(issqn.cSitTrib),
                       "Código de Tributação do ISSQN");
    if (versao310) {
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "U07", "vDeducao", 1, 15, 0, issqn.vDeducao, "Valor da Dedução");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "U08", "vOutro", 1, 15, 0, issqn.vOutro, "Valor Outras Deduções");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "U09", "vDescIncond", 1, 15, 0, issqn.vDescIncond,
                       "Valor Desconto Incondicionado");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "U10", "vDescCond", 1, 15, 0, issqn.vDescCond,
                       "Valor Desconto Condicionado");
        Gerador.wCampo(TpcnTipoCampo::tcDe2, "U12", "vISSRet", 1, 15, 0, issqn.vISSRet, "Valor Retenção ISS");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "U13", "indISS", 1, 1, 1, indISSParaTexto(issqn.indISS),
                       "Indicador da Exigibilidade do ISS");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "U14", "cServico", 1, 20, 0, issqn.cServico, "Código do Serviço");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "U15", "cMun", 1, 7, 0, issqn.cMun, "Código IBGE do município");
        Gerador.wCampo(TpcnTipoCampo::tcInt, "U16", "cPais", 1, 4, 0, issqn.cPais, "Código do País");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "U17", "nProcesso", 1, 30, 0, issqn.nProcesso, "Número do Processo");
        Gerador.wCampo(TpcnTipoCampo::tcStr, "U18", "indIncentivo", 1, 1, 1,
                       common::IndIncentivoParaTexto(issqn.indIncentivo), "Indicador de Incentivo Fiscal");
    }
    Gerador.wGrupo("/ISSQN");
}

void TNFeWItens::EscreveICMSUFDest(int Index) {
    Gerador.wGrupo("ICMSUFDest", "NA01");
    W.Tabelas().Campos(NFe.Det.Items(Index).Imposto.ICMSUFDest, campos::kICMSUFDest);
    Gerador.wGrupo("/ICMSUFDest");
}

void TNFeWItens::EscreveImpostoDevol(int Index) {
    const TDetCollectionItem& det = NFe.Det.Items(Index);
    Gerador.wGrupo("impostoDevol", "U50");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "U51", "pDevol", 1, 5, 1, det.pDevol, "Percentual da Mercadoria Devolvida");
    Gerador.wGrupo("IPI", "U60");
    Gerador.wCampo(TpcnTipoCampo::tcDe2, "U61", "vIPIDevol", 1, 15, 1, det.vIPIDevol, "Valor do IPI Devolvido");
    Gerador.wGrupo("/IPI");
    Gerador.wGrupo("/impostoDevol");
}

}  // namespace quorlen::nfe
