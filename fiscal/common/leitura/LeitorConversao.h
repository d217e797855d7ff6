#pragma once
// How TLeitor::rCampo turns element content into a value by field kind.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/LeitorCampos.h"
#include "fiscal/common/leitura/LeitorTexto.h"
#include "fiscal/common/xml/XmlTextoValor.h"
#include "platform/Currency.h"

namespace quorlen::common {

// tag is the upper-cased tag, named in the error of the kinds that are never
// read. floatIsIntString: decimals are digit strings with implied places.
// A number or a date reads its content as canonical XML gives it, CDATA
// sections and references the characters they stand for, so that it is never
// another value; a content no parser accepts raises platform::Exception. A
// text (tcStr) keeps the layout's decoding (DecodificarTextoXml), a raw
// reading (tcEsp) its content as it stands.
TValorCampo ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo,
                                   bool floatIsIntString);
// The same value stored into valor: a text it held keeps its room, so that a
// reader converting field after field into one value allocates for the
// longest text only.
void ConverterConteudoCampo(TpcnTipoCampo tipo, std::string_view tag, std::string_view conteudo, bool floatIsIntString,
                            TValorCampo& valor);

// The trimmed content of a field of the group whose name has `nome` letters,
// before conversion, from where its first start tag, its end tag and the stop
// tag lie (npos where absent): a stretch of the group, or a text built in
// sala when comments lie in it.
std::string_view ConteudoDoCampo(const TTextoLeitor& grupo, size_t nome, size_t abertura, size_t fechamento,
                                 size_t parada, std::string& sala);
// The field named `nome` (as the table writes it) whose tags lie at marcas in
// the group, converted into valor by a kind TipoConvertido accepts, as
// TLeitor::rCampo reads it with no conversion hook installed. With
// decimalComoMoeda, for a value that goes straight into a member (Guardar), a
// plain decimal of four places at most is given as the Currency it is
// exactly, which every member stores as it stores the double, a money member
// without converting it again.
void LerCampoMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, std::string_view nome, const TMarcasDoCampo& marcas,
                     bool floatIsIntString, TValorCampo& valor, bool decimalComoMoeda = false);
// The same reading of a located field straight into a member of the type
// its kind gives, for the rows read by the hundred per item: no value stands
// between the content and the member, and a text is written once. A text
// kind into a text, tcInt into a whole number, a decimal kind (TipoDecimal)
// into a double or money; each stores what Guardar stores of LerCampoMarcado's
// value (with decimalComoMoeda). `nome` is the length of the field's name.
void LerTextoMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome, const TMarcasDoCampo& marcas,
                     std::string& membro);
// The content of a code, a key, a CNPJ or CPF or a digit string, as
// canonical XML gives it (CDATA sections and references the characters they
// stand for), trimmed, written over destino; raises platform::Exception for a
// content no parser accepts. Texts keep their own decoding (tcStr), and a
// raw reading (tcEsp) is left to its caller.
void LerTextoCanonico(std::string_view conteudo, std::string& destino);
// The same of a located field whose name has `nome` letters.
void LerTextoCanonicoMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas, std::string& membro);
int32_t LerInteiroMarcado(const TTextoLeitor& grupo, size_t nome, const TMarcasDoCampo& marcas);
double LerRealMarcado(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome, const TMarcasDoCampo& marcas,
                      bool floatIsIntString);
platform::Currency LerMoedaMarcada(const TTextoLeitor& grupo, TpcnTipoCampo tipo, size_t nome,
                                   const TMarcasDoCampo& marcas, bool floatIsIntString);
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
