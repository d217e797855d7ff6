// The imposto group of an item, walked from its table (campos::kImposto), and
// its groups other than ICMS, PIS and COFINS: IPI, import tax, service tax and
// the destination state's share of the interstate ICMS.
#include "fiscal/common/tabelas/Escrita.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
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

// The total of taxes, then the groups of kImposto in its order: those of
// goods or those of a service, each special knowing whether the item has its
// group; the walk writes the others by their rows.
void TNFeWItens::EscreveImposto(const Campo<TDetCollectionItem>& grupo, const TDetCollectionItem& det) {
    static constexpr Especial<TNFeWItens, TImposto> kEspeciais[] = {
        {"ICMS", &TNFeWItens::EscreveICMSMercadoria},
        {"IPI", &TNFeWItens::EscreveIPI},
        {"II", &TNFeWItens::EscreveII},
        {"ISSQN", &TNFeWItens::EscreveISSQN},
        {"PIS", &TNFeWItens::EscrevePIS},
        {"PISST", &TNFeWItens::EscrevePISST},
        {"COFINS", &TNFeWItens::EscreveCOFINS},
        {"COFINSST", &TNFeWItens::EscreveCOFINSST},
    };
    FItemDosImpostos = &det;
    Tabelas().Grupo(grupo, det.Imposto, kTabela<campos::kImposto, kEspeciais>);
    FItemDosImpostos = nullptr;
}

// An item is a service by its service tax's situation code, or from layout
// 3.10 by its service item.
bool TNFeWItens::Servico(const TImposto& imposto) const {
    return imposto.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ||
           (FVersao > 3.00 && !imposto.ISSQN.cListServ.empty());
}

void TNFeWItens::EscreveICMSMercadoria(const Campo<TImposto>&, const TImposto& imposto) {
    if (!Servico(imposto)) EscreveICMS(imposto.ICMS);
}

// Goods, and a service from layout 3.00, have it in a model-55 note: taxed,
// or untaxed when the options ask for it, and holding a value.
bool TNFeWItens::IPIEscrito(const TImposto& imposto) const {
    const TIPI& ipi = imposto.IPI;
    if ((Servico(imposto) && FVersao < 3.00) || NFe.Ide.modelo != 55) return false;
    if (!IPITributado(ipi.CST) && !Opcoes.GerarTagIPIparaNaoTributado()) return false;
    const Currency zero;
    return !(ipi.cEnq.empty() && ipi.CST == TpcnCstIpi::ipi00 && ipi.vBC == zero && ipi.qUnid == zero &&
             ipi.vUnid == zero && ipi.pIPI == zero && ipi.vIPI == zero);
}

void TNFeWItens::EscreveIPI(const Campo<TImposto>& grupo, const TImposto& imposto) {
    static constexpr Especial<TNFeWItens, TIPI> kGrupos[] = {
        {"IPITrib", &TNFeWItens::EscreveIPITrib},
        {"IPINT", &TNFeWItens::EscreveIPINT},
    };
    if (IPIEscrito(imposto)) Tabelas().Grupo(grupo, imposto.IPI, kTabela<campos::kIPI, kGrupos>);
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

// Goods have it when it holds a value, and an import (a CFOP of 3) even
// when it holds none.
void TNFeWItens::EscreveII(const Campo<TImposto>& grupo, const TImposto& imposto) {
    const std::string& CFOP = FItemDosImpostos->Prod.CFOP;
    const bool importacao = !CFOP.empty() && CFOP[0] == '3';
    if (Servico(imposto) || (!importacao && !GrupoPresente(imposto.II, campos::kII))) return;
    Tabelas().Grupo(grupo, imposto.II, kTabela<campos::kII>);
}

void TNFeWItens::EscreveISSQN(const Campo<TImposto>& grupo, const TImposto& imposto) {
    static constexpr Especial<TNFeWItens, TISSQN> kEspeciais[] = {
        {"cMunFG", &TNFeWItens::EscreveConferidoDescrito<TISSQN, MunicipioFGValido<TISSQN>>},
        {"cListServ", &TNFeWItens::EscreveListaServicos},
    };
    static constexpr FilhoDaEscrita<TNFeWItens> kServico[] = {kFilho<campos::kISSQN, kEspeciais>};
    if (Servico(imposto)) Tabelas().Subgrupo(grupo, imposto, kServico);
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

}  // namespace quorlen::nfe
