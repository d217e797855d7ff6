// The component's event operations: a batch of events, the correction
// letters, the cancellation of the loaded documents.
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "fiscal/nfe_component/webservices/WebServices.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::nfecomp {

namespace {

// Inclusive limit: a batch of 20 events passes and one of 21 is refused.
constexpr int kMaximoEventos = 20;

}  // namespace

// Lets a caller raise the error and leave in one statement; the false is reached only when
// GerarException returns instead of throwing.
bool TDAZoNFe::Recusar(const std::string& Msg) {
    GerarException(Msg);
    return false;
}

// Compares with NumID, which holds digits only, so Chave must already be stripped of other
// characters. The first match wins, and the pointer refers to a note still owned by the set.
NotaFiscal* TDAZoNFe::NotaDaChave(const std::string& Chave) {
    for (int i = 0; i < FNotasFiscais.Count(); ++i)
        if (FNotasFiscais.Items(i).NumID() == Chave) return &FNotasFiscais.Items(i);
    return nullptr;
}

// Completes the events in place before sending, so after a refusal halfway the earlier events keep
// the values filled in here.
bool TDAZoNFe::EnviarEvento(int64_t idLote) {
    nfe::TInfEventoCollection& eventos = FEventoNFe.Evento;
    if (eventos.Count() == 0) return Recusar("ERRO: Nenhum Evento adicionado ao Lote");
    if (eventos.Count() > kMaximoEventos)
        return Recusar("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                       std::to_string(eventos.Count()));

    TNFeEnvEvento& envio = WebServices().EnvEvento();
    envio.idLote = idLote;
    for (nfe::TInfEventoCollectionItem& item : eventos) {
        nfe::TInfEvento& evento = item.InfEvento;
        if (evento.nSeqEvento == 0) evento.nSeqEvento = 1;
        // The configured environment replaces whatever the event carried, including the one
        // EnviarCartaCorrecao copies.
        evento.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no documents loaded there is nothing to complete from: the event goes out with the
        // key, CNPJ and protocol its caller gave.
        if (FNotasFiscais.Count() == 0) continue;

        const std::string chave = platform::OnlyNumber(evento.chNFe);
        // An event without a key is taken to mean the first loaded document; one with a key must
        // match a loaded document or the whole batch is refused.
        NotaFiscal* nota = chave.empty() ? &FNotasFiscais.Items(0) : NotaDaChave(chave);
        if (nota == nullptr) return Recusar("Não existe NFe com a chave [" + chave + "] carregada");
        if (platform::Trim(evento.CNPJ).empty()) evento.CNPJ = nota->NFe().Emit.CNPJCPF;
        if (chave.empty()) evento.chNFe = nota->NumID();
        if (evento.tpEvento != common::TpcnTpEvento::teCancelamento || !platform::Trim(evento.detEvento.nProt).empty())
            continue;
        // A cancellation needs the authorisation protocol: first the one stored in the document,
        // and only if that is empty the one a query by key brings back.
        evento.detEvento.nProt = nota->NFe().procNFe.nProt;
        if (!evento.detEvento.nProt.empty()) continue;
        if (!ConsultarChave(evento.chNFe)) return false;
        evento.detEvento.nProt = WebServices().Consulta().Protocolo;
    }

    if (!envio.Executar()) return Recusar(envio.Msg);
    return true;
}

bool TDAZoNFe::ConsultarChave(const std::string& Chave) {
    TNFeConsulta& consulta = WebServices().Consulta();
    consulta.SetNFeChave(Chave);
    if (!consulta.Executar()) return Recusar(consulta.Msg);
    return true;
}

// Sends one batch per document under the same ALote. The loop stops at the first failure, so if
// the third document fails the first two have already been sent.
bool TDAZoNFe::Cancelamento(const std::string& AJustificativa, int64_t ALote) {
    if (FNotasFiscais.Count() == 0) return Recusar("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        const NotaFiscal& nota = FNotasFiscais.Items(i);
        if (!ConsultarChave(nota.NumID())) return false;
        const TNFeConsulta& consulta = WebServices().Consulta();
        // The batch is emptied on each turn so that it carries only the current document's event.
        FEventoNFe.Evento.Clear();
        nfe::TInfEvento& evento = FEventoNFe.Evento.New().InfEvento;
        evento.CNPJ = nota.NFe().Emit.CNPJCPF;
        // The key starts with the state code: a key beginning with 35 gives 35, and text that is
        // not a number gives 0.
        evento.cOrgao = platform::StrToIntDef(platform::Copy(consulta.NFeChave(), 1, 2), 0);
        evento.dhEvento = platform::Now();
        evento.tpEvento = common::TpcnTpEvento::teCancelamento;
        evento.chNFe = consulta.NFeChave();
        evento.detEvento.nProt = consulta.Protocolo;
        evento.detEvento.xJust = AJustificativa;
        try {
            if (!EnviarEvento(ALote)) return false;
        } catch (const std::exception& e) {
            // A failure with no answer from the authority keeps its own
            // message: an empty one would tell the user nothing.
            const std::string& motivo = WebServices().EnvEvento().EventoRetorno().xMotivo;
            return Recusar(motivo.empty() ? e.what() : motivo);
        }
    }
    return true;
}

// Rebuilds the component's event batch from the correction letters, dropping what it held, and
// forces the event type to teCCe whatever the letter says.
bool TDAZoNFe::EnviarCartaCorrecao(int64_t idLote) {
    FEventoNFe.Evento.Clear();
    for (const nfe::TInfEventoCollectionItem& carta : FCartaCorrecao.CCe().Evento) {
        const nfe::TInfEvento& fonte = carta.InfEvento;
        nfe::TInfEvento& evento = FEventoNFe.Evento.New().InfEvento;
        evento.id = fonte.id;
        evento.cOrgao = fonte.cOrgao;
        evento.tpAmb = fonte.tpAmb;
        evento.CNPJ = fonte.CNPJ;
        evento.chNFe = fonte.chNFe;
        evento.dhEvento = fonte.dhEvento;
        evento.tpEvento = common::TpcnTpEvento::teCCe;
        evento.nSeqEvento = fonte.nSeqEvento;
        evento.versaoEvento = fonte.versaoEvento;
        evento.detEvento.versao = fonte.detEvento.versao;
        evento.detEvento.descEvento = fonte.detEvento.descEvento;
        evento.detEvento.DefinirxCondUso(fonte.detEvento.xCondUso());
        evento.detEvento.xCorrecao = fonte.detEvento.xCorrecao;
    }
    return EnviarEvento(idLote);
}

}  // namespace quorlen::nfecomp
