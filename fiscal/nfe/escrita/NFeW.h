#pragma once
// TNFeW: writes one NF-e or NFC-e model (TNFe) as the XML text of the document,
// layouts 2.00 to 4.00, optionally inside nfeProc with its authorisation
// protocol. Every field goes through the writer's own TGerador, which formats
// and checks it; content problems never raise, they become alert lines, and
// a generation succeeds only when no alert was raised.
//
// GerarXml also writes back into the model: the access key (infNFe.ID), the
// numeric code and the check digit of ide, the signature's URI when the
// signature is written, and what the group writers normalise (the recipient's
// indIEDest below 3.10, blank GTINs from 4.00).
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "fiscal/common/tabelas/EspeciaisComuns.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "platform/Numbers.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

namespace nfew {

// The NF-e writer's options (not the field writer's TGeradorOpcoes, which
// lives in TGerador::Opcoes). The NF-e component copies its configuration
// into them before each generation.
struct TGeradorOpcoes {
    // Also fill the pipe-separated text form (Gerador.ArquivoFormatoTXT).
    bool GerarTXTSimultaneamente = false;
    // Fill a missing municipality code or name from the IBGE table.
    bool NormatizarMunicipios = false;
    common::TpcnTagAssinatura GerarTagAssinatura = common::TpcnTagAssinatura::taSomenteSeAssinada;
    // Folder of the IBGE municipality table used by NormatizarMunicipios.
    std::string PathArquivoMunicipios;
    // From layout 4.00 the fields of fat are required.
    bool CamposFatObrigatorios = true;
    // Turn certain optional ICMS fields into required ones.
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
    // The time zone of the date-times the program sets (a date-time read with
    // its offset keeps it); without one they follow the program-wide
    // configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Fixed settings: nothing may change them, so they read as constants.
    // The IPI group of an item whose IPI is not taxed.
    bool GerarTagIPIparaNaoTributado() const { return true; }
    // Check the state registrations of issuer, recipient and carrier and the
    // recipient's SUFRAMA registration.
    bool ValidarInscricoes() const { return false; }
    // Check the service-list item of ISSQN.
    bool ValidarListaServicos() const { return false; }
};

}  // namespace nfew

// The access key GerarXml composes for the document from its own fields (the
// avulsa's CNPJ in the issuer's place when given): the key an authorisation
// protocol of the document must carry. A cNF of 0 draws a numeric code, so
// each call then gives another key.
std::string ChaveDaNFe(const TNFe& nfe);

class TNFeWItens;

// The specials every owner of the field tables shares are its base
// (fiscal/common/tabelas/EspeciaisComuns.h).
class TNFeW : private common::tabelas::escrita::EspeciaisComuns {
public:
    // Binds the writer to the document; the document is not owned.
    explicit TNFeW(TNFe& AOwner);
    TNFeW(const TNFeW&) = delete;
    TNFeW& operator=(const TNFeW&) = delete;

    common::TGerador Gerador;
    TNFe& NFe;
    nfew::TGeradorOpcoes Opcoes;
    // The technical responsible's security code and its identifier; both must
    // be set for infRespTec to carry idCSRT and hashCSRT.
    int IdCSRT = 0;
    std::string CSRT;
    // Held for the caller; generation reads the model, not these.
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    common::TpcnTipoEmissao tpEmis = common::TpcnTipoEmissao::teNormal;

    // Writes the whole document into Gerador.ArquivoFormatoXML (and the text
    // form into Gerador.ArquivoFormatoTXT when asked); true when
    // Gerador.ListaDeAlertas is empty at the end. Each run starts from an empty
    // output, alert list and group path, keeping the settings of Gerador
    // (Opcoes, Prefixo and the ignore lists). Errors of the municipality
    // look-ups pass through. A protocol (procNFe) of another key than the one
    // composed is written as it stands, with an alert naming both keys: the
    // reader refuses that nfeProc, so it never counts as a success.
    bool GerarXml();
    // Writes into Gerador.ArquivoFormatoXML a document that holds only the
    // NFC-e supplement group (infNFeSupl) inside the NFe root, indented as the
    // whole document indents it: the group a signed text takes after its
    // signature without the document being written again. Touches nothing of
    // the model.
    void GerarXmlSupl();
    // The digits of infNFe.ID followed by "-nfe.xml".
    std::string ObterNomeArquivo() const;

private:
    // The item writers (NFeWItens.h) work on this writer's field writer,
    // options and per-generation state.
    friend class TNFeWItens;

