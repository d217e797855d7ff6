/*
 * Fills the object from XmlRetorno, which the caller sets before LerXml: the header fields first,
 * then one dadosCsc item for each group of that name in the root.
 */
#include "fiscal/nfe_component/mensagens/RetAdmCSCNFCe.h"

#include "fiscal/nfe_component/mensagens/LeituraResposta.h"

namespace quorlen::nfecomp {

using namespace resposta;

bool TRetAdmCSCNFCe::LerXml() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        versao = Atributo(raiz, "versao");
        tpAmb = Ambiente(raiz);
        bool ok = false;
        indOP = nfe::TextoParaIndOperacao(ok, Texto(raiz, "indOp"));
        cStat = Inteiro(raiz, "cStat");
        xMotivo = Texto(raiz, "xMotivo");
        // Emptied first so that a second read does not add to the codes of an earlier one.
        dadosCsc.Clear();
        for (const platform::XmlNode& dados : raiz.FindAll("dadosCsc")) {
            TRetdadosCscCollectionItem& item = dadosCsc.New();
            item.idCsc = Inteiro(dados, "idCsc");
            item.codigoCsc = Texto(dados, "codigoCsc");
        }
        return true;
    });
}

}  // namespace quorlen::nfecomp
