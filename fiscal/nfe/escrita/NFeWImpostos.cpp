// The imposto group of an item and its groups other than ICMS, PIS and
// COFINS: IPI, import tax, service tax, the destination state's share of the
// interstate ICMS, and the returned tax of impostoDevol.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "fiscal/nfe/campos/CamposICMS.h"
#include "fiscal/nfe/campos/CamposItens.h"
#include "fiscal/nfe/campos/CamposTributos.h"
#include "fiscal/nfe/escrita/NFeWItens.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {

using namespace common::tabelas;
using namespace common::tabelas::escrita;

namespace {

bool IPITributado(TpcnCstIpi cst) {
    return cst == TpcnCstIpi::ipi00 || cst == TpcnCstIpi::ipi49 || cst == TpcnCstIpi::ipi50 || cst == TpcnCstIpi::ipi99;
}

}  // namespace

void TNFeWItens::EscreveImposto(int Index) {
    static constexpr const Campo<TImposto>& kTotalTributos = LinhaDaTag(campos::kImposto, "vTotTrib");
    const TImposto& imposto = NFe.Det.Items(Index).Imposto;
    Gerador.wGrupo("imposto", "M01");
    // The total of taxes, then the groups of kImposto in its order, those of
    // goods or those of a service, each by its own writer, which knows
    // whether the item has it.
    EscreverCampo(Gerador, kTotalTributos, imposto);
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
    static constexpr const Campo<TImposto>& kGrupo = LinhaDaTag(campos::kImposto, "IPI");
    static constexpr Especial<TNFeWItens, TIPI> kGrupos[] = {
        {"IPITrib", &TNFeWItens::EscreveIPITrib},
        {"IPINT", &TNFeWItens::EscreveIPINT},
    };
    if (NFe.Ide.modelo != 55) return;
    TIPI& ipi = NFe.Det.Items(Index).Imposto.IPI;
    if (!IPITributado(ipi.CST) && !Opcoes.GerarTagIPIparaNaoTributado()) return;
    const Currency zero;
    if (ipi.cEnq.empty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC == zero && ipi.qUnid == zero && ipi.vUnid == zero &&
        ipi.pIPI == zero && ipi.vIPI == zero)
        return;
    // "999" is the legal framing of an item without a specific one.
    if (ipi.cEnq.empty()) ipi.cEnq = "999";
    Tabelas().Grupo(kGrupo, ipi, kTabela<campos::kIPI, kGrupos>);
}

// Both bases given: the alert, then the group by unit.
void TNFeWItens::EscreveIPITrib(const Campo<TIPI>& grupo, const TIPI& ipi) {
    if (!IPITributado(ipi.CST)) return;
    static constexpr auto kBases = Trecho(campos::kIPITrib, "vBC", "vUnid");
    if (AmbasAsBases(ipi, kBases)) Gerador.wAlerta(grupo.ID, grupo.tag, grupo.descricao, AlertaDasBases(kBases));
    Tabelas().Grupo(grupo, ipi, kTabela<campos::kIPITrib>);
}

void TNFeWItens::EscreveIPINT(const Campo<TIPI>& grupo, const TIPI& ipi) {
    if (IPITributado(ipi.CST)) return;
    Tabelas().Grupo(grupo, ipi, kTabela<campos::kIPINT>);
}

void TNFeWItens::EscreveII(int Index) {
    static constexpr const Campo<TImposto>& kGrupo = LinhaDaTag(campos::kImposto, "II");
    const TDetCollectionItem& det = NFe.Det.Items(Index);
    const TII& ii = det.Imposto.II;
    const bool importacao = !det.Prod.CFOP.empty() && det.Prod.CFOP[0] == '3';
    if (!GrupoPresente(ii, campos::kII) && !importacao) return;
    Tabelas().Grupo(kGrupo, ii, kTabela<campos::kII>);
}

void TNFeWItens::EscreveISSQN(int Index) {
    static constexpr const Campo<TImposto>& kGrupo = LinhaDaTag(campos::kImposto, "ISSQN");
    static constexpr Especial<TNFeWItens, TISSQN> kEspeciais[] = {
        {"cMunFG", &TNFeWItens::EscreveConferidoDescrito<TISSQN, MunicipioFGValido<TISSQN>>},
        {"cListServ", &TNFeWItens::EscreveListaServicos},
    };
    const TISSQN& issqn = NFe.Det.Items(Index).Imposto.ISSQN;
    if (!campos::ISSQNPresente(issqn)) return;
    Tabelas().Grupo(kGrupo, issqn, kTabela<campos::kISSQN, kEspeciais>);
}

// Before 3.10 the service item was written without its dot ("NNNN", or "NNN"
// for the first items).
void TNFeWItens::EscreveListaServicos(const Campo<TISSQN>& linha, const TISSQN& issqn) {
    const bool comPonto = FVersao >= 3.10;
    Campo<TISSQN> daVersao = linha;
    if (!comPonto) {
        daVersao.min = 3;
        daVersao.max = 4;
    }
    EscreverCampo(Gerador, daVersao, issqn);
    if (Opcoes.ValidarListaServicos() && !issqn.cListServ.empty()) {
        const std::string item =
            comPonto ? platform::Copy(issqn.cListServ, 1, 2) + platform::Copy(issqn.cListServ, 4, 2) : issqn.cListServ;
        AlertaInvalido(common::ItemListaServicoValido(platform::StrToIntDef(item, 0)), linha.ID, linha.tag,
                       linha.descricao);
    }
}

void TNFeWItens::EscreveICMSUFDest(int Index) {
    static constexpr const Campo<TImposto>& kGrupo = LinhaDaTag(campos::kImposto, "ICMSUFDest");
    Tabelas().Grupo(kGrupo, NFe.Det.Items(Index).Imposto.ICMSUFDest, kTabela<campos::kICMSUFDest>);
}

void TNFeWItens::EscreveImpostoDevol(int Index) {
    static constexpr Especial<TNFeWItens, TDetCollectionItem> kGrupos[] = {
        {"IPI", &TNFeWItens::EscreveIPIDevol},
    };
    static constexpr const Campo<TDetCollectionItem>& kGrupo = LinhaDaTag(campos::kDet, "impostoDevol");
    Tabelas().Grupo(kGrupo, NFe.Det.Items(Index), kTabela<campos::kImpostoDevol, kGrupos>);
}

void TNFeWItens::EscreveIPIDevol(const Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det) {
    Tabelas().Grupo(grupo, det, kTabela<campos::kIPIDevol>);
}

}  // namespace quorlen::nfe
