/*
 * Reads the batch reply held in XmlRetorno through the lambda given to LerResposta, header first
 * and then the receipt.
 */
#include "fiscal/nfe_component/mensagens/RetEnvDFe.h"

#include "fiscal/nfe_component/mensagens/LeituraResposta.h"

namespace quorlen::nfecomp {

using namespace resposta;

bool TretEnvDFe::LerXml() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        versao = Atributo(raiz, "versao");
        tpAmb = AmbienteXml(raiz);
        cUF = Inteiro(raiz, "cUF");
        verAplic = Texto(raiz, "verAplic");
        cStat = Inteiro(raiz, "cStat");
        xMotivo = Texto(raiz, "xMotivo");
        // On an object read twice, the receipt may stem from the earlier reply; the result is true
        // either way.
        if (const platform::XmlNode rec = raiz.FindAnyNs("infRec")) {
            infRec.nRec = Texto(rec, "nRec");
            infRec.dhRecbto = DataHora(rec, "dhRecbto");
            infRec.tMed = Inteiro(rec, "tMed");
        }
        return true;
    });
}

}  // namespace quorlen::nfecomp
