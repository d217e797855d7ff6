#pragma once
// The NF-e event model: one event (TInfEvento with its kind-specific details
// TDetEvento), the tax authority's answer to one event (TRetInfEvento), and the
// lists that hold them. Filled by the event readers and the INI form, written
// by the event request writer.
#include <cstdint>
#include <memory>
#include <string>

#include "fiscal/common/Signature.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/conversao/ConversaoEvento.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFeModelBase.h"
#include "platform/Exception.h"

namespace quorlen::nfe {

// The error of the event unit.
class EventoException : public platform::EDAZoException {
public:
    using EDAZoException::EDAZoException;
};

// The recipient of an EPEC event.
struct TDestinatario {
    std::string UF;  // state abbreviation or "EX"
    std::string CNPJCPF;
    std::string idEstrangeiro;
    std::string IE;

    bool operator==(const TDestinatario&) const = default;
};

struct TitemPedidoCollectionItem {
    int32_t numItem = 0;  // written as the attribute numItem
    Currency qtdeItem;

    bool operator==(const TitemPedidoCollectionItem&) const = default;
};
using TitemPedidoCollection = ModelList<TitemPedidoCollectionItem>;

namespace evento {

// A party allowed to download the NF-e (interested-party event); distinct from
// the document model's class of the same name.
struct TautXMLCollectionItem {
    std::string CNPJCPF;

    void Assign(const TautXMLCollectionItem& Source) { CNPJCPF = Source.CNPJCPF; }
    bool operator==(const TautXMLCollectionItem&) const = default;
};
using TautXMLCollection = ModelList<TautXMLCollectionItem>;

}  // namespace evento

struct TdetPagCollectionItem {
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipVista;
    TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
    std::string xPag;
    Currency vPag;
    TDateTime dPag = 0;
    std::string CNPJPag;
    std::string UFPag;
    std::string CNPJIF;
    TpcnBandeiraCartao tBand{};
    std::string cAut;
    std::string CNPJReceb;
    std::string UFReceb;

    bool operator==(const TdetPagCollectionItem&) const = default;
};
using TdetPagCollection = ModelList<TdetPagCollectionItem>;

// The kind-specific details of an event (group detEvento); one class carries
// the fields of every kind.
class TDetEvento {
public:
    std::string versao;
    std::string descEvento;  // as read from an event's XML
    std::string xCorrecao;
    std::string nProt;
    std::string xJust;
    int32_t cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor = TpcnTipoAutor::taEmpresaEmitente;
    std::string verAplic;
    std::string chNFeRef;
    TDateTime dhEmi = 0;
    common::TpcnTipoNFe tpNF = common::TpcnTipoNFe::tnEntrada;
    std::string IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    // Installing another list object hands it to the detail, which frees the
    // list it replaces.
    ReplaceableList<TitemPedidoCollection> itemPedido;
    std::string idPedidoCancelado;
    TDateTime dhEntrega = 0;
    std::string nDoc;
    std::string xNome;
    double latGPS = 0;
    double longGPS = 0;
    std::string hashComprovante;
    TDateTime dhHashComprovante = 0;
    std::string nProtEvento;
    ReplaceableList<evento::TautXMLCollection> autXML;
    TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;
    TDateTime dhTentativaEntrega = 0;
    int32_t nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    std::string xJustMotivo;
    std::string hashTentativaEntrega;
    TDateTime dhHashTentativaEntrega = 0;
    // The state whose offset the failed-delivery dates take; not an element.
    std::string UF;
    ReplaceableList<TdetPagCollection> detPag;

    // The conditions of use; empty on a fresh detail.
    const std::string& xCondUso() const { return FxCondUso; }
    // Stores the text; an empty text stores the fixed conditions of the
    // correction letter instead.
    void DefinirxCondUso(const std::string& Value);

private:
    std::string FxCondUso;
};

// One event (group infEvento).
class TInfEvento {
public:
    std::string id;
    int32_t cOrgao = 0;  // read through ObtercOrgao
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string CNPJ;
    std::string chNFe;
    TDateTime dhEvento = 0;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    int32_t nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // cOrgao when set, else the state code at the head of chNFe (0 when the key
    // does not start with two digits).
    int32_t ObtercOrgao() const;
    // The short description of tpEvento; "" for a kind without one.
    std::string ObterDescEvento() const;
    // The six-digit code of tpEvento; "" when it cannot be converted.
    std::string ObterTipoEvento() const;
    // The long description of a kind; "Não Definido" for a kind without one.
    static std::string DescricaoTipoEvento(common::TpcnTpEvento TipoEvento);

    std::string DescEvento() const { return ObterDescEvento(); }
    std::string TipoEvento() const { return ObterTipoEvento(); }
};

struct TRetchNFePendCollectionItem {
    std::string ChavePend;

    bool operator==(const TRetchNFePendCollectionItem&) const = default;
};
using TRetchNFePendCollection = ModelList<TRetchNFePendCollectionItem>;

// The authority's answer to one event (infEvento of a retEvento).
class TRetInfEvento {
public:
    std::string Id;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cOrgao = 0;
    int32_t cStat = 0;
    std::string xMotivo;
    std::string chNFe;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    std::string xEvento;
    int32_t nSeqEvento = 0;
    std::string CNPJDest;
    std::string emailDest;
    int32_t cOrgaoAutor = 0;
    TDateTime dhRegEvento = 0;
    // The UTC offset of dhRegEvento ("-03:00"): the answer's own, else that of
    // the zone the reader was given.
    std::string FusoDhRegEvento;
    std::string nProt;
    TRetchNFePendCollection chNFePend;
    std::string XML;  // the answer's infEvento element as XML text
    std::string NomeArquivo;
};

// One event of a batch with its signature and its answer.
class TInfEventoCollectionItem {
public:
    TInfEventoCollectionItem() = default;
    // A deep copy: the signature's texts are copied, each item keeps its own
    // signature block.
    TInfEventoCollectionItem(const TInfEventoCollectionItem& other);
    TInfEventoCollectionItem& operator=(const TInfEventoCollectionItem& other);

    TInfEvento InfEvento;
    common::TSignature signature;  // its URI tells whether the event is signed
    TRetInfEvento RetInfEvento;
    std::string XML;  // the event's own XML when it was read
};
using TInfEventoCollection = ModelList<TInfEventoCollectionItem>;

struct TRetInfEventoCollectionItem {
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = ModelList<TRetInfEventoCollectionItem>;

}  // namespace quorlen::nfe
