/*
 * Fills the voiding reply's fields from XmlRetorno. The lambda given to LerResposta first finds
 * the infInut group and then takes the fields from it.
 */
#include "fiscal/nfe_component/mensagens/RetInutNFe.h"

#include "fiscal/nfe_component/mensagens/LeituraResposta.h"

namespace quorlen::nfecomp {

using namespace resposta;

bool TRetInutNFe::LerXml() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        // In a saved procInutNFe this is the attribute of the outer element, not of the retInutNFe
        // inside it.
        versao = Atributo(raiz, "versao");
        // A saved procInutNFe holds the reply beside the request.
        const platform::XmlNode retorno = raiz.FindAnyNs("retInutNFe");
        // Searching inside retInutNFe keeps the request's own infInut from being taken; a bare
        // reply is searched from its root.
        const platform::XmlNode grupo = (retorno ? retorno : raiz).FindAnyNs("infInut");
        Id = Atributo(grupo, "Id");
        tpAmb = Ambiente(grupo);
        verAplic = Texto(grupo, "verAplic");
        cStat = Inteiro(grupo, "cStat");
        xMotivo = Texto(grupo, "xMotivo");
        cUF = Inteiro(grupo, "cUF");
        ano = Inteiro(grupo, "ano");
        CNPJ = common::ConteudoCNPJCPF(grupo);
        Modelo = Inteiro(grupo, "mod");
        Serie = Inteiro(grupo, "serie");
        nNFIni = Inteiro(grupo, "nNFIni");
        nNFFin = Inteiro(grupo, "nNFFin");
        dhRecbto = DataHora(grupo, "dhRecbto");
        nProt = Texto(grupo, "nProt");
        xJust = Texto(grupo, "xJust");
        return true;
    });
}

}  // namespace quorlen::nfecomp
