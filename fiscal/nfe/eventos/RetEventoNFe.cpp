/*
 * Turns one event XML into fields: the text is decoded once, parsed into a node tree, and the
 * root's name picks the path. An event goes into InfEvento and its signature is then read from the
 * decoded text, not from the tree; answers are appended to retEvento. Where a root holds both, the
 * event must be read first, because the answers are then compared with InfEvento and those that do
 * not pair are removed. Nothing is reset between calls, so lists grow when one object reads twice.
 */
#include "fiscal/nfe/eventos/RetEventoNFe.h"

#include <string_view>
#include <vector>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "fiscal/nfe/eventos/RetornoDoEvento.h"
#include "platform/Exception.h"
#include "platform/Xml.h"
#include "platform/XmlEncoding.h"

namespace quorlen::nfe {
namespace {

using common::ConteudoNo;
using common::TTipoCampoDOM;
using platform::XmlNode;

constexpr std::string_view kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

std::string Texto(const XmlNode& parent, const char* tag) {
    return ConteudoNo(parent.FindAnyNs(tag), TTipoCampoDOM::tdStr).AsString();
}
int32_t Inteiro(const XmlNode& parent, const char* tag) {
    return ConteudoNo(parent.FindAnyNs(tag), TTipoCampoDOM::tdInt).AsInteger();
}
TDateTime DataHora(const XmlNode& parent, const char* tag) {
    return ConteudoNo(parent.FindAnyNs(tag), TTipoCampoDOM::tdDatHor).AsDateTime();
}
Currency Valor(const XmlNode& parent, const char* tag) {
    return ConteudoNo(parent.FindAnyNs(tag), TTipoCampoDOM::tdDe2).AsCurrency();
}

// The converters' success flag is not looked at: an absent or unknown code
// gives the table's first value.
template <typename E>
E Codigo(E (*conversor)(bool&, std::string_view), const XmlNode& parent, const char* tag) {
    bool ok = false;
    return conversor(ok, Texto(parent, tag));
}

// An event is of the NF-e's namespace, or of none in a text written without
// one: its elements are then of the root's. An element of another namespace
// is another document's, whatever its name, even where it stands first.
bool NamespaceDeEvento(std::string_view ns) { return ns.empty() || ns == kNamespaceNFe; }

}  // namespace

bool TRetEventoNFe::LerXml() {
    if (XmlRetorno.empty()) return false;
    try {
        // The characters the signature check takes from the same bytes.
        std::string sala;
        // texto may be a view into sala, so both are declared outside the inner try:
        // LerAssinaturaDoEvento still reads texto long after the decoding is done.
        std::string_view texto;
        platform::XmlDocument doc;
        try {
            texto = platform::DecodeXml(XmlRetorno, sala);
            doc.LoadFromXml(texto);
        } catch (const platform::Exception& e) {
            xMotivo = e.what();
            return false;
        }
        const XmlNode root = doc.Root();
        const std::string nome = root.LocalName();
        const std::string ns = root.NamespaceUri();
        // A root of another namespace is not a failure: the result is true with no field filled.
        // So is an unknown root name further down, and true alone does not tell that an event was
        // read.
        if (!NamespaceDeEvento(ns)) return true;
        if (nome == "procEventoNFe" || nome == "envEvento") {
            versao = common::ConteudoAtributo(root.Attribute("versao"));
            const XmlNode evento = common::FilhoNoNamespace(root, "evento", ns);
            // This is caught by the handler at the end of this method, so the caller sees it as a
            // plain false.
            if (!evento) throw platform::Exception("Evento não encontrado em " + nome);
            LerGrupoInfEvento(common::FilhoNoNamespace(evento, "infEvento", ns));
            // A refused signature ends the reading before the answers are touched, so retEvento
            // gets nothing from such a text.
            if (!LerAssinaturaDoEvento(texto, false, ns)) return false;
            // Answers of an earlier reading may still be in the list; only those added from here
            // on are compared. With two already there and three new ones, indexes 2 to 4 are
            // checked.
            const int lidos = retEvento.Count();
            // The retEvento elements are children of this root too, so the reader of retEnvEvento
            // serves here. It also writes xMotivo, so it has to run before the comparison, which
            // may leave its own reason there.
            LerGrupoRetEnvEvento(root, ns);
            return DescartarRetornosDeOutroEvento(lidos);
        }
        // An answer to a batch carries no event to compare with, so its answers all stay.
        if (nome == "retEnvEvento") LerGrupoRetEnvEvento(root, ns);
        if (nome == "evento") {
            LerGrupoInfEvento(common::FilhoNoNamespace(root, "infEvento", ns));
            return LerAssinaturaDoEvento(texto, true, ns);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRetEventoNFe::LerAssinaturaDoEvento(std::string_view texto, bool raizEhOEvento, std::string_view ns) {
    // The signature is read as the check that verifies it reads it: the
    // Signature beside the event's infEvento, each of its fields where the
    // signature's layout puts them. Only an event's text is copied for it, so
    // a reply, or a text the parser refuses, costs no copy.
    const common::TTextoLeitor raiz = common::RaizDoDocumento(common::TTextoLeitor(std::string(texto)));
    // The same evento is found again in the text, with the same namespace rule as in the tree, so
    // that the signature and InfEvento belong to one event.
    const common::TTextoLeitor evento = raizEhOEvento ? raiz : common::FilhoNoNamespace(raiz, "evento", ns);
    const common::TTextoLeitor infEvento = common::FilhoNoNamespace(evento, "infEvento", ns);
    try {
        common::LerAssinatura(common::AssinaturaDoElemento(infEvento), signature);
    } catch (const platform::Exception& e) {
        // Clears the fields filled before the refusal, so that no half-read signature stays
        // behind. Setting Recusa is what makes TEventoNFe::LerXMLFromString raise; a false without
        // it still yields an item there.
        static_cast<common::TCamposAssinatura&>(signature) = {};
        xMotivo = e.what();
        Recusa = xMotivo;
        return false;
    }
    return true;
}

bool TRetEventoNFe::DescartarRetornosDeOutroEvento(int Desde) {
    bool todos = true;
    // Walks backwards because Delete shifts the later items down, and those have been checked
    // already. It also decides which reason remains: if answers 0 and 2 are dropped, 2 writes
    // first and 0 overwrites it, so xMotivo tells of the first one in the document.
    for (int i = retEvento.Count(); i-- > Desde;) {
        const TRetInfEvento& r = retEvento.Items(i).RetInfEvento;
        const std::string motivo = RetornoDeOutroEvento({InfEvento.chNFe, InfEvento.tpEvento, InfEvento.nSeqEvento},
                                                        {r.chNFe, r.tpEvento, r.nSeqEvento});
        if (motivo.empty()) continue;
        // r refers to the deleted item and must not be used after this; motivo is a separate
        // string and stays valid.
        retEvento.Delete(i);
        xMotivo = motivo;
        Recusa = motivo;
        todos = false;
    }
    return todos;
}

void TRetEventoNFe::LerGrupoInfEvento(const XmlNode& infEvento) {
    // Without the element, InfEvento keeps whatever it held before.
    if (!infEvento) return;
    InfEvento.id = common::ConteudoAtributo(infEvento.Attribute("Id"));
    InfEvento.cOrgao = Inteiro(infEvento, "cOrgao");
    InfEvento.tpAmb = Codigo(common::TextoParaTipoAmbiente, infEvento, "tpAmb");
    InfEvento.CNPJ = common::ConteudoCNPJCPF(infEvento);
    InfEvento.chNFe = Texto(infEvento, "chNFe");
    InfEvento.dhEvento = DataHora(infEvento, "dhEvento");
    InfEvento.tpEvento = Codigo(TextoParaTpEventoNFe, infEvento, "tpEvento");
    InfEvento.nSeqEvento = Inteiro(infEvento, "nSeqEvento");
    InfEvento.versaoEvento = Texto(infEvento, "verEvento");
    LerGrupoDetEvento(infEvento.FindAnyNs("detEvento"));
}

void TRetEventoNFe::LerGrupoDetEvento(const XmlNode& e) {
    if (!e) return;
    TDetEvento& d = InfEvento.detEvento;
    d.descEvento = Texto(e, "descEvento");
    d.xCorrecao = Texto(e, "xCorrecao");
    d.DefinirxCondUso(Texto(e, "xCondUso"));
    d.nProt = Texto(e, "nProt");
    d.xJust = Texto(e, "xJust");
    d.cOrgaoAutor = Inteiro(e, "cOrgaoAutor");
    d.tpAutor = Codigo(TextoParaTipoAutor, e, "tpAutor");
    d.verAplic = Texto(e, "verAplic");
    d.dhEmi = DataHora(e, "dhEmi");
    d.tpNF = Codigo(common::TextoParaTipoNFe, e, "tpNF");
    d.IE = Texto(e, "IE");
    d.dhEntrega = DataHora(e, "dhEntrega");
    d.nDoc = Texto(e, "nDoc");
    d.xNome = Texto(e, "xNome");
    d.latGPS = ConteudoNo(e.FindAnyNs("latGPS"), TTipoCampoDOM::tdDe6).AsFloat();
    d.longGPS = ConteudoNo(e.FindAnyNs("longGPS"), TTipoCampoDOM::tdDe6).AsFloat();
    d.hashComprovante = Texto(e, "hashComprovante");
    d.dhHashComprovante = DataHora(e, "dhHashComprovante");
    d.nProtEvento = Texto(e, "nProtEvento");
    d.tpAutorizacao = Codigo(TextoParaAutorizacao, e, "tpAutorizacao");
    d.dhTentativaEntrega = DataHora(e, "dhTentativaEntrega");
    d.nTentativa = Inteiro(e, "nTentativa");
    d.tpMotivo = Codigo(TextoParatpMotivo, e, "tpMotivo");
    d.xJustMotivo = Texto(e, "xJustMotivo");
    d.hashTentativaEntrega = Texto(e, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = DataHora(e, "dhHashTentativaEntrega");
    LerGrupoDest(e.FindAnyNs("dest"));
    LerGrupoAutXML(e.FindAnyNs("autXML"));
}

// The XML puts vNF, vICMS and vST inside dest, while the model keeps them in the event detail
// beside dest.
void TRetEventoNFe::LerGrupoDest(const XmlNode& dest) {
    if (!dest) return;
    TDetEvento& d = InfEvento.detEvento;
    d.dest.UF = Texto(dest, "UF");
    d.dest.CNPJCPF = common::ConteudoCNPJCPF(dest);
    d.dest.idEstrangeiro = Texto(dest, "idEstrangeiro");
    d.dest.IE = Texto(dest, "IE");
    d.vNF = Valor(dest, "vNF");
    d.vICMS = Valor(dest, "vICMS");
    d.vST = Valor(dest, "vST");
}

void TRetEventoNFe::LerGrupoAutXML(const XmlNode& autXML) {
    if (!autXML) return;
    // Each reading adds at most one party, since the caller passes a single autXML node.
    InfEvento.detEvento.autXML->New().CNPJCPF = common::ConteudoCNPJCPF(autXML);
}

void TRetEventoNFe::LerGrupoRetEnvEvento(const XmlNode& root, std::string_view ns) {
    if (!root) return;
    versao = common::ConteudoAtributo(root.Attribute("versao"));
    idLote = ConteudoNo(root.FindAnyNs("idLote"), TTipoCampoDOM::tdInt64).AsInt64();
    tpAmb = Codigo(common::TextoParaTipoAmbiente, root, "tpAmb");
    verAplic = Texto(root, "verAplic");
    cOrgao = Inteiro(root, "cOrgao");
    cStat = Inteiro(root, "cStat");
    xMotivo = Texto(root, "xMotivo");
    for (const XmlNode& ret : common::FilhosNoNamespace(root, "retEvento", ns))
        LerGrupoRetEvento(common::FilhoNoNamespace(ret, "infEvento", ns));
}

void TRetEventoNFe::LerGrupoRetEvento(const XmlNode& e) {
    // Checked before New, so a retEvento without infEvento adds no blank answer.
    if (!e) return;
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = e.OuterXml();
    r.Id = common::ConteudoAtributo(e.Attribute("Id"));
    r.tpAmb = Codigo(common::TextoParaTipoAmbiente, e, "tpAmb");
    r.verAplic = Texto(e, "verAplic");
    r.cOrgao = Inteiro(e, "cOrgao");
    r.cStat = Inteiro(e, "cStat");
    r.xMotivo = Texto(e, "xMotivo");
    r.chNFe = Texto(e, "chNFe");
    r.tpEvento = Codigo(TextoParaTpEventoNFe, e, "tpEvento");
    r.xEvento = Texto(e, "xEvento");
    r.nSeqEvento = Inteiro(e, "nSeqEvento");
    r.CNPJDest = Texto(e, "CNPJDest");
    // One field holds either document number: the CPF is looked up only when the CNPJ is empty.
    if (r.CNPJDest.empty()) r.CNPJDest = Texto(e, "CPFDest");
    r.emailDest = Texto(e, "emailDest");
    r.cOrgaoAutor = Inteiro(e, "cOrgaoAutor");
    r.dhRegEvento = DataHora(e, "dhRegEvento");
    // Uses r.cOrgao to settle the zone, so cOrgao has to be read before this line.
    r.FusoDhRegEvento =
        common::FusoDoMomento(e.FindAnyNs("dhRegEvento"), platform::TimeZoneConfOr(TimeZoneConf), r.cOrgao);
    r.nProt = Texto(e, "nProt");
    for (const XmlNode& pend : e.FindAll("chNFePend")) {
        r.chNFePend.New().ChavePend = ConteudoNo(pend, TTipoCampoDOM::tdStr).AsString();
    }
}

}  // namespace quorlen::nfe
