/*
 * Sends a batch of NF-e events and gives each event its own answer. DefinirURL takes the
 * destination, environment and version from the first event; DefinirDadosMsg then writes a working
 * copy of the batch, signs each event separately, joins them again and has ValidarLote check the
 * result. TratarResposta matches the reply items to the events and calls RegistrarEvento for the
 * registered ones. That last step relies on FEventosAssinados having the same order as the
 * component's batch, so the batch must not change between sending and reading the reply.
 */
#include "fiscal/nfe_component/webservices/NFeEnvEvento.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/LeitorAssinatura.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "fiscal/nfe/eventos/RetornoDoEvento.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {
namespace {

using common::TpcnTpEvento;
using nfe::TLayOut;
using nfe::TSchemaNFe;

// Both namespaces are written by hand into the fragments that ValidarLote and RegistrarEvento
// assemble as text.
constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kNamespaceAssinatura = "http://www.w3.org/2000/09/xmldsig#";

struct SchemaDoTipo {
    TpcnTpEvento tipo;
    TSchemaNFe schema;
};

// The schema that checks the details of each kind the batch knows.
constexpr SchemaDoTipo kSchemasDosTipos[] = {
    {TpcnTpEvento::teCCe, TSchemaNFe::schEnvCCe},
    {TpcnTpEvento::teCancelamento, TSchemaNFe::schcancNFe},
    {TpcnTpEvento::teManifDestConfirmacao, TSchemaNFe::schManifDestConfirmacao},
    {TpcnTpEvento::teManifDestCiencia, TSchemaNFe::schManifDestCiencia},
    {TpcnTpEvento::teManifDestDesconhecimento, TSchemaNFe::schManifDestDesconhecimento},
    {TpcnTpEvento::teManifDestOperNaoRealizada, TSchemaNFe::schManifDestOperNaoRealizada},
    {TpcnTpEvento::teEPECNFe, TSchemaNFe::schEnvEPEC},
    {TpcnTpEvento::tePedProrrog1, TSchemaNFe::schPedProrrog1},
    {TpcnTpEvento::tePedProrrog2, TSchemaNFe::schPedProrrog2},
    {TpcnTpEvento::teCanPedProrrog1, TSchemaNFe::schCanPedProrrog1},
    {TpcnTpEvento::teCanPedProrrog2, TSchemaNFe::schCanPedProrrog2},
    {TpcnTpEvento::teCancSubst, TSchemaNFe::schCancSubst},
    {TpcnTpEvento::teComprEntregaNFe, TSchemaNFe::schCompEntrega},
    {TpcnTpEvento::teCancComprEntregaNFe, TSchemaNFe::schCancCompEntrega},
    {TpcnTpEvento::teAtorInteressadoNFe, TSchemaNFe::schAtorInteressadoNFe},
    {TpcnTpEvento::teInsucessoEntregaNFe, TSchemaNFe::schInsucessoEntregaNFe},
    {TpcnTpEvento::teCancInsucessoEntregaNFe, TSchemaNFe::schCancInsucessoEntregaNFe},
    {TpcnTpEvento::teConcFinanceira, TSchemaNFe::schConcFinanceira},
    {TpcnTpEvento::teCancConcFinanceira, TSchemaNFe::schCancConcFinanceira},
};

// The kinds that the issuer's own state receives; the others go to the
// national authority.
constexpr TpcnTpEvento kTiposDoEstado[] = {
    TpcnTpEvento::teCCe,         TpcnTpEvento::teCancelamento,   TpcnTpEvento::tePedProrrog1,
    TpcnTpEvento::tePedProrrog2, TpcnTpEvento::teCanPedProrrog1, TpcnTpEvento::teCanPedProrrog2,
    TpcnTpEvento::teCancSubst,
};

// The kinds that only SVRS receives.
constexpr TpcnTpEvento kTiposDaSVRS[] = {
    TpcnTpEvento::teInsucessoEntregaNFe,
    TpcnTpEvento::teCancInsucessoEntregaNFe,
    TpcnTpEvento::teConcFinanceira,
    TpcnTpEvento::teCancConcFinanceira,
};

// Answers that mean the event was registered.
constexpr int kRegistrado[] = {135, 136, 155};

template <class Lista, class Valor>
bool Contem(const Lista& lista, const Valor& valor) {
    return std::find(std::begin(lista), std::end(lista), valor) != std::end(lista);
}

// No value means that the kind has no row in the table. ValidarLote then skips the check of that
// event's details, and refuses the batch if none of its events has a row.
std::optional<TSchemaNFe> SchemaDoEvento(TpcnTpEvento tipo) {
    for (const SchemaDoTipo& linha : kSchemasDosTipos)
        if (linha.tipo == tipo) return linha.schema;
    return std::nullopt;
}

// A zero date gives empty text, so the log shows no date where the reply had none.
std::string DataHoraOuVazio(platform::TDateTime valor) {
    return valor == 0 ? std::string() : platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
}

}  // namespace

