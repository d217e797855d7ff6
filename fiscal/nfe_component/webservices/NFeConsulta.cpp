/*
 * Queries the standing of one document by its access key and brings the matching note of the set
 * up to date. DefinirURL derives state, model and environment first, and the message and the SOAP
 * state code are built from what it leaves behind. TratarResposta reads the reply, lets
 * CopiarResposta fill the public fields and choose the protocol that stands, and then has
 * AtualizarNota check and change the note. Only after that are the combined document and the event
 * files composed and saved. FNotasFiscais is a reference to the caller's set, so that set has to
 * outlive this object.
 */
#include "fiscal/nfe_component/webservices/NFeConsulta.h"

#include <filesystem>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/leitura/LeitorElementos.h"
#include "fiscal/common/xml/XmlTextoDeclaracao.h"
#include "fiscal/common/xml/XmlTextoElemento.h"
#include "fiscal/nfe/eventos/ConversaoEventoNFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/componente/NFeException.h"
#include "fiscal/nfe_component/mensagens/ConsSitNFe.h"
#include "fiscal/nfe_component/mensagens/NameSpaceNFe.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

using common::TpcnTpEvento;

// Event code, key and sequence add up as 6 + 44 + 2 = 52.
constexpr int kDigitosIdEvento = 52;

// These two event types are the ones whose protocol replaces the authorisation's in
// CopiarResposta.
bool EhCancelamento(TpcnTpEvento tipo) {
    return tipo == TpcnTpEvento::teCancelamento || tipo == TpcnTpEvento::teCancSubst;
}

// The digits of an event's Id (event code, key and sequence behind "ID");
// anything but 52 of them names no file, and the time stamp does instead.
std::string NomeDoEvento(const std::string& id) {
    const std::string digitos = platform::OnlyNumber(id);
    if (static_cast<int>(digitos.size()) == kDigitosIdEvento) return digitos;
    return platform::FormatDateTime("yyyymmddhhnnss", platform::Now());
}

}  // namespace

TNFeConsulta::TNFeConsulta(TDAZoNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais) {
    TNFeConsulta::Clear();
}

TNFeConsulta::~TNFeConsulta() = default;

void TNFeConsulta::Clear() {
    TNFeWebService::Clear();
    Status = nfe::TStatusDAZoNFe::stNFeConsulta;
    Layout = nfe::TLayOut::LayNfeConsulta;
    ArqEnv = "ped-sit";
    ArqResp = "sit";
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = 0;
    FusoDhRecbto.clear();
    versao.clear();
    XMLprotNFe.clear();
    RetNFeDFe.clear();
    // Without a configuration, TpAmb and cUF simply keep their present values.
    if (FPConfiguracoesNFe != nullptr) {
        TpAmb = FPConfiguracoesNFe->WebServices().Ambiente;
        cUF = FPConfiguracoesNFe->WebServices().UFCodigo();
    }
    // The three result objects are replaced, not emptied, so references taken earlier from
    // protNFe(), retCancNFe() or procEventoNFe() end here.
    FprotNFe = std::make_unique<nfe::TProcNFe>();
    FretCancNFe = std::make_unique<TRetCancNFe>();
    FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

void TNFeConsulta::SetNFeChave(const std::string& AValue) {
    // The raw text is compared, so the current key typed with dots goes on through the check and
    // ends as the same digits. An empty value while no key is set also returns here, without
    // raising.
    if (AValue == FNFeChave) return;
    const std::string digitos = platform::OnlyNumber(AValue);
    // The check comes before the assignment, which is what keeps the old key when this raises.
    if (!common::ChaveAcessoValida(digitos)) throw EDAZoNFeException("Chave \"" + AValue + "\" inválida.");
    FNFeChave = digitos;
}

void TNFeConsulta::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    const nfe::TpcnModeloDF modelo = ExtrairModeloChaveAcesso(FNFeChave);
    // State and model are read from the key, not from the configuration, so a document of another
    // state is asked for where it was issued.
    cUF = common::CodigoUFDaChave(FNFeChave);
    double versaoServico = nfe::VersaoDFParaNumero(geral.VersaoDF);
    // When the set has documents, the first one decides the environment; the configured one serves
    // for a query by key alone.
    TpAmb =
        FNotasFiscais.Count() > 0 ? FNotasFiscais.Items(0).NFe().Ide.tpAmb : FPConfiguracoesNFe->WebServices().Ambiente;
    std::string uf = common::CodigoUFParaUF(cUF);
    // Contingency changes just the section that is looked up. For a key starting with 35 under
    // teSVCAN, uf becomes "SVC-AN" while cUF stays 35 and is what GerarCodigoUFSoap sends.
    if (geral.FormaEmissao == common::TpcnTipoEmissao::teSVCAN) uf = "SVC-AN";
    if (geral.FormaEmissao == common::TpcnTipoEmissao::teSVCRS) uf = "SVC-RS";
    FPDAZoNFe->LerServicoDeParams(nfe::ModeloDFParaSigla(modelo), uf, TpAmb, nfe::LayOutParaServico(Layout),
                                  versaoServico, URL, Servico, SoapAction);
    VersaoServico = FPDAZoNFe->VersaoParaTexto(versaoServico);
}

