/*
 * Supplies the derived values and fixed texts of the event model: the issuing body's code, the
 * event's code and descriptions, and the default conditions of use of a correction letter. Both
 * descriptions come from one table, searched by event kind, and each caller decides what a kind
 * without a row becomes. The getters compute their result from the object's current fields at each
 * call and store nothing, so they follow later changes to the key or the kind. The collection
 * item's copy operations are written out by hand because its signature is copied through Assign.
 */
#include "fiscal/nfe/eventos/EventoModelo.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfe {
namespace {

using common::TpcnTpEvento;

// The adjacent literals join into one string with nothing between them, so the space that ends
// each piece is part of the text: without it, "dezembro de" and "1970" would run together.
constexpr const char* kCondicoesCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// The short description (ObterDescEvento) and the long one
// (DescricaoTipoEvento) of the kinds that have them.
struct DescricaoEvento {
    // The kind is the search key. Both texts point at string literals, so a row owns no memory and
    // can be constexpr.
    TpcnTpEvento tipo;
    const char* curta;
    const char* longa;
};

// One row per kind: the search stops at the first match, so a second row for the same kind would
// have no effect. Texts may repeat, as "EPEC" does for teEPEC and teEPECNFe, so a kind cannot be
// recovered from its description.
constexpr DescricaoEvento kDescricoes[] = {
    {TpcnTpEvento::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {TpcnTpEvento::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {TpcnTpEvento::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {TpcnTpEvento::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {TpcnTpEvento::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {TpcnTpEvento::teEPEC, "EPEC", "EPEC"},
    {TpcnTpEvento::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {TpcnTpEvento::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {TpcnTpEvento::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {TpcnTpEvento::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {TpcnTpEvento::teEPECNFe, "EPEC", "EPEC"},
    {TpcnTpEvento::teRegistroCTe, "CT-e Autorizado para NF-e", "CT-e Autorizado para NF-e"},
    {TpcnTpEvento::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado",
     "Registro de Passagem para NF-e Cancelado"},
    {TpcnTpEvento::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID",
     "Registro de Passagem para NF-e RFID"},
    {TpcnTpEvento::teCTeCancelado, "CT-e Cancelado", "CT-e Cancelado"},
    {TpcnTpEvento::teMDFeCancelado, "MDF-e Cancelado", "MDF-e Cancelado"},
    {TpcnTpEvento::teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado"},
    {TpcnTpEvento::teVistoriaSuframa, "Vistoria SUFRAMA", "Vistoria SUFRAMA"},
    {TpcnTpEvento::tePedProrrog1, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {TpcnTpEvento::tePedProrrog2, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {TpcnTpEvento::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
    {TpcnTpEvento::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
    {TpcnTpEvento::teEventoFiscoPP1, "Evento Fisco", "Evento Fisco"},
    {TpcnTpEvento::teEventoFiscoPP2, "Evento Fisco", "Evento Fisco"},
    {TpcnTpEvento::teEventoFiscoCPP1, "Evento Fisco", "Evento Fisco"},
    {TpcnTpEvento::teEventoFiscoCPP2, "Evento Fisco", "Evento Fisco"},
    {TpcnTpEvento::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {TpcnTpEvento::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
     "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {TpcnTpEvento::teCTeAutorizado, "CT-e Autorizado", "CT-e Autorizado"},
    {TpcnTpEvento::teMDFeAutorizado, "MDF-e Autorizado", "MDF-e Autorizado"},
    {TpcnTpEvento::teMDFeAutorizado2, "MDF-e Autorizado", "MDF-e Autorizado"},
    {TpcnTpEvento::teCancSubst, "Cancelamento por substituicao", "Cancelamento por substituicao"},
    {TpcnTpEvento::teComprEntrega, "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e"},
    {TpcnTpEvento::teComprEntregaNFe, "Comprovante de Entrega da NF-e", "Comprovante de Entrega da NF-e"},
    {TpcnTpEvento::teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e",
     "Cancelamento Comprovante de Entrega da NF-e"},
    {TpcnTpEvento::teAtorInteressadoNFe, "Ator interessado na NF-e", "Ator interessado na NF-e"},
    {TpcnTpEvento::teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", "Insucesso na Entrega da NF-e"},
    {TpcnTpEvento::teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e",
     "Cancelamento Insucesso na Entrega da NF-e"},
    {TpcnTpEvento::teConcFinanceira, "ECONF", "ECONF"},
    {TpcnTpEvento::teCancConcFinanceira, "Cancelamento Conciliação Financeira", "Cancelamento Conciliação Financeira"},
};

// Returns a pointer into the static table, valid for the whole run, or null for a kind without a
// row, such as teNaoMapeado. Callers must test it before reading a text.
const DescricaoEvento* DescricaoDe(TpcnTpEvento tipo) {
    for (const DescricaoEvento& d : kDescricoes)
        if (d.tipo == tipo) return &d;
    return nullptr;
}

}  // namespace

// An empty value stands for the standard correction letter text, so this setter cannot clear the
// field. The event kind is not looked at: the default is the same for whichever event the detail
// belongs to.
void TDetEvento::DefinirxCondUso(const std::string& Value) { FxCondUso = Value.empty() ? kCondicoesCCe : Value; }

// A cOrgao that was set wins. Otherwise the code is taken from the start of the access key, which
// opens with the issuer's state code: a key beginning with 35 gives 35. The result is 0 when
// neither source has a code.
int32_t TInfEvento::ObtercOrgao() const {
    if (cOrgao != 0) return cOrgao;
    const std::string uf = platform::Copy(chNFe, 1, 2);
    // The length and digit tests come before the conversion, so an empty key, a single character
    // or a start such as "3A" gives 0 and does not reach StrToInt.
    return uf.size() == 2 && platform::StrIsNumber(uf) ? platform::StrToInt(uf) : 0;
}

// A kind without a row gives an empty text here, whereas DescricaoTipoEvento gives "Não Definido".
std::string TInfEvento::ObterDescEvento() const {
    const DescricaoEvento* d = DescricaoDe(tpEvento);
    return d != nullptr ? d->curta : "";
}

// A standard exception raised by the conversion is turned into an empty code, so a caller has to
// check for an empty result and gets no reason for the failure.
std::string TInfEvento::ObterTipoEvento() const {
    try {
        return common::TpEventoParaCodigo(tpEvento);
    } catch (const std::exception&) {
        return {};
    }
}

// Works from its argument and not from tpEvento. For teCCe it gives "CARTA DE CORREÇÃO
// ELETRÔNICA", where ObterDescEvento gives "Carta de Correcao".
std::string TInfEvento::DescricaoTipoEvento(common::TpcnTpEvento TipoEvento) {
    const DescricaoEvento* d = DescricaoDe(TipoEvento);
    return d != nullptr ? d->longa : "Não Definido";
}

// The signature is not in the initializer list: it starts out default-constructed and is filled by
// Assign in the body. A member added to the class must be added both here and in the assignment
// below, or copies will lack it.
TInfEventoCollectionItem::TInfEventoCollectionItem(const TInfEventoCollectionItem& other)
    : InfEvento(other.InfEvento), RetInfEvento(other.RetInfEvento), XML(other.XML) {
    signature.Assign(other.signature);
}

TInfEventoCollectionItem& TInfEventoCollectionItem::operator=(const TInfEventoCollectionItem& other) {
    // Self-assignment leaves at once, so the signature is not assigned from itself.
    if (this == &other) return *this;
    InfEvento = other.InfEvento;
    signature.Assign(other.signature);
    RetInfEvento = other.RetInfEvento;
    XML = other.XML;
    return *this;
}

}  // namespace quorlen::nfe
