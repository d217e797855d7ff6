/*
 * Consults one access key through the component's web service and answers true only if a note is
 * loaded and DocumentoBaixado accepts the call's result together with the first note's procNFe.
 */
#include "app/janela/TfrNfeUtil.h"
#include "app/loja/BaixarXML.h"
#include "fiscal/nfe_component/webservices/WebServices.h"

namespace quorlen::app {

bool TfrNfeUtil::ConsultarChave(const std::string& chave) {
    nfecomp::TNFeConsulta& consulta = DAZoNFe.WebServices().Consulta();
    consulta.SetNFeChave(chave);
    const bool executado = consulta.Executar();
    const nfecomp::TNotasFiscais& notas = DAZoNFe.NotasFiscais();
    return notas.Count() > 0 && DocumentoBaixado(executado, notas.Items(0).NFe().procNFe);
}

}  // namespace quorlen::app