// Only a reference to the batch is kept, so AEvento must outlive this object.
TNFeEnvEvento::TNFeEnvEvento(TDAZoNFe* AOwner, nfe::TEventoNFe& AEvento) : TNFeWebService(AOwner), FPEvento(AEvento) {
    TNFeEnvEvento::Clear();
}

// Resets the results and the reply but not idLote, the events or the signed texts. References
// taken earlier from EventoRetorno() end here, because the reply object is replaced.
void TNFeEnvEvento::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeEvento;
    Layout = TLayOut::LayNFeEvento;
    ArqEnv = "ped-eve";
    ArqResp = "eve";
    FcStat = 0;
    FxMotivo.clear();
    FEventoRetorno = std::make_unique<nfe::TRetEventoNFe>();
}

std::string TNFeEnvEvento::GerarPrefixoArquivo() { return std::to_string(idLote); }

// Needs at least one event, because the first one decides the environment, model and state for the
// whole batch.
void TNFeEnvEvento::DefinirURL() {
    // Emptied so that nothing of an earlier call remains. DefinirServicoEAction keeps a filled
    // Servico or SoapAction from ve400 on, and would otherwise reuse the one of the previous
    // batch.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    const nfe::TInfEvento& primeiro = FPEvento.Evento.Items(0).InfEvento;
    FTpAmb = primeiro.tpAmb;
    const nfe::TpcnModeloDF modelo = ExtrairModeloChaveAcesso(primeiro.chNFe);

    // The access key begins with the two-digit state code, and Copy counts from 1: a key starting
    // with 35 gives 35, hence SP. Text that is not a number becomes 0.
    std::string uf = common::CodigoUFParaUF(platform::StrToIntDef(platform::Copy(primeiro.chNFe, 1, 2), 0));
    // Contingency replaces the state of the key. The kind of event is looked at later and can
    // replace this choice in turn with AN or SVRS.
    if (geral.FormaEmissao == common::TpcnTipoEmissao::teSVCAN) uf = "SVC-AN";
    if (geral.FormaEmissao == common::TpcnTipoEmissao::teSVCRS) uf = "SVC-RS";

    const TpcnTpEvento tipo = primeiro.tpEvento;
    Layout = TLayOut::LayNFeEvento;
    // EPEC is not among the state's kinds, so without this case it would go to AN. State and model
    // are the configured ones here, not those read from the key.
    if (tipo == TpcnTpEvento::teEPECNFe && FPConfiguracoesNFe->WebServices().UFCodigo() == 35 &&
        geral.ModeloDF() == nfe::TpcnModeloDF::moNFCe) {
        Layout = TLayOut::LayNFCeEPEC;
    } else if (!Contem(kTiposDoEstado, tipo)) {
        Layout = TLayOut::LayNFeEventoAN;
        uf = "AN";
    }
    // Has to follow the block above: these kinds are not in kTiposDoEstado either, so they arrive
    // here with AN and its layout, and both are replaced.
    if (Contem(kTiposDaSVRS, tipo)) {
        Layout = TLayOut::LayNFeEvento;
        uf = "SVRS";
    }

    double versao = nfe::VersaoDFParaNumero(geral.VersaoDF);
    // The qualified name calls the version of TDAZoDFe directly, without virtual dispatch.
    // VersaoServico is taken from versao only after this lookup.
    FPDAZoNFe->TDAZoDFe::LerServicoDeParams(nfe::ModeloDFParaSigla(modelo), uf, FTpAmb, nfe::LayOutParaServico(Layout),
                                            versao, URL, Servico, SoapAction);
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versao);
}

