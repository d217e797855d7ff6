/*
 * Reads the status-query reply of one NF-e into its header, protocol, cancellation and events. The
 * header's cStat decides whether the protocol and the cancellation are taken, so it is read before
 * them; the events are taken whatever it says. One time zone, resolved once, serves all three
 * parts.
 */
#include "fiscal/nfe_component/mensagens/RetConsSitNFe.h"

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/nfe_component/mensagens/LeituraResposta.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"

namespace quorlen::nfecomp {

using namespace resposta;

namespace {

bool Entre(int32_t valor, std::initializer_list<int32_t> codigos) {
    for (int32_t codigo : codigos)
        if (valor == codigo) return true;
    return false;
}

}  // namespace

TRetConsSitNFe::TRetConsSitNFe(const std::string& Versao)
    : protNFe(Versao, std::string("xmlns=\"") + NAME_SPACE_NFE + "\"", "nfeProc", "NFe") {}

bool TRetConsSitNFe::LerXml() {
    return LerResposta(XmlRetorno, xMotivo, [this](const platform::XmlNode& raiz) {
        versao = Atributo(raiz, "versao");
        verAplic = Texto(raiz, "verAplic");
        tpAmb = Ambiente(raiz);
        cUF = Inteiro(raiz, "cUF");
        nRec = Texto(raiz, "nRec");
        cStat = Inteiro(raiz, "cStat");
        xMotivo = Texto(raiz, "xMotivo");
        dhRecbto = DataHora(raiz, "dhRecbto");
        chNfe = Texto(raiz, "chNFe");
        const platform::TTimeZoneConf& zona = platform::TimeZoneConfOr(TimeZoneConf);

        // The reply's own protocol, of its namespace or of none: one of
        // another is another document's, wherever it stands.
        const platform::XmlNode prot = common::FilhoDoDocumento(raiz, "protNFe", raiz);
        // Both the status and the element are required. With another status the group is skipped
        // even if present, and protNFe keeps what it held.
        if (Entre(cStat, {100, 101, 104, 150, 151, 155}) && prot) {
            XMLprotNFe = prot.OuterXml();
            if (const platform::XmlNode inf = prot.FindAnyNs("infProt")) {
                // protNFe keeps its environment in the other enum type, hence AmbienteXml here and
                // Ambiente for the header and the cancellation.
                protNFe.tpAmb = AmbienteXml(inf);
                protNFe.verAplic = Texto(inf, "verAplic");
                protNFe.chDFe = Texto(inf, "chNFe");
                protNFe.dhRecbto = DataHora(inf, "dhRecbto");
                // The key just read supplies the state for the offset, so chDFe must be filled
                // before this line.
                protNFe.FusoDhRecbto =
                    common::FusoDoMomento(inf.FindAnyNs("dhRecbto"), zona, common::CodigoUFDaChave(protNFe.chDFe));
                protNFe.nProt = Texto(inf, "nProt");
                protNFe.digVal = Texto(inf, "digVal");
                protNFe.cStat = Inteiro(inf, "cStat");
                protNFe.xMotivo = Texto(inf, "xMotivo");
                protNFe.cMsg = Inteiro(inf, "cMsg");
                protNFe.xMsg = Texto(inf, "xMsg");
            }
        }

        // Zero marks a reply without cancellation data; the other fields of retCancNFe are not
        // reset and may hold an earlier read.
        retCancNFe.cStat = 0;
        // The layout puts infCanc inside retCancNFe; a bare one is read too.
        platform::XmlNode canc = raiz.FindAnyNs("infCanc");
        if (!canc) canc = raiz.FindAnyNs("retCancNFe").FindAnyNs("infCanc");
        // A shorter list than the protocol's: with 100, 104 or 150 the protocol is read but an
        // infCanc is passed over.
        if (Entre(cStat, {101, 151, 155}) && canc) {
            retCancNFe.tpAmb = Ambiente(canc);
            retCancNFe.verAplic = Texto(canc, "verAplic");
            retCancNFe.cStat = Inteiro(canc, "cStat");
            retCancNFe.xMotivo = Texto(canc, "xMotivo");
            retCancNFe.cUF = Inteiro(canc, "cUF");
            retCancNFe.chNFE = Texto(canc, "chNFe");
            retCancNFe.dhRecbto = DataHora(canc, "dhRecbto");
            retCancNFe.FusoDhRecbto =
                common::FusoDoMomento(canc.FindAnyNs("dhRecbto"), zona, common::CodigoUFDaChave(retCancNFe.chNFE));
            retCancNFe.nProt = Texto(canc, "nProt");
        }

        // A new list replaces the old one at each read, which keeps events from piling up but ends
        // the life of items a caller still refers to.
        FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
        for (const platform::XmlNode& evento : raiz.FindAll("procEventoNFe")) {
            nfe::TRetEventoNFe& ret = FprocEventoNFe->New().RetEventoNFe;
            // The event reader works from its own text and zone, so both are set before its
            // LerXml.
            ret.XmlRetorno = evento.OuterXml();
            ret.XML = ret.XmlRetorno;
            ret.TimeZoneConf = zona;
            // The result is not looked at: an event that gives false keeps its item, with the XML,
            // and the reply still counts as read.
            ret.LerXml();
        }
        return true;
    });
}

}  // namespace quorlen::nfecomp
