/*
 * Builds the XML request for a batch of events and names the file it goes into. GerarXml starts an
 * empty tree and passes each event to GerarEvento, which writes the common head and lets
 * GerarDetEvento choose the fields of its kind; nested groups have their own helpers. Elements
 * appear in the order of the calls, so moving a call changes the layout. Bad content does not stop
 * the run: it becomes an alert and the element is still attempted. Generation also changes its
 * input, since it stores the computed id in each event and may switch off an option of the writer.
 */
#include "fiscal/nfe/eventos/EventoNFe.h"

#include <algorithm>
#include <iterator>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"
#include "platform/Text.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {
namespace {

using common::TpcnTpEvento;
using common::TTipoCampoDOM;

constexpr const char* kNsNFe = "http://www.portalfiscal.inf.br/nfe";
// Ends in a space because AlertaMaximo appends the limit directly.
constexpr const char* kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";
// Written by GerarDetEvento under a limit of 255 characters, so a longer wording needs that limit
// checked too.
constexpr const char* kCondUsoAtorInteressado =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
    "evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";

// The four answers a recipient can give about an NF-e. DocumentoAutor needs them apart because
// there the author is the recipient, so the series in the key says nothing about the author's
// document.
bool ManifestacaoDestinatario(TpcnTpEvento tipo) {
    return tipo == TpcnTpEvento::teManifDestConfirmacao || tipo == TpcnTpEvento::teManifDestCiencia ||
           tipo == TpcnTpEvento::teManifDestDesconhecimento || tipo == TpcnTpEvento::teManifDestOperNaoRealizada;
}

// The author's document: the event's own CNPJ/CPF, else the issuer's from the
// key; a CNPJ-sized document of the series reserved for individuals (910-969)
// is a CPF in its last 11 digits, except for the recipient's manifestations.
std::string DocumentoAutor(const TInfEvento& ev) {
    std::string doc = platform::OnlyNumber(ev.CNPJ);
    // Reached when ev.CNPJ is empty or holds no digit at all.
    if (doc.empty()) doc = platform::OnlyNumber(common::CNPJCPFDaChave(ev.chNFe));
    // The series is read from the key even when the document came from ev.CNPJ, so a padded CPF
    // given by the caller is shortened as well.
    const int serie = common::SerieDaChave(ev.chNFe);
    if (doc.size() == 14 && serie >= 910 && serie <= 969 && !ManifestacaoDestinatario(ev.tpEvento)) {
        // Drops the three padding digits: with series 920, "00011122233344" becomes "11122233344".
        // A document that already has 11 digits fails the size test above and passes unchanged.
        doc = doc.substr(3);
    }
    return doc;
}

// The NF-e event kinds, the ones written with a detEvento group.
constexpr TpcnTpEvento kTiposComDetalhe[] = {
    TpcnTpEvento::teCCe,
    TpcnTpEvento::teCancelamento,
    TpcnTpEvento::teManifDestConfirmacao,
    TpcnTpEvento::teManifDestCiencia,
    TpcnTpEvento::teManifDestDesconhecimento,
    TpcnTpEvento::teManifDestOperNaoRealizada,
    TpcnTpEvento::teEPECNFe,
    TpcnTpEvento::tePedProrrog1,
    TpcnTpEvento::tePedProrrog2,
    TpcnTpEvento::teCanPedProrrog1,
    TpcnTpEvento::teCanPedProrrog2,
    TpcnTpEvento::teCancSubst,
    TpcnTpEvento::teComprEntregaNFe,
    TpcnTpEvento::teCancComprEntregaNFe,
    TpcnTpEvento::teAtorInteressadoNFe,
    TpcnTpEvento::teInsucessoEntregaNFe,
    TpcnTpEvento::teCancInsucessoEntregaNFe,
    TpcnTpEvento::teConcFinanceira,
    TpcnTpEvento::teCancConcFinanceira,
};

// File names of the requests: by batch number or by the first event's key.
struct NomeArquivo {
    TpcnTpEvento tipo;
    const char* sufixo;
    // True puts the first event's chNFe before the suffix, false puts idLote there.
    bool porChave;
};

// ObterNomeArquivo takes the first row that matches, so a kind should have one row. A kind without
// a row makes it throw, even if the kind can be written as XML.
constexpr NomeArquivo kNomesArquivo[] = {
    {TpcnTpEvento::teCCe, "-cce.xml", false},
    {TpcnTpEvento::teCancelamento, "-can-eve.xml", false},
    {TpcnTpEvento::teCancSubst, "-can-eve.xml", false},
    {TpcnTpEvento::teManifDestConfirmacao, "-man-des.xml", false},
    {TpcnTpEvento::teManifDestCiencia, "-man-des.xml", false},
    {TpcnTpEvento::teManifDestDesconhecimento, "-man-des.xml", false},
    {TpcnTpEvento::teManifDestOperNaoRealizada, "-man-des.xml", false},
    {TpcnTpEvento::teEPECNFe, "-ped-epec.xml", true},
    {TpcnTpEvento::tePedProrrog1, "-ped-prorr.xml", true},
    {TpcnTpEvento::tePedProrrog2, "-ped-prorr.xml", true},
    {TpcnTpEvento::teCanPedProrrog1, "-can-prorr.xml", true},
    {TpcnTpEvento::teCanPedProrrog2, "-can-prorr.xml", true},
    {TpcnTpEvento::teComprEntregaNFe, "-comp-entr.xml", true},
    {TpcnTpEvento::teCancComprEntregaNFe, "-can-entr.xml", true},
    {TpcnTpEvento::teAtorInteressadoNFe, "-ator-inter.xml", true},
};

}  // namespace

