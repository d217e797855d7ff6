/*
 * Turns a database failure into the text shown to the user. A table ordered by SQLSTATE prefix
 * gives one sentence for the store's database and one for the central one, and the error's own
 * text is added after it. The general entry point picks out database errors by their dynamic type
 * and passes other exceptions' text through unchanged.
 */
#include "app/loja/MensagemErroBanco.h"

#include <algorithm>
#include <string_view>

namespace quorlen::app {

namespace {

// Shared by the three codes for refused values in the table below, as is its central counterpart.
constexpr const char* kValorRecusadoLoja =
    "O banco de dados da loja recusou um valor informado, como uma data em branco ou inválida. Confira as datas e os "
    "números preenchidos e tente de novo.";
constexpr const char* kValorRecusadoCentral =
    "O banco de dados central recusou um valor do documento enviado, como uma data em branco ou inválida. Confira o "
    "XML guardado na loja.";

// A SQLSTATE, or the class its first two characters name; the first row the
// failure's code begins with gives the sentence, the empty last row any code.
struct TMotivo {
    std::string_view codigo;
    const char* loja;
    const char* central;
};

// Order matters because the first matching prefix wins: "08001" must stand before "08", which
// would otherwise take it, and the empty code must stay last, since it matches everything.
constexpr TMotivo kMotivos[] = {
    {"08001",
     "Não foi possível conectar ao servidor do banco de dados da loja. Verifique se o servidor está ligado e "
     "acessível pela rede e se o endereço em TQCFGCFI.INI (chave LOJA da seção LocalDados) está correto.",
     "Não foi possível conectar ao servidor do banco de dados central. Verifique se o servidor está ligado e "
     "acessível pela rede e se o endereço em TQCFGCFI.INI (chaves Host e Porta da seção BancoCentral) está correto."},
    {"08",
     "A conexão com o banco de dados da loja foi perdida. Verifique a rede e o servidor e conecte de novo com o "
     "botão \"Conectar no BD\" ou com o botão \"Filtrar\" de uma das páginas; depois repita a operação.",
     "A conexão com o banco de dados central foi perdida. Verifique a rede e o servidor e repita o envio, que "
     "conecta de novo."},
    {"28",
     "O servidor do banco de dados da loja recusou a senha. Verifique a chave SenhaSegura da seção ModoSistema em "
     "TQCFGCFI.INI ou peça ao administrador a senha do servidor.",
     "O servidor do banco de dados central recusou a senha. Verifique o arquivo de senhas do PostgreSQL (~/.pgpass "
     "ou o indicado em PGPASSFILE) ou peça ao administrador a senha do servidor central."},
    {"22007", kValorRecusadoLoja, kValorRecusadoCentral},
    {"22008", kValorRecusadoLoja, kValorRecusadoCentral},
    {"22P02", kValorRecusadoLoja, kValorRecusadoCentral},
    {"", "O banco de dados da loja não completou a operação. Se o erro continuar, informe o detalhe abaixo ao suporte.",
     "O banco de dados central não completou a operação. Se o erro continuar, informe o detalhe abaixo ao suporte."},
};

}  // namespace

std::string MensagemErroBanco(const platform::EDatabaseError& erro, TBancoDados banco) {
    // The result is used without a check for the end, which relies on the table's empty last code.
    // For example, "08006" misses "08001" and stops at "08", while "23505" falls through to the
    // last row.
    const auto motivo =
        std::ranges::find_if(kMotivos, [&erro](const TMotivo& m) { return erro.SqlState().starts_with(m.codigo); });
    return std::string(banco == TBancoDados::Loja ? motivo->loja : motivo->central) + "\nDetalhe: " + erro.what();
}

std::string MensagemErro(const std::exception& erro, TBancoDados banco) {
    // The pointer form of the cast gives null for another kind of exception instead of throwing;
    // banco then has no effect.
    if (const auto* falha = dynamic_cast<const platform::EDatabaseError*>(&erro))
        return MensagemErroBanco(*falha, banco);
    return erro.what();
}

}  // namespace quorlen::app
