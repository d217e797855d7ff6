#pragma once
// The small text routines under the XML text writers and readers: the
// normaliser that turns a field value into element text, the decoder that turns
// element text back into a value, a fast replace, the signature test, the
// cutting of an element with its namespace, and the search of a text for an
// identifier attribute.
// Texts stay UTF-8 throughout.
#include <initializer_list>
#include <string>
#include <string_view>

namespace quorlen::common {

// Escapes the five XML special characters, "&" first: "&amp;", "&lt;",
// "&gt;", "&quot;", "&#39;".
std::string ConverterEntidadesXml(std::string_view texto);
// The same, appended to destino.
void AnexarEntidadesXml(std::string& destino, std::string_view texto);

// Every CR LF, lone CR and lone LF of the text becomes quebraLinha.
std::string TrocarQuebraLinha(std::string_view texto, std::string_view quebraLinha);

// The text prepared for an element of the object-model writer: accents removed,
// runs of blanks collapsed, line breaks turned into quebraLinha (each when
// asked), trimmed. Nothing is escaped: the document escapes when it writes.
std::string NormalizarTextoXmlDOM(bool retirarEspacos, std::string_view texto, bool retirarAcentos,
                                  std::string_view quebraLinha, bool trocarQuebraLinha);

// Element text of a value for the text writers: the same, with the special
// characters escaped.
std::string NormalizarTextoXml(bool retirarEspacos, std::string_view texto, bool retirarAcentos,
                               bool trocarQuebraLinha, std::string_view quebraLinha);
// The same appended to destino, through the caller's scratch text rascunho:
// a writer that keeps both allocates nothing for texts without accents once
// they have grown.
void AnexarTextoXmlNormalizado(std::string& destino, std::string& rascunho, bool retirarEspacos,
                               std::string_view texto, bool retirarAcentos, bool trocarQuebraLinha,
                               std::string_view quebraLinha);

// The value of element text: a CDATA section loses its markers and nothing
// else; otherwise the five entities are decoded ("&amp;" first, so "&amp;lt;"
// gives "<") and "&#x...;" references become their Unicode characters. Trimmed.
std::string DecodificarTextoXml(std::string_view texto);
// Element text decoded as an XML parser does it, in one pass and untrimmed,
// for values that must come back exactly as written (passwords, network
// names): CDATA sections as they stand, the five predefined entities and
// decimal and hexadecimal character references; anything else is kept.
std::string DecodificarTextoXmlExato(std::string_view texto);
// The same, for a value that means what canonical XML means (a number, a
// date, a code, a key): false when the text means nothing a parser accepts
// (an "&" that opens no reference, a CDATA section that never closes), so
// that no character of a broken reference joins the value.
bool DecodificarTextoXmlCanonico(std::string_view texto, std::string& saida);

enum class TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = std::initializer_list<TReplaceFlag>;

// Replaces the first (or, with rfReplaceAll, every) non-overlapping match of
// pattern; rfIgnoreCase compares letters without case.
std::string SubstituirTextoRapido(std::string_view source, std::string_view pattern, std::string_view replacement,
                                  TReplaceFlags flags);

// True when the text holds an element (as a parser sees it: none in a
// comment, a CDATA section or a field's text) whose name, unprefixed, begins
// with "signature" in any letter case.
bool XmlTemAssinatura(std::string_view xml);

// The first element named tag (whatever the case of its letters) with its
// namespace declaration: as it stands when it is named tag and declares one,
// else rebuilt as tag with xmlns="ns" (its own attributes dropped); prefixed
// by the text's XML declaration. "" when absent.
std::string EnvolverComNamespace(std::string_view xml, std::string_view tag, std::string_view ns);

// The value of the attribute (Id when empty) found by searching the text: the
// first "attribute=" at or after the first "<element" (anywhere when element
// is empty), its value between the quotes that follow it, a single quote
// closing what a single quote opened. "" when the element or the attribute
// is not found. A library routine for texts the caller knows the shape of:
// it reads no structure, so the first match is taken wherever it stands.
// Raises EDAZoDFeException "Não encontrei inicio do URI: aspas inicial" when
// no quote follows, "... aspas final" when the value never closes.
std::string ExtrairAtributoURI(std::string_view xml, std::string_view element, std::string_view attribute);

}  // namespace quorlen::common
