#pragma once
// TEventoNFe: the event document, a batch of events written as one envEvento
// request over the object-model writer base, and read back from event files
// (procEventoNFe, envEvento, retEnvEvento, evento) and from the INI form.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fiscal/common/escrita/DAZoXmlWriter.h"
#include "fiscal/nfe/eventos/EventoModelo.h"

namespace quorlen::nfe {

class TEventoNFe : public common::TDAZoXmlWriter {
public:
    TEventoNFe() = default;

    int64_t idLote = 0;
    // The events, written in list order. Assigning another list copies its
    // events: the two lists never share an item.
    TInfEventoCollection Evento;
    // Layout version: versao of envEvento, evento and detEvento, and verEvento.
    std::string Versao;
    // The request of the last GerarXml, without any line break.
    std::string XmlEnvio;

    common::TDAZoXmlWriterOptions& ObterOpcoes() { return Opcoes(); }
    // Copies the options; the caller keeps its object.
    void SetOpcoes(const common::TDAZoXmlWriterOptions& value) { Opcoes() = value; }

    std::unique_ptr<common::TDAZoXmlWriterOptions> CriarOpcoes() override;
    // Rebuilds the document and XmlEnvio from Evento; always true, problems are
    // lines of ListaDeAlertas.
    bool GerarXml() override;

    using TDAZoXmlWriter::ObterNomeArquivo;
    // The file name of a request of that kind; EventoException for a kind
    // without one, platform::ERangeError for a key-based name of an empty batch.
    std::string ObterNomeArquivo(common::TpcnTpEvento tpEvento);

    // Reads the file and appends one event to Evento, as LerXMLFromString
    // does for its text: a file that is read but cannot be read as an event
    // (a NUL, an encoding the program does not read, a DOCTYPE, malformed
    // markup) gives false and one item whose RetInfEvento.xMotivo gives the
    // reason. Only a file that cannot be opened or read raises, appending
    // nothing.
    bool LerXML(const std::filesystem::path& CaminhoArquivo);
    // Appends one event read from the text, also when the text cannot be read
    // (then partly or not at all filled, and, when no answer was read, the
    // reason in RetInfEvento.xMotivo); true when it was read without error.
    // A text holding an answer to another event (TRetEventoNFe::LerXml) raises
    // EventoException with the reason and appends nothing.
    bool LerXMLFromString(const std::string& AXML);

    // Replaces Evento by the events of an INI text (or of the file it names);
    // true when it returns.
    bool LerFromIni(const std::string& AIniString, bool CCe = false);

private:
    void GerarEvento(platform::XmlNode envEvento, TInfEventoCollectionItem& item);
    void GerarDetEvento(platform::XmlNode infEvento, const TInfEvento& ev);
    // Appends the field element to parent when one was written.
    void Campo(platform::XmlNode parent, common::TTipoCampoDOM tipo, const std::string& id, const std::string& tag,
               int16_t min, int16_t max, int16_t ocorrencias, const common::TValorDOM& valor,
               const std::string& descricao = "");
    void GerarDestEPEC(platform::XmlNode detEvento, const TInfEvento& ev);
    void GerarDocumentoDest(platform::XmlNode dest, const TDestinatario& d);
    void GerarItensPedido(platform::XmlNode detEvento, const TDetEvento& det);
    void GerarAutXML(platform::XmlNode detEvento, const TDetEvento& det);
    void GerarDetPag(platform::XmlNode detEvento, const TDetEvento& det);
    void AlertaMaximo(const std::string& tag, int count, int maximo);
    // "yyyy-mm-ddThh:nn:ss" followed directly by the UTC offset of the state
    // (abbreviation or authority code) under the time zone of the options.
    template <typename Estado>
    std::string DataHoraComFuso(platform::TDateTime valor, const Estado& estado);
};

}  // namespace quorlen::nfe