std::unique_ptr<common::TDAZoXmlWriterOptions> TEventoNFe::CriarOpcoes() {
    return std::make_unique<common::TDAZoXmlWriterOptions>();
}

// The national authorities, 90 and 91, keep Brasília's time.
template <typename Estado>
std::string TEventoNFe::DataHoraComFuso(TDateTime valor, const Estado& estado) {
    // The date part has 19 characters and an offset such as "-03:00" has 6, which gives the 25
    // that several date fields below demand. The date itself is passed to the offset lookup along
    // with the state, so the offset is asked for that moment and not for the present.
    return platform::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", valor) +
           platform::ObterFusoHorario(platform::TimeZoneConfOr(Opcoes().TimeZoneConf), estado, valor);
}

void TEventoNFe::Campo(platform::XmlNode parent, TTipoCampoDOM tipo, const std::string& id, const std::string& tag,
                       int16_t min, int16_t max, int16_t ocorrencias, const common::TValorDOM& valor,
                       const std::string& descricao) {
    // EscreverCampo may hand back an empty node when it writes no element, and that must not be
    // appended.
    platform::XmlNode e = EscreverCampo(tipo, id, tag, min, max, ocorrencias, valor, descricao);
    if (e) parent.AppendChild(e);
}

// Counts above the limit are reported, not cut: the callers have already written the surplus
// elements. With a limit of 20, 20 events pass silently and 21 raise the alert.
void TEventoNFe::AlertaMaximo(const std::string& tag, int count, int maximo) {
    if (count > maximo) RegistrarAlerta("#1", tag, "", kMaximo + std::to_string(maximo));
}

bool TEventoNFe::GerarXml() {
    // Alerts and tree are both emptied first, so a second call on the same object neither repeats
    // old alerts nor adds to the old document.
    ListaDeAlertas.clear();
    Document.Clear();
    platform::XmlNode envEvento = CriarElemento("envEvento", kNsNFe);
    DefinirAtributo(envEvento, "versao", Versao);
    Document.SetRoot(envEvento);
    Campo(envEvento, TTipoCampoDOM::tdInt64, "#1", "idLote", 1, 15, 1, idLote, "Numero do Lote");
    // The items are taken by non-const reference because GerarEvento stores the computed id in
    // them.
    for (TInfEventoCollectionItem& item : Evento) GerarEvento(envEvento, item);
    AlertaMaximo("evento", Evento.Count(), 20);
    // Works on the serialised text, so breaks inside field contents go as well as those between
    // elements. The tree in Document is not touched by this step.
    XmlEnvio = RemoverQuebrasLinha(Document.Xml());
    return true;
}