void TNFeConsulta::DefinirServicoEAction() {
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    const std::string prefixo = GerarPrefixoWsdl();
    if (geral.VersaoDF == nfe::TpcnVersaoDF::ve400) {
        // For ve400, names found by the lookup have priority and the fixed ones fill the gaps.
        // Servico must be settled first, because the default SoapAction is built on it.
        if (Servico.empty()) Servico = prefixo + "NFeConsultaProtocolo4";
        if (SoapAction.empty()) SoapAction = Servico + "/nfeConsultaNF";
        return;
    }
    // Bahia kept the first name of the service for the NF-e of layout 3.10.
    const bool nomeAntigo =
        FPConfiguracoesNFe->WebServices().UFCodigo() == 29 && geral.ModeloDF() == nfe::TpcnModeloDF::moNFe &&
        geral.VersaoDF == nfe::TpcnVersaoDF::ve310 && geral.FormaEmissao == common::TpcnTipoEmissao::teNormal;
    // For the other versions the lookup's names are replaced in every case, and the action is the
    // service name itself with no operation added.
    Servico = prefixo + (nomeAntigo ? "NfeConsulta" : "NfeConsulta2");
    SoapAction = Servico;
}

void TNFeConsulta::DefinirDadosMsg() {
    TConsSitNFe consulta;
    // TpAmb and VersaoServico are those left by DefinirURL, so this has to run after it.
    consulta.tpAmb = TpAmb;
    consulta.chNFe = FNFeChave;
    consulta.Versao = VersaoServico;
    DadosMsg = consulta.GerarXML();
}

void TNFeConsulta::DefinirParametrosIntegrador() {
    TNFeWebService::DefinirParametrosIntegrador();
    DefinirMetodoIntegrador("NfeConsulta2Soap12");
}

std::string TNFeConsulta::GerarCodigoUFSoap() { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }

std::string TNFeConsulta::GerarPrefixoArquivo() { return platform::Trim(FNFeChave); }

