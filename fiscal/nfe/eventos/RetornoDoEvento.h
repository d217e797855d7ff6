#pragma once
// What pairs an event with the authority's reply to it: the key of the
// document, the kind of event and its sequence. A reply is taken as an
// event's only when they pair; another event's reply would make this one
// look registered, with a protocol it never had.
#include <cstdint>
#include <string>
#include <string_view>

#include "fiscal/common/conversao/ConversaoEvento.h"

namespace quorlen::nfe {

struct TEventoPareado {
    std::string_view chave;
    common::TpcnTpEvento tpEvento = common::TpcnTpEvento::teNaoMapeado;
    int32_t nSeqEvento = 0;
};

// "" when the reply answers the event: the same key, and the same kind and
// sequence wherever the reply gives them (teNaoMapeado and 0 give none).
// Otherwise the reason, in the words the user is shown.
std::string RetornoDeOutroEvento(const TEventoPareado& evento, const TEventoPareado& retorno);

}  // namespace quorlen::nfe
