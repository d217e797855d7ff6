/*
 * Writes the receipt query through its own field writer, whose text and alerts remain there for
 * the caller after GerarXML.
 */
#include "fiscal/nfe_component/mensagens/ConsReciDFe.h"

#include "platform/Text.h"

namespace quorlen::nfecomp {

TConsReciDFe::TConsReciDFe(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupoMsg)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg) {}

bool TConsReciDFe::GerarXML() {
    // Text and alerts are emptied first, so a repeated call neither appends to the old XML nor
    // reports old alerts.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    // With the suffix NFe the group is consReciNFe; the closing tag must repeat the suffix but not
    // the attributes.
    Gerador.wGrupo("consReci" + FtagGrupoMsg + " " + FNameSpace + " versao=\"" + FVersao + "\"");
    Gerador.wCampo(common::TpcnTipoCampo::tcStr, "BP03", "tpAmb", 1, 1, 1, common::TipoAmbienteParaTexto(tpAmb),
                   "Identificação do Ambiente");
    Gerador.wCampo(common::TpcnTipoCampo::tcEsp, "BP04", "nRec", 15, 15, 1, nRec, "Numero do recibo");
    Gerador.wGrupo("/consReci" + FtagGrupoMsg);
    return Gerador.ListaDeAlertas.empty();
}

std::string TConsReciDFe::ObterNomeArquivo() const { return platform::OnlyNumber(nRec) + "-ped-rec.xml"; }

}  // namespace quorlen::nfecomp