    // Municipality code, name and UF as an address is written.
    struct TMunicipioUF {
        int cMun = 0;
        std::string xMun;
        std::string UF;
    };

    void MontarChave();
    // An alert when the protocol written beside the document is of another
    // key: the reader refuses such an nfeProc.
    void ConferirChaveDoProtocolo();
    // The NFe holding what `nfe` writes, inside an nfeProc when the document
    // carries its protocol, the protocol's text after the NFe when asked.
    void EscreverRaizes(bool textoDoProtocolo, const std::function<void()>& nfe);
    void EscreveGruposInfNFe();
    // A child of infNFe whose writer needs neither its row nor the document
    // given, as a special of infNFe's table.
    template <void (TNFeW::*Escrever)()>
    void PelaLinha(const common::tabelas::Campo<TNFe>&, const TNFe&) {
        (this->*Escrever)();
    }
    void EscreveSupl();
    void EscreveQrCode(const common::tabelas::Campo<TinfNFeSupl>& linha, const TinfNFeSupl& supl);
    void EscreveUrlChave(const common::tabelas::Campo<TinfNFeSupl>& linha, const TinfNFeSupl& supl);
    void EscreveAssinatura();
    std::string TextoProtocolo() const;
    std::string DataHoraDoRecebimento() const;
    // A date-time of the document in the state of ide.cUF: with the offset it
    // was read with, else with the one of the time zone in Opcoes.
    std::string DataHoraComFuso(platform::TDateTime valor, const std::string& fuso) const;

    // Identification and referenced documents.
    void EscreveIde();
    void EscreveCodigoNumerico(const common::tabelas::Campo<TIde>& linha, const TIde& ide);
    void EscreveDataHoraIde(const common::tabelas::Campo<TIde>& linha, const TIde& ide);
    void EscreveTipoImpressao(const common::tabelas::Campo<TIde>& linha, const TIde& ide);
    void EscreveContingencia(const common::tabelas::Campo<TIde>& linha, const TIde& ide);
    void EscreveNFref(const common::tabelas::Campo<TIde>& lista, const TIde& ide);
    void EscreveChaveConferida(const common::tabelas::Campo<TNFrefCollectionItem>& linha,
                               const TNFrefCollectionItem& item);
    void EscreveRefNF(const common::tabelas::Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item);
    void EscreveCNPJRefNF(const common::tabelas::Campo<TRefNF>& linha, const TRefNF& ref);
    void EscreveModeloRefNF(const common::tabelas::Campo<TRefNF>& linha, const TRefNF& ref);
    void EscreveRefNFP(const common::tabelas::Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item);
    void EscreveIEProdutor(const common::tabelas::Campo<TRefNFP>& linha, const TRefNFP& ref);
    void EscreveRefECF(const common::tabelas::Campo<TNFrefCollectionItem>& grupo, const TNFrefCollectionItem& item);
    void EscreveNumeroECF(const common::tabelas::Campo<TRefECF>& linha, const TRefECF& ref);
    // Written, then checked: a year and month.
    template <typename T>
    void EscreveAnoMes(const common::tabelas::Campo<T>& linha, const T& objeto);

