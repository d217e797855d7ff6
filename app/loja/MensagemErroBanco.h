#pragma once
// What the window tells a store user when a database fails. The client
// library speaks no Portuguese, so its text alone says little to them: the
// message begins with a sentence saying what failed and what to do, chosen by
// the failure's SQLSTATE (which the database layer gives also for the state of
// the connection), and the library's text follows unchanged as the detail for
// whoever supports the store.
#include <exception>
#include <string>

#include "platform/db/DbError.h"

namespace quorlen::app {

// Which database failed: the sentence names it and where its settings are.
enum class TBancoDados { Loja, Central };

// The sentence, a line break, "Detalhe: " and the error's own text.
std::string MensagemErroBanco(const platform::EDatabaseError& erro, TBancoDados banco = TBancoDados::Loja);

// MensagemErroBanco for a database error, the error's own text for any other.
std::string MensagemErro(const std::exception& erro, TBancoDados banco = TBancoDados::Loja);

}  // namespace quorlen::app