bool TNFeConsulta::TratarResposta() {
    RetWS = PrimeiroConteudo(RetornoWS, {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"});
    ValidarRetornoWS();
    TRetConsSitNFe retorno(VersaoServico);
    retorno.XmlRetorno = RetWS;
    // The zone is set before LerXml because it supplies the UTC offset for times that come without
    // their own.
    retorno.TimeZoneConf = ZonaConfigurada();
    retorno.LerXml();
    // This fills the member cStat that the next test reads. It also means that a refused query
    // still leaves its status and reason in the public fields.
    CopiarResposta(retorno);

    const bool resultado = TDAZoNFe::CstatProcessado(cStat) || TDAZoNFe::CstatCancelada(cStat);
    if (!resultado) return false;

    const bool salvar = FPConfiguracoesNFe->Arquivos().Salvar;
    // With an empty set there is no note to update, so at most the events are saved.
    if (FNotasFiscais.Count() == 0) {
        if (ExtrairEventos && salvar) SalvarEventos(TextoDosEventos());
        return true;
    }
    NotaFiscal* nota = nullptr;
    // The search stops at the first note with this key; a second copy of it in the set is left as
    // it is.
    for (int i = 0; i < FNotasFiscais.Count() && nota == nullptr; ++i)
        if (FNotasFiscais.Items(i).NumID() == FNFeChave) nota = &FNotasFiscais.Items(i);
    // The query itself was answered, so a key that matches no note of the set still counts as
    // success.
    if (nota == nullptr) return true;

    // The update goes before MontarRetNFeDFe, which reads the note's XML. If it raises, nothing
    // below is built or saved.
    const bool atualizada = AtualizarNota(*nota, retorno);
    const std::string eventos = TextoDosEventos();
    MontarRetNFeDFe(*nota, eventos);
    // RetNFeDFe is filled by now, so callers can read it even when nothing goes to disk.
    if (!atualizada || !salvar) return true;

    if (!RetNFeDFe.empty()) FPDAZoNFe->Gravar(nota->CalcularNomeArquivoCompleto(FNFeChave + "-NFeDFe.xml"), RetNFeDFe);
    nota->GravarXMLAtualizado();
    if (ExtrairEventos) SalvarEventos(eventos);
    return true;
}

// The standing protocol is chosen by order: the reply's retCancNFe first, then any cancellation
// event for this key, which overrides it, and the authorisation only if neither was found. Msg
// starts as the reply's reason and follows the same choice.
void TNFeConsulta::CopiarResposta(const TRetConsSitNFe& retorno) {
    versao = retorno.versao;
    TpAmb = retorno.tpAmb;
    verAplic = retorno.verAplic;
    cStat = retorno.cStat;
    XMotivo = retorno.xMotivo;
    cUF = retorno.cUF;
    Msg = XMotivo;
    XMLprotNFe = retorno.XMLprotNFe;

    bool cancelada = false;
    // A status above zero is the sign that the reply carried a retCancNFe.
    if (retorno.retCancNFe.cStat > 0) {
        *FretCancNFe = retorno.retCancNFe;
        cancelada = true;
        Protocolo = FretCancNFe->nProt;
        DhRecbto = FretCancNFe->dhRecbto;
        FusoDhRecbto = FretCancNFe->FusoDhRecbto;
        Msg = retorno.xMotivo;
    }

    const TProcDFe& prot = retorno.protNFe;
    nfe::TProcNFe& protocolo = *FprotNFe;
    protocolo.PathNFe = prot.PathDFe;
    protocolo.PathRetConsReciNFe = prot.PathRetConsReciDFe;
    protocolo.PathRetConsSitNFe = prot.PathRetConsSitDFe;
    // Any environment other than production is mapped to homologation.
    protocolo.tpAmb = prot.tpAmb == common::TDAZoTipoAmbiente::taProducao ? common::TpcnTipoAmbiente::taProducao
                                                                          : common::TpcnTipoAmbiente::taHomologacao;
    protocolo.verAplic = prot.verAplic;
    protocolo.chNFe = prot.chDFe;
    protocolo.dhRecbto = prot.dhRecbto;
    protocolo.FusoDhRecbto = prot.FusoDhRecbto;
    protocolo.nProt = prot.nProt;
    protocolo.digVal = prot.digVal;
    protocolo.cStat = prot.cStat;
    protocolo.xMotivo = prot.xMotivo;
    protocolo.cMsg = prot.cMsg;
    protocolo.xMsg = prot.xMsg;
    protocolo.Versao = versao;

    if (retorno.procEventoNFe() != nullptr && retorno.procEventoNFe()->Count() > 0)
        CopiarEventos(*retorno.procEventoNFe());
    // The loop reads the copies made just above, so CopiarEventos has to run before it.
    for (const TRetEventoNFeCollectionItem& evento : *FprocEventoNFe) {
        for (const nfe::TRetInfEventoCollectionItem& item : evento.RetEventoNFe.retEvento) {
            const nfe::TRetInfEvento& ret = item.RetInfEvento;
            if (!EhCancelamento(ret.tpEvento)) continue;
            // Another note's cancellation would give this one its protocol.
            if (ret.chNFe != FNFeChave) {
                FazerLog("O cancelamento (retEvento) da resposta é da chave \"" + ret.chNFe +
                             "\", não da chave consultada (" + FNFeChave + "): não foi considerado",
                         false);
                continue;
            }
            cancelada = true;
            Protocolo = ret.nProt;
            DhRecbto = ret.dhRegEvento;
            FusoDhRecbto = ret.FusoDhRegEvento;
            Msg = ret.xMotivo;
        }
    }

    // With both an authorisation and a cancellation in the reply, Protocolo keeps the
    // cancellation's number while FprotNFe still holds the authorisation's.
    if (!cancelada && !protocolo.nProt.empty()) {
        Protocolo = protocolo.nProt;
        DhRecbto = protocolo.dhRecbto;
        FusoDhRecbto = protocolo.FusoDhRecbto;
        Msg = protocolo.xMotivo;
    }
}

// The copy is made field by field, so a field added to the event types reaches procEventoNFe()
// only if it is also added here.
void TNFeConsulta::CopiarEventos(const TRetEventoNFeCollection& eventos) {
    // Emptying first keeps the events of an earlier reply from mixing with these.
    FprocEventoNFe->Clear();
    for (const TRetEventoNFeCollectionItem& origem : eventos) {
        const nfe::TRetEventoNFe& de = origem.RetEventoNFe;
        nfe::TRetEventoNFe& para = FprocEventoNFe->New().RetEventoNFe;
        para.idLote = de.idLote;
        para.tpAmb = de.tpAmb;
        para.verAplic = de.verAplic;
        para.cOrgao = de.cOrgao;
        para.cStat = de.cStat;
        para.xMotivo = de.xMotivo;
        para.XML = de.XML;
        para.InfEvento.id = de.InfEvento.id;
        para.InfEvento.tpAmb = de.InfEvento.tpAmb;
        para.InfEvento.CNPJ = de.InfEvento.CNPJ;
        para.InfEvento.chNFe = de.InfEvento.chNFe;
        para.InfEvento.dhEvento = de.InfEvento.dhEvento;
        para.InfEvento.tpEvento = de.InfEvento.tpEvento;
        para.InfEvento.nSeqEvento = de.InfEvento.nSeqEvento;
        para.InfEvento.versaoEvento = de.InfEvento.versaoEvento;
        para.InfEvento.detEvento.xCorrecao = de.InfEvento.detEvento.xCorrecao;
        para.InfEvento.detEvento.DefinirxCondUso(de.InfEvento.detEvento.xCondUso());
        para.InfEvento.detEvento.nProt = de.InfEvento.detEvento.nProt;
        para.InfEvento.detEvento.xJust = de.InfEvento.detEvento.xJust;
        // One event may hold several results; each gets its own new entry, in the same order.
        for (const nfe::TRetInfEventoCollectionItem& item : de.retEvento) {
            const nfe::TRetInfEvento& r = item.RetInfEvento;
            nfe::TRetInfEvento& novo = para.retEvento.New().RetInfEvento;
            novo.Id = r.Id;
            novo.tpAmb = r.tpAmb;
            novo.verAplic = r.verAplic;
            novo.cOrgao = r.cOrgao;
            novo.cStat = r.cStat;
            novo.xMotivo = r.xMotivo;
            novo.chNFe = r.chNFe;
            novo.tpEvento = r.tpEvento;
            novo.xEvento = r.xEvento;
            novo.nSeqEvento = r.nSeqEvento;
            novo.CNPJDest = r.CNPJDest;
            novo.emailDest = r.emailDest;
            novo.dhRegEvento = r.dhRegEvento;
            novo.FusoDhRegEvento = r.FusoDhRegEvento;
            novo.nProt = r.nProt;
            novo.XML = r.XML;
        }
    }
}

bool TNFeConsulta::AtualizarNota(NotaFiscal& nota, const TRetConsSitNFe& retorno) {
    const TGeralConfNFe& geral = FPConfiguracoesNFe->Geral();
    const nfe::TProcNFe& protocolo = *FprotNFe;
    const bool cancelada = TDAZoNFe::CstatCancelada(cStat);
    // The three lines work in order and the last one wins. Take a cancelled reply with a protNFe
    // whose own status counts as processed, and AtualizarXMLCancelado off: the flag goes true,
    // false, true, and the note is updated as authorised.
    bool atualizar = !retorno.XMLprotNFe.empty();
    if (cancelada && !geral.AtualizarXMLCancelado) atualizar = false;
    if (TDAZoNFe::CstatProcessado(protocolo.cStat)) atualizar = true;

    // Checked before anything of the document changes: a reply or a protocol
    // of another key would make this note look authorised or cancelled by
    // another's, and a protocol that does not belong to this very signed text
    // must not be attached to it.
    if (!retorno.chNfe.empty() && retorno.chNfe != nota.NumID())
        throw EDAZoNFeException("A resposta da consulta é da chave \"" + retorno.chNfe + "\", não da chave da nota (" +
                                nota.NumID() + "): nada foi anexado à nota");
    if (!retorno.XMLprotNFe.empty() && protocolo.chNFe != nota.NumID())
        throw EDAZoNFeException("O protocolo de autorização (protNFe) da resposta é da chave \"" + protocolo.chNFe +
                                "\", não da chave da nota (" + nota.NumID() + "): o protocolo não foi anexado");
    const std::string& digest = nota.NFe().signature.DigestValue;
    // The digests are compared only when ValidarDigest is on and both sides have one; a missing
    // digest on either side does not raise.
    if (geral.ValidarDigest && !protocolo.digVal.empty() && !digest.empty() && protocolo.digVal != digest)
        throw EDAZoNFeException("DigestValue do documento " + nota.NumID() + " não confere.");

    nfe::TProcNFe& procNFe = nota.NFe().procNFe;
    // The reply's status is put on the note even when the function then returns false and nothing
    // else of it changes.
    procNFe.cStat = cStat;
    if (!atualizar) return false;

    // A cancelled note takes the protocol, date and offset that CopiarResposta chose, but its
    // digVal still comes from the protNFe. Its XML is then generated again instead of being joined
    // with the protocol.
    if (cancelada && geral.AtualizarXMLCancelado) {
        procNFe.tpAmb = TpAmb;
        procNFe.verAplic = verAplic;
        procNFe.chNFe = retorno.chNfe;
        procNFe.xMotivo = XMotivo;
        procNFe.dhRecbto = DhRecbto;
        procNFe.FusoDhRecbto = FusoDhRecbto;
        procNFe.nProt = Protocolo;
        procNFe.digVal = protocolo.digVal;
        procNFe.Versao = versao;
        nota.GerarXML();
        return true;
    }

    procNFe.tpAmb = protocolo.tpAmb;
    procNFe.verAplic = protocolo.verAplic;
    procNFe.chNFe = protocolo.chNFe;
    procNFe.dhRecbto = protocolo.dhRecbto;
    procNFe.FusoDhRecbto = protocolo.FusoDhRecbto;
    procNFe.nProt = protocolo.nProt;
    procNFe.digVal = protocolo.digVal;
    // This replaces the reply's status set above with the protocol's own, so the note shows the
    // status of its authorisation even if the reply as a whole says something else.
    procNFe.cStat = protocolo.cStat;
    procNFe.xMotivo = protocolo.xMotivo;
    procNFe.cMsg = protocolo.cMsg;
    procNFe.xMsg = protocolo.xMsg;
    procNFe.Versao = versao;

    // Single quotes in the protocol text become double ones before it is joined to the note's XML.
    // A reply without a version falls back to the version used for the request.
    GerarNFeProc(nota, nota.XMLOriginal(), platform::ReplaceAll(retorno.XMLprotNFe, "'", "\""),
                 versao.empty() ? VersaoServico : versao);
    return true;
}

std::string TNFeConsulta::TextoDosEventos() const {
    // The reply's own events: its procEventoNFe children, from the first one
    // on, as they stand.
    const common::TTextoLeitor resposta(RetWS);
    const common::TTextoLeitor raiz = common::RaizDoDocumento(resposta);
    const common::TTextoLeitor primeiro = common::ElementoFilho(raiz, "procEventoNFe");
    // A missing first event and one with no content both give empty text, which the callers take
    // as "no events".
    if (common::ConteudoComoEscrito(primeiro).empty()) return {};
    const std::string_view texto = resposta.Texto();
    // The offset is a difference of pointers, which holds only because both views lie in the same
    // buffer. Working on a copy of the event's text would break it.
    const size_t inicio = static_cast<size_t>(primeiro.Texto().data() - texto.data());
    // The slice runs to the end of the root's content, not of the last event: with the first event
    // at 3200 and the content ending at 5000, it is 1800 characters long.
    return std::string(texto.substr(inicio, resposta.Estrutura()[raiz.Elemento()].contentEnd - inicio));
}

void TNFeConsulta::MontarRetNFeDFe(const NotaFiscal& nota, const std::string& eventos) {
    // Clearing before the test keeps the events document of an earlier query from surviving a
    // reply without events.
    RetNFeDFe.clear();
    if (eventos.empty()) return;
    // The content of nfeProc is lifted out of its element and wrapped in procNFe, and the event
    // elements go together inside one outer procEventoNFe.
    RetNFeDFe = std::string(common::kDeclaracaoUTF8) + "<NFeDFe><procNFe versao=\"" + versao + "\">" +
                ConteudoDoElemento(nota.XMLOriginal(), "nfeProc") + "</procNFe><procEventoNFe versao=\"" + versao +
                "\">" + eventos + "</procEventoNFe></NFeDFe>";
}

void TNFeConsulta::SalvarEventos(const std::string& eventos) {
    static const std::string kFecha = "</procEventoNFe>";
    TArquivosConfNFe& arquivos = FPConfiguracoesNFe->Arquivos();
    const common::TTextoLeitor texto(eventos);
    const platform::XmlStructure& estrutura = texto.Estrutura();
    // Stepping by "after" moves past an element together with its children, so the walk stays
    // among the elements at the top of the text and nested ones are not taken for events.
    for (uint32_t e = 0; e < estrutura.size(); e = estrutura[e].after) {
        if (!estrutura.NameIs(e, "procEventoNFe")) continue;
        // An event that is never closed is no event: the rest is left alone.
        if (estrutura[e].end == estrutura[e].contentEnd) return;
        const common::TTextoLeitor evento = texto.DoElemento(e);
        // Each file must stand alone, so the opening tag is written anew with the reply's version
        // and the namespace, and just the content is taken from the event as it was written.
        const std::string arquivo = "<procEventoNFe versao=\"" + versao + "\" xmlns=\"" + NAME_SPACE_NFE + "\">" +
                                    std::string(common::ConteudoComoEscrito(evento)) + kFecha;
        const common::TTextoLeitor infEvento =
            common::ElementoFilho(common::ElementoFilho(evento, "evento"), "infEvento");
        bool ok = false;
        const TpcnTpEvento tipo =
            nfe::TextoParaTpEventoNFe(ok, common::TextoDoElemento(common::ElementoFilho(infEvento, "tpEvento")));
        // The folder depends on the event's type and on the CNPJ inside infEvento, so the events
        // of one reply may be spread over several folders.
        const std::filesystem::path pasta =
            arquivos.GetPathEvento(tipo, common::TextoDoElemento(common::ElementoFilho(infEvento, "CNPJ")));
        // The attribute is read only if infEvento was found, as there is no element to ask
        // otherwise. The empty id then makes NomeDoEvento use the time stamp.
        const std::string id = infEvento.empty() ? std::string() : estrutura.AttributeValue(infEvento.Elemento(), "Id");
        FPDAZoNFe->Gravar((pasta / (NomeDoEvento(id) + "-procEventoNFe.xml")).string(), arquivo);
    }
}

// Protocolo and DhRecbto are the ones chosen by CopiarResposta, while the digest is from the
// protNFe, so for a cancelled document the lines come from different parts of the reply.
std::string TNFeConsulta::GerarMsgLog() {
    return "Versão Layout: " + versao + " \r\nIdentificador: " + FNFeChave +
           " \r\nAmbiente: " + common::TipoAmbienteParaTexto(TpAmb) + " \r\nVersão Aplicativo: " + verAplic +
           " \r\nStatus Código: " + std::to_string(cStat) + " \r\nStatus Descrição: " + XMotivo +
           " \r\nUF: " + common::CodigoUFParaUF(cUF) + " \r\nChave Acesso: " + FNFeChave +
           " \r\nRecebimento: " + platform::FormatDateTime("dd/mm/yyyy hh:nn:ss", DhRecbto) +
           " \r\nProtocolo: " + Protocolo + " \r\nDigest Value: " + FprotNFe->digVal + " \r\n";
}

}  // namespace quorlen::nfecomp
