#pragma once
// TRetEventoNFe: reads one event XML text over the document object model. It
// knows four roots: the authority's answer to a batch (retEnvEvento), a stored
// event with its answer (procEventoNFe), a batch request (envEvento) and a bare
// event (evento). Element names are compared as local names, so a document
// whose elements carry a namespace prefix reads like a plain one; the event
// and its answers are the NF-e's namespace's elements (or, in a text written
// without one, of none), so that an evento or retEvento of another namespace,
// wherever it stands, is never read as this document's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/nfe/eventos/EventoModelo.h"
#include "platform/TimeZone.h"

namespace quorlen::platform {
class XmlNode;
}

namespace quorlen::nfe {

class TRetEventoNFe {
public:
    TRetEventoNFe() = default;
    TRetEventoNFe(const TRetEventoNFe&) = delete;
    TRetEventoNFe& operator=(const TRetEventoNFe&) = delete;

    // The batch header.
    int64_t idLote = 0;
    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cOrgao = 0;
    int32_t cStat = 0;
    std::string xMotivo;
    // Why the text is refused: an answer it holds answers another event (the
    // answer is not taken), or the event's signature block stands where the
    // signature's layout has nothing. Empty when nothing was.
    std::string Recusa;

    // The answers, in document order; in a text that holds an event, only
    // those that answer it (RetornoDeOutroEvento).
    TRetInfEventoCollection retEvento;
    TInfEvento InfEvento;  // the event of evento/infEvento
    // The Signature of the evento read (bare, stored or in a request), beside
    // its infEvento; a Signature anywhere else is never the event's.
    common::TSignature signature;
    std::string XML;         // not set by this reader
    std::string XmlRetorno;  // the text to read
    // The zone an answer's dhRegEvento written without an offset stands in,
    // with the state of the answer's cOrgao; without one, the program-wide
    // configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Reads XmlRetorno without clearing what an earlier reading stored; false
    // for an empty text or when the reading failed (what was read before the
    // failure stays). Its bytes are decoded as the signature check decodes
    // them (platform::DecodeXml). A text the parser refuses (malformed, a
    // DOCTYPE, an element crowded with attributes, an encoding the program
    // does not read) leaves the reason in xMotivo, and so
    // does an event (procEventoNFe, envEvento) holding an answer to another
    // event: that answer is not taken, the rest of the text is; and so does a
    // signature block the signature's layout refuses (Recusa). Never raises.
    bool LerXml();

private:
    // Drops the answers from index Desde on that answer another event than
    // InfEvento; false, with the reason in xMotivo, when one was dropped.
    bool DescartarRetornosDeOutroEvento(int Desde);
    void LerGrupoInfEvento(const platform::XmlNode& infEvento);
    void LerGrupoDetEvento(const platform::XmlNode& detEvento);
    void LerGrupoDest(const platform::XmlNode& dest);
    void LerGrupoAutXML(const platform::XmlNode& autXML);
    // The event's Signature as the text (XmlRetorno decoded) holds it; false,
    // with the reason in xMotivo and Recusa, when its layout refuses it.
    bool LerAssinaturaDoEvento(std::string_view texto, bool raizEhOEvento, std::string_view ns);
    void LerGrupoRetEnvEvento(const platform::XmlNode& root, std::string_view ns);
    void LerGrupoRetEvento(const platform::XmlNode& infEvento);
};

}  // namespace quorlen::nfe
