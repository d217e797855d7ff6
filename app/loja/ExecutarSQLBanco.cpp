#include "app/loja/ExecutarSQLBanco.h"

#include "app/loja/ParametrosBanco.h"
#include "platform/db/DbError.h"

namespace quorlen::app {
namespace {

void Reconectar(platform::DbConnection& conexao) {
    try {
        conexao.Disconnect();
        conexao.Connect();
    } catch (const platform::Exception&) {
        // The next attempt reports what is still wrong.
    }
}

}  // namespace

bool ExecutarSQL(platform::DbQuery& query, const platform::DbStatement& sql, std::string& textoSQL, bool codificacao,
                 bool levantarErro, bool reconectar) {
    UltimoErroSQL.clear();
    // The failure's kind travels on with it, so the caller can tell the user
    // what failed.
    std::string estadoSQL;
    const std::string texto = sql.Text();
    // The shown text and the run follow the same verdict.
    const bool mudanca = EhMudanca(texto);
    textoSQL = PrepararSQL(texto, codificacao);
    constexpr int kTentativas = 2;
    for (int tentativa = 1; tentativa <= kTentativas; ++tentativa) {
        try {
            query.Close();
            if (codificacao) query.Connection().SetClientEncoding(kCodificacaoBanco);
            if (mudanca) {
                // One statement is a transaction of its own: sent alone, it is
                // kept whole or not at all, without a BEGIN and a COMMIT each
                // costing a trip to the server. The upload sends the same
                // statement for every document: the session plans it once.
                query.ExecPrepared(sql);
            } else {
                query.Open(sql);
            }
            return true;
        } catch (const platform::EConnectionLost& e) {
            UltimoErroSQL = e.what();
            estadoSQL = e.SqlState();
            if (!reconectar) break;
            if (tentativa < kTentativas) Reconectar(query.Connection());
        } catch (const platform::EDatabaseError& e) {
            UltimoErroSQL = e.what();
            estadoSQL = e.SqlState();
            break;
        } catch (const platform::Exception& e) {
            UltimoErroSQL = e.what();
            break;
        }
    }
    if (levantarErro) throw platform::EDatabaseError(UltimoErroSQL, estadoSQL);
    return false;
}

}  // namespace quorlen::app
