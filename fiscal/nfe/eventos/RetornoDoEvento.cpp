/*
 * Decides whether a reply belongs to an event and, when it does not, words the reason in
 * Portuguese. The key is compared first and exactly; kind and sequence count only if the reply
 * gives them.
 */
#include "fiscal/nfe/eventos/RetornoDoEvento.h"

namespace quorlen::nfe {

namespace {

std::string Descricao(const TEventoPareado& evento) {
    return "evento " + common::TpEventoParaCodigo(evento.tpEvento) + " de sequência " +
           std::to_string(evento.nSeqEvento);
}

}  // namespace

std::string RetornoDeOutroEvento(const TEventoPareado& evento, const TEventoPareado& retorno) {
    constexpr const char* kNaoLido = ": o retorno não foi lido";
    if (retorno.chave != evento.chave)
        return "O retorno do evento (retEvento) é da chave \"" + std::string(retorno.chave) +
               "\", não da chave do evento (" + std::string(evento.chave) + ")" + kNaoLido;
    // A kind or sequence the reply leaves out is the event's own.
    TEventoPareado respondido = evento;
    // For an event of sequence 2, a reply without kind and with sequence 0 pairs; one with
    // sequence 3 does not, and is described with the event's own kind.
    if (retorno.tpEvento != common::TpcnTpEvento::teNaoMapeado) respondido.tpEvento = retorno.tpEvento;
    if (retorno.nSeqEvento != 0) respondido.nSeqEvento = retorno.nSeqEvento;
    if (respondido.tpEvento == evento.tpEvento && respondido.nSeqEvento == evento.nSeqEvento) return {};
    return "O retorno do evento (retEvento) é do " + Descricao(respondido) + ", não do " + Descricao(evento) + kNaoLido;
}

}  // namespace quorlen::nfe