    // Parties and places.
    void EscreveEmit();
    void EscreveIEEmitente(const common::tabelas::Campo<TEmit>& linha, const TEmit& emit);
    void EscreveEnderEmit(const common::tabelas::Campo<TEmit>& grupo, const TEmit& emit);
    void EscreveAvulsa();
    // Written for a consumer receipt only when the recipient is identified.
    void EscreveDest();
    void EscreveDocumentoDest(const common::tabelas::Campo<TDest>& linha, const TDest& dest);
    void EscreveNomeDest(const common::tabelas::Campo<TDest>& linha, const TDest& dest);
    bool ComEnderecoDoDestinatario() const;
    void EscreveEnderDest(const common::tabelas::Campo<TDest>& grupo, const TDest& dest);
    void EscreveIEDest(const common::tabelas::Campo<TDest>& linha, const TDest& dest);
    void EscreveISUF(const common::tabelas::Campo<TDest>& linha, const TDest& dest);
    void EscreveRetirada();
    void EscreveEntrega();
    // The pickup place (retirada) or the delivery place, each with its table.
    void EscreveLocal(const TLocal& local, const common::tabelas::Campo<TLocal>& grupo, bool retirada);
    void EscreveDocumentoLocal(const common::tabelas::Campo<TLocal>& linha, const TLocal& local);
    void EscreveIELocal(const common::tabelas::Campo<TLocal>& linha, const TLocal& local);
    TMunicipioUF AjustarMunicipioUF(int cPais, int cMun, const std::string& xMun, const std::string& UF) const;

    // The det group of every item with its list limit; written by the item
    // writers, which reach the state below as members.
    void GerarDet();

    // Totals. A group the writer reaches through a table gets that table's
    // row of it and the object the table describes; the service totals have
    // a presence rule of their own.

    // Transport and billing.
    void EscreveTransp(const common::tabelas::Campo<TNFe>& grupo, const TNFe& nfe);
    void EscreveIETransportadora(const common::tabelas::Campo<TTransporta>& linha, const TTransporta& transporta);
    void EscreveCampoDaFatura(const common::tabelas::Campo<TFat>& linha, const TFat& fat);
    void EscreveCampoDaDuplicata(const common::tabelas::Campo<TDupCollectionItem>& linha,
                                 const TDupCollectionItem& dup);

    // Payment and closing groups.
    void EscrevePag();
    void EscreveDetPag(const common::tabelas::Campo<TpagCollection>& lista, const TpagCollection& pagamentos);
    void EscreveUFExporta(const common::tabelas::Campo<TExporta>& linha, const TExporta& exporta);
    void EscreveCNPJRespTec(const common::tabelas::Campo<TinfRespTec>& linha, const TinfRespTec& resp);
    void EscreveCSRT(const common::tabelas::Campo<TinfRespTec>& linha, const TinfRespTec& resp);
    void EscreveAgropecuario();
    void EscreveDefensivo(const common::tabelas::Campo<Tagropecuario>& grupo, const Tagropecuario& agro);
    void EscreveGuiaTransito(const common::tabelas::Campo<Tagropecuario>& grupo, const Tagropecuario& agro);

    // Shared by the group writers.
    bool VersaoMinima(double versao) const { return NFe.infNFe.Versao >= versao; }
    // The walk of this writer's field tables (fiscal/common/tabelas/Escrita.h).
    common::tabelas::escrita::EscritaDeTabelas<TNFeW> Tabelas();
    // The layout as the versao attributes write it ("4.00").
    std::string VersaoTexto() const { return platform::FloatToStrFixed(FVersao, 2); }
    // The list-limit alert when quantidade passes maximo.
    void AlertaOcorrencias(int quantidade, int maximo, std::string_view ID, std::string_view TAG,
                           std::string_view Descricao);
    // The same after a list of quantidade entries, by the limit, ID, tag and
    // description of its group row.
    template <typename P>
    void AlertaOcorrencias(int quantidade, const common::tabelas::Campo<P>& lista) {
        AlertaOcorrencias(quantidade, lista.Maximo(), lista.ID, lista.tag, lista.descricao);
    }

    // Set at the start of every GerarXml.
    double FVersao = 0;  // infNFe.Versao, as TNFeR and TNFeWItens hold it
    bool FUsar_tcDe4 = false;
    common::TpcnTipoCampo FormatoValor4ou2 = common::TpcnTipoCampo::tcDe2;
    // The width of a percentage: 7 characters from layout 3.10 (four decimals), 5 below.
    int16_t MaximoPercentual = 5;
    common::TpcnTipoCampo FormatoValor10ou4 = common::TpcnTipoCampo::tcDe10;
    std::string FChaveNFe;  // the 44 digits of this generation
};

}  // namespace quorlen::nfe