void TNFeEnvEvento::DefinirServicoEAction() {
    const std::string prefixo = GerarPrefixoWsdl();
    // From ve400 on, the values found by DefinirURL are kept and only gaps are filled. Earlier
    // versions overwrite both, with the action equal to the service.
    if (FPConfiguracoesNFe->Geral().VersaoDF >= nfe::TpcnVersaoDF::ve400) {
        if (Servico.empty()) Servico = prefixo + "NFeRecepcaoEvento4";
        if (SoapAction.empty()) SoapAction = Servico + "/nfeRecepcaoEvento";
    } else {
        Servico = prefixo + "RecepcaoEvento";
        SoapAction = Servico;
    }
}

void TNFeEnvEvento::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    if (!TemIntegrador()) return;
    TNotasFiscais& notas = FPDAZoNFe->NotasFiscais();
    // The note's data go along only when the first event is a cancellation and a note is loaded;
    // they are taken from the first note. The method name below is set in either case.
    if (FPEvento.Evento.Count() > 0 && FPEvento.Evento.Items(0).InfEvento.tpEvento == TpcnTpEvento::teCancelamento &&
        notas.Count() > 0) {
        const nfe::TNFe& nota = notas.Items(0).NFe();
        DefinirParametroIntegrador("versaoDados", platform::FloatToStrFixed(nota.infNFe.Versao, 2));
        DefinirParametroIntegrador("NumeroNFCe", platform::OnlyNumber(nota.infNFe.ID));
        DefinirParametroIntegrador("DataHoraNFCeGerado", platform::FormatDateTime("yyyymmddhhnnss", nota.Ide.dEmi));
        DefinirParametroIntegrador("ValorNFCe", nota.Total.ICMSTot.vNF.Format(2));
    }
    FPDAZoNFe->Integrador()->SetNomeMetodo("RecepcaoEvento", FPConfiguracoesNFe->WebServices().AmbienteCodigo() == 2);
}

