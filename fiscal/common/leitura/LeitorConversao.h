#pragma once
// How TLeitor::rCampo turns an element's content into a value by field kind.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"
#include "platform/XmlStructure.h"

namespace quorlen::common {

// The content of a field as its element holds it (between its tags, as
// written) converted by kind. tag is the upper-cased tag, named in the error
// of the kinds that are never read. floatIsIntString: decimals are digit
// strings with implied places. Every kind reads the content as canonical XML
// gives it, trimmed: CDATA sections the characters they hold, character
// references (decimal or hexadecimal) and the predefined entities decoded,
// comments and processing instructions dropped, so that a value is never
// another one; a number, date or code whose content no parser accepts
// raises platform::Exception, a text keeps what could be read. A raw reading
// (tcEsp) gives the content as written.
TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo,
                                   bool floatIsIntString);
// The same value stored into valor: a text it held keeps its room, so that a
// reader converting field after field into one value allocates for the
// longest text only.
void ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo, bool floatIsIntString,
                            TValorCampo& valor);

// How a field found as an element is read (TLeitor::rCampo and the table
// walks): the element e of the structure, present.
struct TCampoLido {
    const platform::XmlStructure& estrutura;
    uint32_t elemento;
    // The reader's conversions (TLeitor::FloatIsIntString, SemQuebrasCRLF).
    bool floatIsIntString = false;
    bool semQuebrasCRLF = false;
};

// The field converted into valor by a kind TipoConvertido accepts, as
// ConverterConteudoCampo converts its content; a text field that holds
// elements (a document carried in a reply's text) is its content as written. With decimalComoMoeda, for a
// value that goes straight into a member (Guardar), a plain decimal of four
// places at most is given as the Currency it is exactly, which every member
// stores as it stores the double, a money member without converting it again.
void LerCampo(const TCampoLido& campo, TpcnTipoCampo tipo, TValorCampo& valor, bool decimalComoMoeda = false);
// The same reading straight into a member of the type its kind gives, for
// the rows read by the hundred per item: no value stands between the
// content and the member, and a text is written once. A text kind into a
// text, tcInt into a whole number, a decimal kind (TipoDecimal) into a
// double or money; each stores what Guardar stores of LerCampo's value (with
// decimalComoMoeda).
void LerTexto(const TCampoLido& campo, TpcnTipoCampo tipo, std::string& membro);
// A code, a key, a CNPJ or CPF or a digit string: its text as canonical XML
// gives it, trimmed, written over membro; raises platform::Exception for a
// content no parser accepts.
void LerTextoCanonico(const TCampoLido& campo, std::string& membro);
int32_t LerInteiro(const TCampoLido& campo);
double LerReal(const TCampoLido& campo, TpcnTipoCampo tipo);
platform::Currency LerMoeda(const TCampoLido& campo, TpcnTipoCampo tipo);
// Whether the kind is a decimal of implied places (tcDe2 and the like) that
// ConverterConteudoCampo converts.
bool TipoDecimal(TpcnTipoCampo tipo);
// Whether the kind is one ConverterConteudoCampo converts; the others raise
// an error naming the tag. Inline: asked of every row a table reads.
constexpr bool TipoConvertido(TpcnTipoCampo tipo) {
    return tipo != TpcnTipoCampo::tcBoolStr && tipo != TpcnTipoCampo::tcStrOrig && tipo != TpcnTipoCampo::tcNumStr &&
           tipo != TpcnTipoCampo::tcDe1;
}
// Whether the kind converts to a text (the empty text when there is no
// content); every other kind converted gives a number, 0 for no content.
constexpr bool TipoDeTexto(TpcnTipoCampo tipo) { return tipo == TpcnTipoCampo::tcStr || tipo == TpcnTipoCampo::tcEsp; }
// What ConverterConteudoCampo makes of no content in a kind it converts
// (the same with floatIsIntString or without): the value of every field a
// group lacks, made once.
const TValorCampo& ValorSemConteudo(TpcnTipoCampo tipo);

// The number made of the text's digits, whatever else it holds; 0 when they
// make none or too large a one. Inteiro is int32_t or int64_t.
template <class Inteiro>
Inteiro LerDigitos(std::string_view x) {
    Inteiro valor = 0;
    for (const char c : x) {
        if (c < '0' || c > '9') continue;
        const int digito = c - '0';
        if (valor > (std::numeric_limits<Inteiro>::max() - digito) / 10) return 0;
        valor = static_cast<Inteiro>(valor * 10 + digito);
    }
    return valor;
}

// A decimal: with floatIsIntString a digit string whose last `casas` digits are
// the decimals (an unconvertible text raises the platform's conversion error);
// otherwise the lenient reading, 0 when it fails.
double LerDecimal(std::string_view x, int casas, bool floatIsIntString);

}  // namespace quorlen::common
