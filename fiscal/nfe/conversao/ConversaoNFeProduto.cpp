// The NF-e codes of freight, imports, vehicles, weapons, production scale,
// fuel origin and agricultural transit guides.
#include "fiscal/common/conversao/ConversaoEngine.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "platform/Exception.h"

namespace quorlen::nfe {
namespace {

using common::TLinhaConversao;

using MF = TpcnModalidadeFrete;
// clang-format off
constexpr TLinhaConversao<MF> kModalidadeFrete[] = {
    {"0", MF::mfContaEmitente}, {"1", MF::mfContaDestinatario}, {"2", MF::mfContaTerceiros},
    {"3", MF::mfProprioRemetente}, {"4", MF::mfProprioDestinatario}, {"9", MF::mfSemFrete},
};
// clang-format on

using TV = TpcnTipoViaTransp;
// clang-format off
constexpr TLinhaConversao<TV> kTipoViaTransp[] = {
    {"1", TV::tvMaritima}, {"2", TV::tvFluvial}, {"3", TV::tvLacustre}, {"4", TV::tvAerea},
    {"5", TV::tvPostal}, {"6", TV::tvFerroviaria}, {"7", TV::tvRodoviaria}, {"8", TV::tvConduto},
    {"9", TV::tvMeiosProprios}, {"10", TV::tvEntradaSaidaFicta}, {"11", TV::tvCourier}, {"12", TV::tvEmMaos},
    {"13", TV::tvPorReboque},
};
// clang-format on

using TI = TpcnTipoIntermedio;
// clang-format off
constexpr TLinhaConversao<TI> kTipoIntermedio[] = {
    {"1", TI::tiContaPropria}, {"2", TI::tiContaOrdem}, {"3", TI::tiEncomenda},
};
// clang-format on

using TO = TpcnTipoOperacao;
// clang-format off
constexpr TLinhaConversao<TO> kTipoOperacao[] = {
    {"1", TO::toVendaConcessionaria}, {"2", TO::toFaturamentoDireto}, {"3", TO::toVendaDireta}, {"0", TO::toOutros},
};
// clang-format on

using CV = TpcnCondicaoVeiculo;
// clang-format off
constexpr TLinhaConversao<CV> kCondicaoVeiculo[] = {
    {"1", CV::cvAcabado}, {"2", CV::cvInacabado}, {"3", CV::cvSemiAcabado},
};
// clang-format on

using TA = TpcnTipoArma;
// The codes start at "0" here but at "1" in kTipoIntermedio and kCondicaoVeiculo, so each text is
// spelled out beside its member and not worked out from the row's position.
constexpr TLinhaConversao<TA> kTipoArma[] = {{"0", TA::taUsoPermitido}, {"1", TA::taUsoRestrito}};

using IE = TpcnIndEscala;
// The codes are capital letters, not digits, so the table holds text and not numbers.
constexpr TLinhaConversao<IE> kIndEscala[] = {{"S", IE::ieRelevante}, {"N", IE::ieNaoRelevante}, {"", IE::ieNenhum}};

using IM = TindImport;
// Each row ties one code to one member, and both directions below read this same table, so a
// changed code takes effect for writing and reading together.
constexpr TLinhaConversao<IM> kIndImport[] = {{"0", IM::iiNacional}, {"1", IM::iiImportado}};

// One row per member, in member order: written by ordinal, read exactly.
using TG = TtpGuia;
// clang-format off
constexpr TLinhaConversao<TG> kTpGuia[] = {
    {"", TG::tpgNenhum}, {"1", TG::tpgGTA}, {"2", TG::tpgTTA}, {"3", TG::tpgDTA},
    {"4", TG::tpgATV}, {"5", TG::tpgPTV}, {"6", TG::tpgGTV}, {"7", TG::tpgGuiaFlorestal},
};
// clang-format on

}  // namespace

using common::EnumeradoParaTexto;
using common::TextoParaEnumerado;

// The text comes from the table and not from the member's position: mfSemFrete sits in the sixth
// row yet is written "9".
std::string ModalidadeFreteParaTexto(MF valor) { return EnumeradoParaTexto(valor, kModalidadeFrete); }
MF TextoParaModalidadeFrete(bool& ok, std::string_view texto) {
    // The table is passed as a template argument, so it has to remain an object with static
    // storage; an array built inside a function could not be used here.
    return TextoParaEnumerado<kModalidadeFrete>(ok, texto);
}

std::string TipoViaTranspParaTexto(TV valor) { return EnumeradoParaTexto(valor, kTipoViaTransp); }
// "1" and "10" to "13" are separate codes, so the text has to be compared whole; a match on the
// first character would confuse them.
TV TextoParaTipoViaTransp(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoViaTransp>(ok, texto); }

std::string TipoIntermedioParaTexto(TI valor) { return EnumeradoParaTexto(valor, kTipoIntermedio); }
TI TextoParaTipoIntermedio(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoIntermedio>(ok, texto); }

std::string TipoOperacaoParaTexto(TO valor) { return EnumeradoParaTexto(valor, kTipoOperacao); }
// The row for "0" stands last in kTipoOperacao, after "3", so the order of the rows says nothing
// about the numeric order of the codes.
TO TextoParaTipoOperacao(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoOperacao>(ok, texto); }

std::string CondicaoVeiculoParaTexto(CV valor) { return EnumeradoParaTexto(valor, kCondicaoVeiculo); }
CV TextoParaCondicaoVeiculo(bool& ok, std::string_view texto) {
    return TextoParaEnumerado<kCondicaoVeiculo>(ok, texto);
}

std::string TipoArmaParaTexto(TA valor) { return EnumeradoParaTexto(valor, kTipoArma); }
TA TextoParaTipoArma(bool& ok, std::string_view texto) { return TextoParaEnumerado<kTipoArma>(ok, texto); }

std::string IndEscalaParaTexto(IE valor) { return EnumeradoParaTexto(valor, kIndEscala); }
IE TextoParaIndEscala(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndEscala>(ok, texto); }

std::string indImportParaTexto(IM valor) { return EnumeradoParaTexto(valor, kIndImport); }
IM TextoParaindImport(bool& ok, std::string_view texto) { return TextoParaEnumerado<kIndImport>(ok, texto); }

// Unlike the other writers, this one uses the member's ordinal as the row index, so tpgTTA picks
// row 2 and gives "2". Inserting or moving a member without doing the same in kTpGuia would shift
// the texts of those after it.
std::string tpGuiaParaTexto(TG valor) { return common::EnumeradoParaTextoPorIndice(valor, kTpGuia); }

// There is no ok flag here: an unknown text ends in an exception, so callers need a handler where
// the other readers let them test a flag.
TG TextoParatpGuia(std::string_view texto) {
    const auto* linha = common::PrimeiraLinhaComTextoExato(texto, kTpGuia);
    // A null row means that no code matched, as with "8", and it must be caught before the pointer
    // is used below. The string_view is copied into a std::string so that it can be joined to the
    // message.
    if (!linha) throw platform::EDAZoException("Valor string inválido para TtpGuia: " + std::string(texto));
    return linha->Valor;
}

}  // namespace quorlen::nfe