// Works on a copy of the batch, so the adjustments for sending do not reach the component's
// events; only the generated identifiers are copied back at the end. Needs DefinirURL to have run,
// since FTpAmb and VersaoServico come from there.
void TNFeEnvEvento::DefinirDadosMsg() {
    nfe::TEventoNFe lote;
    lote.idLote = idLote;
    for (const nfe::TInfEventoCollectionItem& item : FPEvento.Evento) {
        const nfe::TInfEvento& fonte = item.InfEvento;
        // The writer makes the identifier anew and writes of the details
        // only the fields of the event's kind, so the whole event goes; the
        // conditions of use of a correction letter take the fixed text when
        // none was given.
        nfe::TInfEvento& evento = lote.Evento.New().InfEvento;
        evento = fonte;
        // Each event gets the environment of the first one, whatever its own field says, so the
        // batch goes out with a single environment.
        evento.tpAmb = FTpAmb;
        evento.cOrgao = fonte.ObtercOrgao();
        if (fonte.tpEvento == TpcnTpEvento::teCCe) evento.detEvento.DefinirxCondUso(fonte.detEvento.xCondUso());
    }
    lote.Versao = VersaoServico;
    AplicarOpcoesEscritor(lote.ObterOpcoes());
    lote.GerarXml();

    // The batch is cut by its structure: its head up to the first event, then
    // each evento child signed on its own.
    const common::TTextoLeitor envio(lote.XmlEnvio);
    // The element readers point into the text of envio, which the pointer subtraction below
    // depends on. That text must therefore stay unchanged until the events are cut and checked.
    const common::TTextoLeitor raiz = common::RaizDoDocumento(envio);
    const std::vector<common::TTextoLeitor> eventos = common::ElementosFilhos(raiz, "evento");
    // The batch's head: up to its first event, or to its end tag.
    size_t fimCabeca = envio.size();
    // The distance from the start of the text to the first event is the length of the head: if
    // that event starts at offset 120, characters 0 to 119 are the head.
    if (!eventos.empty()) fimCabeca = static_cast<size_t>(eventos.front().Texto().data() - envio.Texto().data());
    else if (!raiz.empty()) fimCabeca = envio.Estrutura()[raiz.Elemento()].contentEnd;
    std::string declaracao;
    std::string assinados;
    // Refilled with one entry for each event cut from the batch, signed or not, so that an index
    // here means the same event as in FPEvento.
    FEventosAssinados.clear();
    for (const common::TTextoLeitor& elemento : eventos) {
        const std::string evento(elemento.Texto());
        // Emptied before signing so that any text found afterwards is the signer's result and not
        // that of the previous event.
        DadosMsg.clear();
        AssinarDadosMsg(evento, "evento", "infEvento", "Falha ao assinar o Envio de Evento ");
        // A signing failure that the log handler took as handled leaves the
        // event unsigned, so that the batch check below refuses the batch
        // instead of sending it without that event.
        std::string assinado = DadosMsg.empty() ? evento : DadosMsg;
        // XML allows a declaration only at the start of a document, so it is cut from each signed
        // event and the first one is put before the batch. With a declaration of 21 characters,
        // find gives 19 and adding 2 puts the cut right behind it.
        if (assinado.starts_with("<?")) {
            const size_t fimDeclaracao = assinado.find("?>") + 2;
            if (declaracao.empty()) declaracao = assinado.substr(0, fimDeclaracao);
            assinado.erase(0, fimDeclaracao);
        }
        // Appended before the move below, which gives the text away.
        assinados += assinado;
        FEventosAssinados.push_back(std::move(assinado));
    }
    // The head stops before the first event, so the end tag of the batch has to be added by hand.
    DadosMsg = declaracao + std::string(envio.Texto().substr(0, fimCabeca)) + assinados + "</envEvento>";

    ValidarLote(eventos);
    // Reached only when validation did not throw, so a refused batch leaves the events'
    // identifiers as they were. RegistrarEvento later names the file by this identifier.
    for (int i = 0; i < FPEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
        FPEvento.Evento.Items(i).InfEvento.id = lote.Evento.Items(i).InfEvento.id;
}

// Throws on the first failure, with the validator's text in the message. Eventos holds the
// elements as cut before signing, while the batch check reads the signed DadosMsg.
void TNFeEnvEvento::ValidarLote(const std::vector<common::TTextoLeitor>& Eventos) {
    TDFeSSL& ssl = FPDAZoNFe->SSL();
    const double versao = FPDAZoNFe->TextoParaVersao(VersaoServico);
    Msg.clear();
    const bool valido = ssl.Validar(DadosMsg, FPDAZoNFe->GerarNomeArqSchema(Layout, versao), Msg);
    // One known kind is enough: a correction letter together with an unlisted kind passes this
    // test, while a batch of unlisted kinds only is refused even if its envelope is valid.
    bool temSchema = false;
    for (const nfe::TInfEventoCollectionItem& item : FPEvento.Evento)
        temSchema = temSchema || SchemaDoEvento(item.InfEvento.tpEvento).has_value();
    if (!valido || !temSchema) {
        if (Msg.empty()) Msg = "Schema do Evento não foi definido";
        throw EDAZoNFeException("Falha na validação da Mensagem do Evento: " + Msg);
    }

    // Each event's details against the schema of its own kind: a batch may
    // mix kinds, and one kind's schema refuses the details of another.
    for (int indice = 0; indice < FPEvento.Evento.Count() && static_cast<size_t>(indice) < Eventos.size(); ++indice) {
        const std::optional<TSchemaNFe> schema = SchemaDoEvento(FPEvento.Evento.Items(indice).InfEvento.tpEvento);
        if (!schema) continue;
        const common::TTextoLeitor detEvento = common::ElementoFilho(
            common::ElementoFilho(Eventos[static_cast<size_t>(indice)], "infEvento"), "detEvento");
        // The details are checked as a document of their own, so the root is rebuilt with version
        // and namespace around the content as it was written.
        const std::string detalhes = "<detEvento versao=\"" + VersaoServico + "\" xmlns=\"" + kNamespaceNFe + "\">" +
                                     std::string(common::ConteudoComoEscrito(detEvento)) + "</detEvento>";
        if (!ssl.Validar(detalhes, FPDAZoNFe->GerarNomeArqSchemaEvento(*schema, versao), Msg))
            throw EDAZoNFeException("Falha na validação dos dados do Evento: " + Msg);
    }
}

bool TNFeEnvEvento::TratarResposta() {
    FPEvento.idLote = idLote;
    RetWS = PrimeiroConteudo(RetornoWS, {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    ValidarRetornoWS();
    FEventoRetorno->XmlRetorno = RetWS;
    FEventoRetorno->TimeZoneConf = ZonaConfigurada();
    FEventoRetorno->LerXml();
    FcStat = FEventoRetorno->cStat;
    FxMotivo = FEventoRetorno->xMotivo;
    Msg = FxMotivo;
    // From here on TpAmb() reports the environment of the reply instead of the one sent.
    FTpAmb = FEventoRetorno->tpAmb;
    // With any other status the events' own reply fields are not touched, so they hold whatever
    // they held before the call.
    if (FcStat != 128) return false;

    // Each event takes the reply item that answers it, and no item serves two
    // events: a batch may hold several events of one key.
    nfe::TRetInfEventoCollection& respostas = FEventoRetorno->retEvento;
    // Two correction letters for one key differ only in nSeqEvento, say 1 and 2. Matching by key,
    // kind and sequence gives each its answer even if the reply lists 2 first, and the flag keeps
    // an item from being taken twice.
    std::vector<bool> usadas(static_cast<size_t>(respostas.Count()), false);
    for (int i = 0; i < FPEvento.Evento.Count(); ++i) {
        nfe::TInfEventoCollectionItem& item = FPEvento.Evento.Items(i);
        const nfe::TInfEvento& evento = item.InfEvento;
        for (int r = 0; r < respostas.Count(); ++r) {
            nfe::TRetInfEvento& resposta = respostas.Items(r).RetInfEvento;
            if (usadas[static_cast<size_t>(r)]) continue;
            // An empty text means that no difference was found, so this item answers the event.
            if (!nfe::RetornoDeOutroEvento({evento.chNFe, evento.tpEvento, evento.nSeqEvento},
                                           {resposta.chNFe, resposta.tpEvento, resposta.nSeqEvento})
                     .empty())
                continue;
            usadas[static_cast<size_t>(r)] = true;
            item.RetInfEvento.tpAmb = resposta.tpAmb;
            item.RetInfEvento.nProt = resposta.nProt;
            item.RetInfEvento.dhRegEvento = resposta.dhRegEvento;
            item.RetInfEvento.FusoDhRegEvento = resposta.FusoDhRegEvento;
            item.RetInfEvento.cStat = resposta.cStat;
            item.RetInfEvento.xMotivo = resposta.xMotivo;
            // Other statuses, such as a rejection, still leave their code and reason on the event
            // but produce no procEventoNFe.
            if (Contem(kRegistrado, resposta.cStat)) RegistrarEvento(i, resposta);
            break;
        }
    }
    return true;
}

// Joins the signed event and its answer into one document, saves it if configured, and puts the
// text on both the reply item and the event. It replaces Resposta.XML, which is also its input, so
// it must run only once for each reply item; a second run would nest the first result.
void TNFeEnvEvento::RegistrarEvento(int Indice, nfe::TRetInfEvento& Resposta) {
    nfe::TInfEventoCollectionItem& item = FPEvento.Evento.Items(Indice);
    const std::string assinado =
        static_cast<size_t>(Indice) < FEventosAssinados.size() ? FEventosAssinados[static_cast<size_t>(Indice)] : "";
    // The version is the one configured for LayNFeEvento, even when the batch was sent with
    // another layout.
    const std::string versao = FPDAZoNFe->LerVersaoDeParams(TLayOut::LayNFeEvento);
    // The event's own signed infEvento and its Signature, as they were sent.
    const common::TTextoLeitor enviado(assinado);
    // Both parts are taken from the text that was sent and not written anew, since the signature
    // covers infEvento and any change to its content would make it invalid.
    const common::TTextoLeitor infEvento = common::ElementoFilho(common::RaizDoDocumento(enviado), "infEvento");
    const common::TTextoLeitor assinatura = common::AssinaturaDoElemento(infEvento);
    const std::string texto = "<procEventoNFe versao=\"" + versao + "\" xmlns=\"" + kNamespaceNFe + "\">" +
                              "<evento versao=\"" + versao + "\">" + std::string(infEvento.Texto()) +
                              "<Signature xmlns=\"" + kNamespaceAssinatura + "\">" +
                              std::string(common::ConteudoComoEscrito(assinatura)) + "</Signature></evento>" +
                              "<retEvento versao=\"" + versao + "\">" + Resposta.XML + "</retEvento></procEventoNFe>";

    if (FPConfiguracoesNFe->Arquivos().Salvar) {
        const nfe::TInfEvento& evento = item.InfEvento;
        // Only the digits of the identifier are used: an id of ID110111 followed by more digits
        // gives a name that starts with 110111.
        const std::string nome = platform::OnlyNumber(evento.id) + "-procEventoNFe.xml";
        const std::string pasta =
            FPConfiguracoesNFe->Arquivos().GetPathEvento(evento.tpEvento, evento.CNPJ, evento.detEvento.IE);
        FPDAZoNFe->Gravar(nome, texto, pasta);
        const std::string caminho = (std::filesystem::path(pasta) / nome).string();
        Resposta.NomeArquivo = caminho;
        item.RetInfEvento.NomeArquivo = caminho;
    }
    // The text stays XML: its values keep their escapes.
    const std::string xml = common::DeclararUTF8(texto);
    Resposta.XML = xml;
    item.RetInfEvento.XML = xml;
}

std::string TNFeEnvEvento::GerarMsgLog() {
    const nfe::TRetEventoNFe& r = *FEventoRetorno;
    std::string log = "Versão Layout: " + r.versao + " \r\nAmbiente: " + common::TipoAmbienteParaTexto(r.tpAmb) +
                      " \r\nVersão Aplicativo: " + r.verAplic + " \r\nStatus Código: " + std::to_string(r.cStat) +
                      " \r\nStatus Descrição: " + r.xMotivo + " \r\n";
    // Only the time of the first answer is logged, even when the batch has several events.
    if (r.retEvento.Count() > 0)
        log += "Recebimento: " + DataHoraOuVazio(r.retEvento.Items(0).RetInfEvento.dhRegEvento) + " \r\n";
    return log;
}

}  // namespace quorlen::nfecomp