void TEventoNFe::GerarEvento(platform::XmlNode envEvento, TInfEventoCollectionItem& item) {
    TInfEvento& ev = item.InfEvento;
    // Replaces whatever id the event had. The parts add up to 2 ("ID") + 6 (kind) + 44 (key) + 2
    // (sequence, 1 becoming "01") = 54 characters.
    ev.id = "ID" + ev.ObterTipoEvento() + platform::OnlyNumber(ev.chNFe) + platform::IntToStrZero(ev.nSeqEvento, 2);
    // Catches a missing part: a kind without a code leaves 2 + 0 + 44 + 2 = 48 characters. The
    // event is still written with the short id.
    if (platform::LengthCP(ev.id) < 54) RegistrarAlerta("HP07", "ID", "", "ID de Evento inválido");

    platform::XmlNode evento = CriarElemento("evento", kNsNFe);
    DefinirAtributo(evento, "versao", Versao);
    // The node is attached before it is filled. XmlNode acts as a handle to the tree, so what is
    // appended to it later still lands in the document.
    envEvento.AppendChild(evento);

    platform::XmlNode infEvento = CriarElemento("infEvento");
    DefinirAtributo(infEvento, "Id", ev.id);
    evento.AppendChild(infEvento);

    // One value serves both the cOrgao field and the UTC offset of dhEvento, which keeps the two
    // consistent. With cOrgao 0 and a key starting with "35" both use 35.
    const int cOrgao = ev.ObtercOrgao();
    Campo(infEvento, TTipoCampoDOM::tdInt, "HP08", "cOrgao", 1, 2, 1, cOrgao);
    Campo(infEvento, TTipoCampoDOM::tdStr, "HP09", "tpAmb", 1, 1, 1, common::TipoAmbienteParaTexto(ev.tpAmb),
          "Identificação do Ambiente");
    const std::string autor = DocumentoAutor(ev);
    if (autor.size() == 14) {
        Campo(infEvento, TTipoCampoDOM::tdStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
        if (!common::CNPJValido(autor)) RegistrarAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
        // This branch takes any size other than 14, including an empty document, so a missing
        // author shows up as alerts about the CPF.
        Campo(infEvento, TTipoCampoDOM::tdStr, "HP11", "CPF", 11, 11, 1, autor, "CPF");
        if (!common::CPFValido(autor)) RegistrarAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    // The key is written as stored, while the id above keeps just its digits; hold chNFe as 44
    // plain digits so that the two agree.
    Campo(infEvento, TTipoCampoDOM::tdStr, "HP12", "chNFe", 44, 44, 1, ev.chNFe, "Chave do DFe");
    if (!common::ChaveAcessoValida(ev.chNFe))
        RegistrarAlerta("HP12", "chNFe", "Chave do DFe", "Chave de NF-e inválida");
    Campo(infEvento, TTipoCampoDOM::tdStr, "HP13", "dhEvento", 1, 50, 1, DataHoraComFuso(ev.dhEvento, cOrgao));
    Campo(infEvento, TTipoCampoDOM::tdInt, "HP14", "tpEvento", 6, 6, 1, ev.ObterTipoEvento());
    Campo(infEvento, TTipoCampoDOM::tdInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    // Takes the version of the batch; the event's own versaoEvento plays no part in the request.
    Campo(infEvento, TTipoCampoDOM::tdStr, "HP16", "verEvento", 1, 4, 1, Versao);

    // These two kinds carry texts whose accents are part of the layout; the
    // option stays off afterwards, for the rest of the batch and later batches.
    if (ev.tpEvento == TpcnTpEvento::teAtorInteressadoNFe || ev.tpEvento == TpcnTpEvento::teCancConcFinanceira) {
        // Has to happen before GerarDetEvento, which writes the accented texts of these kinds.
        Opcoes().RetirarAcentos = false;
    }
    GerarDetEvento(infEvento, ev);

    // The stored signature goes in as a sibling after infEvento. It is not computed here, so an
    // event whose signature has no URI is written without one.
    if (!item.signature.URI.empty()) evento.AppendChild(EscreverAssinatura(item.signature));
}

void TEventoNFe::GerarDetEvento(platform::XmlNode infEvento, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    const auto t = ev.tpEvento;
    // Affects just the field id handed over with descEvento, not the element that is written.
    const bool conciliacao = t == TpcnTpEvento::teConcFinanceira || t == TpcnTpEvento::teCancConcFinanceira;
    // A kind outside the table leaves infEvento without detEvento. A new kind therefore needs an
    // entry in the table as well as a case in the switch below; with the entry alone it gets
    // descEvento and nothing more.
    if (std::find(std::begin(kTiposComDetalhe), std::end(kTiposComDetalhe), t) == std::end(kTiposComDetalhe)) return;

    platform::XmlNode det = CriarElemento("detEvento");
    DefinirAtributo(det, "versao", Versao);
    infEvento.AppendChild(det);
    // The text is derived from the kind of event; d.descEvento, filled when reading, is not used
    // for writing.
    Campo(det, TTipoCampoDOM::tdStr, conciliacao ? "P19" : "HP19", "descEvento", 4, 60, 1, ev.ObterDescEvento());

    using K = TTipoCampoDOM;
    // Dates inside the group follow the author's authority, whereas dhEvento follows the authority
    // of the event itself.
    const int ufAutor = d.cOrgaoAutor;
    // The head shared by the kinds that name their author: authority, kind of
    // author (fixed "1" unless given) and application version.
    const auto autor = [&](const std::string& tpAutor) {
        // Appends straight to det, so a case must call it before writing its own fields to keep
        // the head in front.
        Campo(det, K::tdInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        Campo(det, K::tdStr, "HP21", "tpAutor", 1, 1, 1, tpAutor);
        Campo(det, K::tdStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
    };
    switch (t) {
        case TpcnTpEvento::teCCe:
            Campo(det, K::tdStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
            // A fresh detail has no text here. DefinirxCondUso must have been called beforehand,
            // and calling it with an empty string is enough to get the fixed conditions.
            Campo(det, K::tdStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
            break;
        case TpcnTpEvento::teCancelamento:
            Campo(det, K::tdStr, "HP20", "nProt", 15, 15, 1, d.nProt);
            Campo(det, K::tdStr, "HP21", "xJust", 15, 255, 1, d.xJust);
            break;
        case TpcnTpEvento::teManifDestOperNaoRealizada:
            Campo(det, K::tdStr, "HP20", "xJust", 15, 255, 1, d.xJust);
            break;
        case TpcnTpEvento::tePedProrrog1:
        case TpcnTpEvento::tePedProrrog2:
            Campo(det, K::tdStr, "HP20", "nProt", 15, 15, 1, d.nProt);
            GerarItensPedido(det, d);
            break;
        case TpcnTpEvento::teCanPedProrrog1:
        case TpcnTpEvento::teCanPedProrrog2:
            // The 54 characters match the length of an event id as GerarEvento composes it.
            Campo(det, K::tdStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
            Campo(det, K::tdStr, "HP21", "nProt", 15, 15, 1, d.nProt);
            break;
        case TpcnTpEvento::teCancSubst:
            autor("1");
            Campo(det, K::tdStr, "HP23", "nProt", 15, 15, 1, d.nProt);
            Campo(det, K::tdStr, "HP24", "xJust", 15, 255, 1, d.xJust);
            Campo(det, K::tdStr, "HP25", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave do DFe");
            // The length limit above cannot tell whether the key is valid, so it is checked
            // separately; a bad key is reported and stays in the XML.
            if (!common::ChaveAcessoValida(d.chNFeRef)) {
                RegistrarAlerta("HP31", "chNFeRef", "Chave do DFe", "Chave de NF-e Refenciada inválida");
            }
            break;
        case TpcnTpEvento::teEPECNFe:
            autor("1");
            Campo(det, K::tdStr, "HP23", "dhEmi", 1, 50, 1, DataHoraComFuso(d.dhEmi, ufAutor));
            Campo(det, K::tdStr, "HP24", "tpNF", 1, 1, 1, common::TipoNFeParaTexto(d.tpNF));
            Campo(det, K::tdStr, "HP25", "IE", 2, 14, 1, d.IE);
            GerarDestEPEC(det, ev);
            break;
        case TpcnTpEvento::teComprEntregaNFe:
            autor("1");
            Campo(det, K::tdStr, "HP23", "dhEntrega", 25, 25, 1, DataHoraComFuso(d.dhEntrega, ufAutor),
                  "Data de emissão");
            Campo(det, K::tdStr, "HP24", "nDoc", 2, 20, 1, d.nDoc);
            Campo(det, K::tdStr, "HP25", "xNome", 2, 60, 1, d.xNome);
            Campo(det, K::tdDe6, "HP26", "latGPS", 1, 10, 0, d.latGPS);
            Campo(det, K::tdDe6, "HP27", "longGPS", 1, 11, 0, d.longGPS);
            Campo(det, K::tdStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante);
            Campo(det, K::tdStr, "HP29", "dhHashComprovante", 25, 25, 1, DataHoraComFuso(d.dhHashComprovante, ufAutor),
                  "Data de emissão");
            break;
        case TpcnTpEvento::teCancComprEntregaNFe:
            autor("1");
            Campo(det, K::tdStr, "HP23", "nProtEvento", 15, 15, 1, d.nProtEvento);
            break;
        case TpcnTpEvento::teAtorInteressadoNFe:
            // Here the kind of author comes from the detail, unlike the other users of this head,
            // which pass "1".
            autor(TipoAutorParaTexto(d.tpAutor));
            GerarAutXML(det, d);
            Campo(det, K::tdStr, "HP27", "tpAutorizacao", 1, 1, 0, AutorizacaoParaTexto(d.tpAutorizacao));
            // The conditions accompany a permission; with taNaoPermite, the default, the element
            // is left out.
            if (d.tpAutorizacao == TAutorizacao::taPermite) {
                Campo(det, K::tdStr, "HP28", "xCondUso", 1, 255, 1, std::string(kCondUsoAtorInteressado));
            }
            break;
        case TpcnTpEvento::teInsucessoEntregaNFe:
            Campo(det, K::tdInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
            Campo(det, K::tdStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
            // The offset comes from d.UF and not from cOrgaoAutor, so d.UF has to be filled
            // although it is not written itself.
            Campo(det, K::tdStr, "P30", "dhTentativaEntrega", 1, 50, 1, DataHoraComFuso(d.dhTentativaEntrega, d.UF));
            Campo(det, K::tdInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa);
            Campo(det, K::tdStr, "P32", "tpMotivo", 1, 1, 1, tpMotivoParaTexto(d.tpMotivo));
            // A justification stored with another reason is not written.
            if (d.tpMotivo == TtpMotivo::tmOutro) Campo(det, K::tdStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
            Campo(det, K::tdDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
            Campo(det, K::tdDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
            Campo(det, K::tdStr, "P36", "hashTentativaEntrega", 20, 20, 1, d.hashTentativaEntrega);
            Campo(det, K::tdStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
                  DataHoraComFuso(d.dhHashTentativaEntrega, d.UF));
            break;
        case TpcnTpEvento::teCancInsucessoEntregaNFe:
            Campo(det, K::tdInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
            Campo(det, K::tdStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
            Campo(det, K::tdStr, "HP23", "nProtEvento", 15, 15, 1, d.nProtEvento);
            break;
        case TpcnTpEvento::teConcFinanceira:
            // The two reconciliation kinds name no author, so the shared head is not used and
            // verAplic stands alone.
            Campo(det, K::tdStr, "P20", "verAplic", 1, 20, 1, d.verAplic);
            GerarDetPag(det, d);
            break;
        case TpcnTpEvento::teCancConcFinanceira:
            Campo(det, K::tdStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
            Campo(det, K::tdStr, "P23", "nProtEvento", 15, 15, 1, d.nProtEvento);
            break;
        default:
            break;  // the recipient's acknowledgements carry only descEvento
    }
}

// Writes the state and then one identification: foreign id, CNPJ or CPF. Both layouts of
// GerarDestEPEC rely on it, so a change here reaches both.
void TEventoNFe::GerarDocumentoDest(platform::XmlNode dest, const TDestinatario& d) {
    using K = TTipoCampoDOM;
    Campo(dest, K::tdStr, "HP27", "UF", 2, 2, 1, d.UF);
    // A foreign id wins over CNPJCPF. State "EX" also selects this branch when the id is empty,
    // and CNPJCPF is then ignored.
    if (!d.idEstrangeiro.empty() || d.UF == "EX") {
        Campo(dest, K::tdStr, "HP30", "idEstrangeiro", 5, 20, 1, d.idEstrangeiro);
        return;
    }
    const std::string doc = platform::OnlyNumber(d.CNPJCPF);
    // As for the author, 14 digits mean a CNPJ and any other size is treated as a CPF, with an
    // alert if it is not valid.
    if (doc.size() == 14) {
        Campo(dest, K::tdStr, "HP28", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
        if (!common::CNPJValido(doc)) RegistrarAlerta("HP28", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
        Campo(dest, K::tdStr, "HP29", "CPF", 11, 11, 1, doc, "CPF");
        if (!common::CPFValido(doc)) RegistrarAlerta("HP29", "CPF", "CPF", "Conteúdo inválido");
    }
}

void TEventoNFe::GerarDestEPEC(platform::XmlNode detEvento, const TInfEvento& ev) {
    using K = TTipoCampoDOM;
    const TDetEvento& d = ev.detEvento;
    // In the access key the model follows the state (2 digits), year and month (4) and issuer's
    // document (14), so it sits at positions 21 and 22, counted from 1.
    const std::string modelo = platform::Copy(platform::OnlyNumber(ev.chNFe), 21, 2);
    // For model 55 the recipient is mandatory and the totals belong inside dest. For other models
    // they are written directly under detEvento, without vST and without the recipient's IE.
    if (modelo == "55") {
        platform::XmlNode dest = CriarElemento("dest");
        detEvento.AppendChild(dest);
        GerarDocumentoDest(dest, d.dest);
        Campo(dest, K::tdStr, "HP31", "IE", 2, 14, 0, d.dest.IE);
        Campo(dest, K::tdDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
        Campo(dest, K::tdDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
        Campo(dest, K::tdDe2, "HP34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária");
        return;
    }
    // The recipient is optional here: dest needs a state plus a document or foreign id. With a
    // state alone the whole group is omitted, not half filled.
    if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty())) {
        platform::XmlNode dest = CriarElemento("dest");
        detEvento.AppendChild(dest);
        GerarDocumentoDest(dest, d.dest);
    }
    Campo(detEvento, K::tdDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
    Campo(detEvento, K::tdDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
}

void TEventoNFe::GerarItensPedido(platform::XmlNode detEvento, const TDetEvento& det) {
    for (const TitemPedidoCollectionItem& item : *det.itemPedido) {
        platform::XmlNode e = CriarElemento("itemPedido");
        DefinirAtributo(e, "numItem", std::to_string(item.numItem));
        Campo(e, TTipoCampoDOM::tdDe2, "HP22", "qtdeItem", 1, 15, 1, item.qtdeItem);
        detEvento.AppendChild(e);
    }
    // Checked after the loop, so the items beyond 990 are already in the XML when the alert is
    // raised.
    AlertaMaximo("itemPedido", det.itemPedido->Count(), 990);
}

void TEventoNFe::GerarAutXML(platform::XmlNode detEvento, const TDetEvento& det) {
    for (const evento::TautXMLCollectionItem& item : *det.autXML) {
        platform::XmlNode e = CriarElemento("autXML");
        platform::XmlNode doc = EscreverCampoCNPJCPF("HP24", "HP25", item.CNPJCPF, true, true);
        // Without a document node the autXML element is still appended, just empty.
        if (doc) e.AppendChild(doc);
        detEvento.AppendChild(e);
    }
    AlertaMaximo("autXML", det.autXML->Count(), 1);
}

void TEventoNFe::GerarDetPag(platform::XmlNode detEvento, const TDetEvento& det) {
    using K = TTipoCampoDOM;
    for (const TdetPagCollectionItem& p : *det.detPag) {
        platform::XmlNode e = CriarElemento("detPag");
        Campo(e, K::tdStr, "P22", "indPag", 1, 1, 0, IndicadorPagamentoParaTexto(p.indPag),
              "Indicador da forma de pagamento");
        Campo(e, K::tdStr, "P23", "tPag", 2, 2, 1, FormaPagamentoParaTexto(p.tPag), "Forma de Pagamento");
        Campo(e, K::tdStr, "P24", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
        Campo(e, K::tdDe2, "P25", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento");
        Campo(e, K::tdDat, "P26", "dPag", 10, 10, 1, p.dPag, "Data de pagamento do Documento de Arrecadação");
        // Either field opens the group, and both are then written as required. When both are
        // empty, CNPJIF, tBand and cAut are skipped too, even if they hold values.
        if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
            Campo(e, K::tdStr, "P28", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
            Campo(e, K::tdStr, "P29", "UFPag", 2, 2, 1, p.UFPag,
                  "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
            Campo(e, K::tdStr, "P30", "CNPJIF", 14, 14, 0, p.CNPJIF,
                  "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.");
            Campo(e, K::tdStr, "P31", "tBand", 2, 2, 0, BandeiraCartaoParaTexto(p.tBand),
                  "Bandeira da Operadora de Cartão");
            Campo(e, K::tdStr, "P32", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
        }
        // Independent of the payer's group above: a payment can carry both, one or neither.
        if (!p.CNPJReceb.empty() || !p.UFReceb.empty()) {
            Campo(e, K::tdStr, "P28", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
            Campo(e, K::tdStr, "P29", "UFReceb", 2, 2, 1, p.UFReceb,
                  "UF do CNPJ do estabelecimento beneficiário do pagamento.");
        }
        detEvento.AppendChild(e);
    }
    AlertaMaximo("detPag", det.detPag->Count(), 100);
}

std::string TEventoNFe::ObterNomeArquivo(TpcnTpEvento tpEvento) {
    for (const NomeArquivo& n : kNomesArquivo) {
        if (n.tipo != tpEvento) continue;
        // Later events of the batch do not influence the name. The key is used as stored, giving
        // the 44 digits followed by, for example, "-ped-epec.xml".
        if (n.porChave) return Evento.Items(0).InfEvento.chNFe + n.sufixo;
        // Batch 7 of correction letters gives "7-cce.xml". Kinds that share a suffix, such as the
        // two cancellations, get the same name for the same batch number.
        return std::to_string(idLote) + n.sufixo;
    }
    throw EventoException("Obter nome do arquivo de Evento não Implementado!");
}

}  // namespace quorlen::nfe
