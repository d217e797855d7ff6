#pragma once
// TDAZoXmlWriter: the base of the writers that build their XML as a document
// object model. It owns the document, the options and the alert list, creates
// elements under an optional default prefix, and writes typed fields as
// elements by the rules of the text field writer: problems become alert lines,
// never exceptions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/TimeZone.h"
#include "platform/Xml.h"

namespace quorlen::common {

class TSignature;

struct TDAZoXmlWriterOptions {
    char DecimalChar = '.';
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha = ";";
    // The time zone of the date-times written; without one they follow the
    // program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;
};

class TDAZoXmlWriter {
public:
    TDAZoXmlWriter() = default;
    virtual ~TDAZoXmlWriter() = default;
    TDAZoXmlWriter(const TDAZoXmlWriter&) = delete;
    TDAZoXmlWriter& operator=(const TDAZoXmlWriter&) = delete;

    // A new element of Document, not attached; named PrefixoPadrao + ":" + name
    // when PrefixoPadrao is set. A non-empty namespace URI (with its prefix) is
    // declared on the element.
    virtual platform::XmlNode CriarElemento(const std::string& name, const std::string& nsUri = "",
                                            const std::string& prefix = "");
    // Formats, checks and creates one field element; a null node when nothing is
    // written (optional and empty, ocorrencias negative, or SomenteValidar).
    virtual platform::XmlNode EscreverCampo(TTipoCampoDOM Tipo, const std::string& ID, const std::string& TAG,
                                            int16_t min, int16_t max, int16_t ocorrencias, const TValorDOM& valor,
                                            const std::string& Descricao = "", bool ParseTextoXML = true,
                                            const std::string& Atributo = "");
    virtual std::unique_ptr<TDAZoXmlWriterOptions> CriarOpcoes() = 0;
    virtual bool GerarXml() = 0;
    // The file name of the document; the base has none.
    virtual std::string ObterNomeArquivo() { return {}; }

    // The "CNPJ" (under ID1) or "CPF" (under ID2) element chosen by the number's
    // length, with the checks of the text writer.
    platform::XmlNode EscreverCampoCNPJCPF(const std::string& ID1, const std::string& ID2, const std::string& CNPJCPF,
                                           bool obrigatorio = true, bool PreencheZeros = true);
    void RegistrarAlerta(const std::string& ID, const std::string& TAG, const std::string& Descricao,
                         const std::string& Alerta);
    // A Signature element (not attached) in the XML-Signature namespace; the
    // default prefix is not applied.
    platform::XmlNode EscreverAssinatura(const TSignature& signature);

    // The options, made by CriarOpcoes on first use.
    TDAZoXmlWriterOptions& Opcoes();

    std::vector<std::string> ListaDeAlertas;
    platform::XmlDocument Document;
    std::string PrefixoPadrao;

protected:
    // Element text and attribute values lose every CR and LF before they are
    // set: libxml2 writes them as character references, which the writers'
    // removal of line breaks from the serialised text would miss.
    static void DefinirTexto(platform::XmlNode element, const std::string& texto);
    static void DefinirAtributo(platform::XmlNode element, const std::string& nome, const std::string& valor);
    static std::string RemoverQuebrasLinha(const std::string& texto);

    std::unique_ptr<TDAZoXmlWriterOptions> FOpcoes;
};

}  // namespace quorlen::common
