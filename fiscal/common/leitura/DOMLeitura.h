#pragma once
// Readers of values out of a parsed XML document object model, for the readers
// that walk elements instead of cutting text: typed node content, attributes,
// the CNPJ-or-CPF pair, the signature block and the environment code. The text
// normaliser of the object-model writer lives here too, next to its readers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/TimeZone.h"
#include "platform/Xml.h"

namespace quorlen::common {

class TSignature;

// The field kinds of the object-model readers and writer (their order differs
// from TpcnTipoCampo: tdInt64 is third).
enum class TTipoCampoDOM {
    tdStr,
    tdInt,
    tdInt64,
    tdDat,
    tdDatHor,
    tdEsp,
    tdDe2,
    tdDe3,
    tdDe4,
    tdDe5,
    tdDe6,
    tdDe7,
    tdDe8,
    tdDe10,
    tdHor,
    tdDatCFe,
    tdHorCFe,
    tdDatVcto,
    tdDatISO,
    tdBoolStr,
    tdStrOrig,
    tdNumStr,
    tdDatMesDia
};

// The decimals of a decimal kind (tdDe2 ... tdDe10); 0 for any other kind.
int CasasDecimais(TTipoCampoDOM tipo);

// The environment of the object-model messages, written "1" and "2".
enum class TDAZoTipoAmbiente { taProducao, taHomologacao };

// A field's value: the same value type as the text family's fields.
using TValorDOM = TValorCampo;

// The conversion hook that may take over ConteudoNo: set handled to true and
// fill result. Empty by default; nothing in the system installs one.
using TConversaoConteudoNo = std::function<void(const platform::XmlNode& node, TTipoCampoDOM tipo,
                                                const std::string& conteudo, bool& handled, TValorDOM& result)>;
extern TConversaoConteudoNo ConversaoConteudoNo;

// The typed value of the node's trimmed content; a null node gives the kind's
// empty value ("", 0, 0.0 or false). Text kinds give a text, tdInt an int32_t,
// tdInt64 an int64_t, dates, times and decimals a double, tdBoolStr a bool.
// A time whose hour or minute is no number, or an implied-decimal text that is
// no number, raises EConvertError.
TValorDOM ConteudoNo(const platform::XmlNode& node, TTipoCampoDOM tipo);
// The UTC offset ("-03:00") of the date-time in the node, as
// platform::OffsetOfReadDateTime gives it.
std::string FusoDoMomento(const platform::XmlNode& node, const platform::TTimeZoneConf& conf, int codigoUF);
// The attribute's value trimmed; "" for a null attribute.
std::string ConteudoAtributo(const platform::XmlAttribute& attribute);
// The content of the node's CNPJ child, or of its CPF child when that is blank.
std::string ConteudoCNPJCPF(const platform::XmlNode& node);
// The children of the node whose local name is `nome` in the namespace ns
// ("" for none), whatever their prefix, in document order; FilhoNoNamespace
// gives the first, a null node when there is none. An element of another
// namespace is another document's, whatever its name and wherever it stands.
std::vector<platform::XmlNode> FilhosNoNamespace(const platform::XmlNode& node, std::string_view nome,
                                                 std::string_view ns);
platform::XmlNode FilhoNoNamespace(const platform::XmlNode& node, std::string_view nome, std::string_view ns);
// The first child of the node named `nome` that goes with `documento`, the
// element it stands beside (a reply's own protocol): the first of documento's
// namespace or of none (NamespaceDoDocumento.h); never one of another
// namespace. A null node when there is none.
platform::XmlNode FilhoDoDocumento(const platform::XmlNode& node, std::string_view nome,
                                   const platform::XmlNode& documento);
// The first child of the node named `nome` in the namespace of XML-Signature,
// as a verifier takes it: never an element of another namespace named alike.
// A null node when there is none.
platform::XmlNode FilhoDaAssinatura(const platform::XmlNode& node, std::string_view nome);
// Fills URI, DigestValue, SignatureValue and X509Certificate from a Signature
// element, each where a verifier takes it (FilhoDaAssinatura, the
// certificate from X509Data); does nothing for a null node.
void LerAssinatura(const platform::XmlNode& node, TSignature& signature);

std::string TipoAmbienteXmlParaTexto(TDAZoTipoAmbiente valor);
TDAZoTipoAmbiente TextoParaTipoAmbienteXml(bool& ok, std::string_view texto);

// "True" when the text in lower case is "true", else "False".
std::string NormalizarTextoBooleano(std::string_view texto);

}  // namespace quorlen::common
