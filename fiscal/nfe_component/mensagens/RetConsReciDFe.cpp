/*
 * Reads the reply held in Leitor by narrowing that reader to one piece of text at a time: first
 * the root up to its protocols, then the infProt of each protocol. Field names such as cStat and
 * xMotivo occur in both places, so the last SetElemento decides whose value a look-up returns.
 * Items are appended to FProtDFe as the protocols are walked.
 */
#include "fiscal/nfe_component/mensagens/RetConsReciDFe.h"

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/leitura/LeitorElementos.h"

namespace quorlen::nfecomp {

using common::TpcnTipoCampo;

namespace {

common::TpcnTipoAmbiente AmbienteDoCampo(common::TLeitor& leitor) {
    // ok is not passed on: an unknown code reads as production and the caller is not told.
    bool ok = false;
    return common::TextoParaTipoAmbiente(ok, leitor.rCampo(TpcnTipoCampo::tcStr, "tpAmb").AsString());
}

}  // namespace

TRetConsReciDFe::TRetConsReciDFe(const std::string& AtagGrupoMsg) : FtagGrupoMsg(AtagGrupoMsg) {}

bool TRetConsReciDFe::LerXML() {
    try {
        // Only the root's own protocols, of its namespace or of none, are the
        // batch's, each read inside its infProt; the header is what comes before any
        // protocol group, so that a field the header leaves out (cMsg, xMsg)
        // is never a protocol's.
        common::DocumentoRestaurado restaurado(Leitor);
        const std::string nomeRaiz = "retConsReci" + FtagGrupoMsg;
        const common::TTextoLeitor raiz = common::PrimeiroElemento(restaurado.Documento(), nomeRaiz);
        // A reply with another root name ends here, before a field of this object is touched.
        if (raiz.empty()) return false;
        const std::vector<common::TTextoLeitor> protocolos =
            common::FilhosDoDocumento(raiz, "prot" + FtagGrupoMsg, raiz);
        Leitor.SetElemento(common::AntesDoFilho(raiz, common::ElementoFilho(raiz, "prot" + FtagGrupoMsg)));
        versao = Leitor.rAtributo("versao", nomeRaiz);
        tpAmb = AmbienteDoCampo(Leitor);
        verAplic = Leitor.rCampo(TpcnTipoCampo::tcStr, "verAplic").AsString();
        nRec = Leitor.rCampo(TpcnTipoCampo::tcStr, "nRec").AsString();
        cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, "cStat").AsInteger();
        xMotivo = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMotivo").AsString();
        cUF = Leitor.rCampo(TpcnTipoCampo::tcInt, "cUF").AsInteger();
        cMsg = Leitor.rCampo(TpcnTipoCampo::tcInt, "cMsg").AsInteger();
        xMsg = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMsg").AsString();
        // Any other status is still a successful read, but of the header alone: no item is added
        // even if protocol groups were found.
        if (cStat != 104) return true;

        for (const common::TTextoLeitor& protocolo : protocolos) {
            TProtDFeCollectionItem& item = FProtDFe.New();
            // The text is kept before infProt is looked for, so a group without infProt still
            // gives an item, holding its XML and default fields.
            item.XMLprotDFe = protocolo;
            const common::TTextoLeitor infProt = common::ElementoFilho(protocolo, "infProt");
            if (infProt.empty()) continue;
            Leitor.SetElemento(infProt);
            item.Id = Leitor.rAtributo("Id", "infProt");
            item.tpAmb = AmbienteDoCampo(Leitor);
            item.verAplic = Leitor.rCampo(TpcnTipoCampo::tcStr, "verAplic").AsString();
            // The name of the key element follows the group tag: "NFe" makes it chNFe.
            item.chDFe = Leitor.rCampo(TpcnTipoCampo::tcStr, "ch" + FtagGrupoMsg).AsString();
            item.dhRecbto = Leitor.rCampo(TpcnTipoCampo::tcDatHor, "dhRecbto").AsDateTime();
            // dhRecbto is read a second time as text because the offset written in it is needed
            // here. The state comes from the key, so chDFe has to be read before this.
            item.FusoDhRecbto = platform::OffsetOfReadDateTime(
                platform::TimeZoneConfOr(TimeZoneConf), common::CodigoUFDaChave(item.chDFe),
                Leitor.rCampo(TpcnTipoCampo::tcStr, "dhRecbto").AsString(), item.dhRecbto);
            item.nProt = Leitor.rCampo(TpcnTipoCampo::tcStr, "nProt").AsString();
            item.digVal = Leitor.rCampo(TpcnTipoCampo::tcStr, "digVal").AsString();
            item.cStat = Leitor.rCampo(TpcnTipoCampo::tcInt, "cStat").AsInteger();
            item.xMotivo = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMotivo").AsString();
            item.cMSg = Leitor.rCampo(TpcnTipoCampo::tcInt, "cMsg").AsInteger();
            item.xMsg = Leitor.rCampo(TpcnTipoCampo::tcStr, "xMsg").AsString();
        }
        return true;
    } catch (const std::exception&) {
        // An exception part way leaves the header and the items read so far in place, so after
        // false the object may be partly filled.
        return false;
    }
}

}  // namespace quorlen::nfecomp
