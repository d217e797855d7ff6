#pragma once
// TRetEventoNFe: reads one event XML text over the document object model. It
// knows four roots: the authority's answer to a batch (retEnvEvento), a stored
// event with its answer (procEventoNFe), a batch request (envEvento) and a bare
// event (evento). Element names are compared as local names, so a document
// whose elements carry a namespace prefix reads like a plain one.
#include <cstdint>
#include <optional>
#include <string>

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
    // Why an answer the text holds was not taken (it answers another event);
    // empty when none was dropped.
    std::string RetornoRecusado;

    // The answers, in document order; in a text that holds an event, only
    // those that answer it (RetornoDeOutroEvento).
    TRetInfEventoCollection retEvento;
    TInfEvento InfEvento;  // the event of evento/infEvento
    // The Signature of a bare evento; a stored event or a request gives none,
    // and a Signature anywhere else is never the event's.
    common::TSignature signature;
    std::string XML;         // not set by this reader
    std::string XmlRetorno;  // the text to read
    // The zone an answer's dhRegEvento written without an offset stands in,
    // with the state of the answer's cOrgao; without one, the program-wide
    // configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Reads XmlRetorno without clearing what an earlier reading stored; false
    // for an empty text or when the reading failed (what was read before the
    // failure stays). A text the parser refuses (malformed, a DOCTYPE, an
    // element crowded with attributes) leaves the reason in xMotivo, and so
    // does an event (procEventoNFe, envEvento) holding an answer to another
    // event: that answer is not taken, the rest of the text is. Never raises.
    bool LerXml();

private:
    // Drops the answers from index Desde on that answer another event than
    // InfEvento; false, with the reason in xMotivo, when one was dropped.
    bool DescartarRetornosDeOutroEvento(int Desde);
    void LerGrupoInfEvento(const platform::XmlNode& infEvento);
    void LerGrupoDetEvento(const platform::XmlNode& detEvento);
    void LerGrupoDest(const platform::XmlNode& dest);
    void LerGrupoAutXML(const platform::XmlNode& autXML);
    void LerGrupoRetEnvEvento(const platform::XmlNode& root);
    void LerGrupoRetEvento(const platform::XmlNode& infEvento);
};

}  // namespace quorlen::nfe
