/*
 * Turns the text in XmlRetorno into the fields of the status reply. LerResposta gets the text,
 * xMotivo and a lambda that fills the object from the root node passed to it.
 */
#include "fiscal/nfe_component/mensagens/RetConsStatServ.h"

#include "fiscal/nfe_component/mensagens/LeituraResposta.h"

namespace quorlen::nfecomp {

using namespace resposta;

bool TRetConsStatServ::LerXml() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        versao = Atributo(raiz, "versao");
        tpAmb = AmbienteXml(raiz);
        verAplic = Texto(raiz, "verAplic");
        cStat = Inteiro(raiz, "cStat");
        xMotivo = Texto(raiz, "xMotivo");
        cUF = Inteiro(raiz, "cUF");
        dhRecbto = DataHora(raiz, "dhRecbto");
        tMed = Inteiro(raiz, "tMed");
        dhRetorno = DataHora(raiz, "dhRetorno");
        xObs = Texto(raiz, "xObs");
        // An offset missing from the text is settled by the zone and the state, so cUF has to be
        // read before these calls.
        const platform::TTimeZoneConf& zona = platform::TimeZoneConfOr(TimeZoneConf);
        FusoDhRecbto = common::FusoDoMomento(raiz.FindAnyNs("dhRecbto"), zona, cUF);
        FusoDhRetorno = common::FusoDoMomento(raiz.FindAnyNs("dhRetorno"), zona, cUF);
        return true;
    });
}

}  // namespace quorlen::nfecomp
