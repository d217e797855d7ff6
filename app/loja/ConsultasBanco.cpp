/*
 * Runs short look-ups on a query the caller lends. LerValorConfig and RegistroExiste close it
 * before and after use, dropping whatever rows it held; AbrirRetendo leaves it open.
 */
#include "app/loja/ConsultasBanco.h"

namespace quorlen::app {

using platform::DbStatement;

std::string LerValorConfig(platform::DbQuery& oSQL, const std::string& chave) {
    oSQL.Close();
    DbStatement sql("SELECT CFIVALCFG FROM TQCFGCFI WHERE CFICMPCFG = ");
    sql.Value(SqlTexto(chave)).Sql(" LIMIT 1");
    oSQL.Open(sql);
    // Copied out before Close, while the row can still be read.
    std::string valor = oSQL.IsEmpty() ? std::string() : oSQL.FieldByName("CFIVALCFG").AsString();
    oSQL.Close();
    return valor;
}

// tabela must have an SR_RECNO column, and its name goes into the statement text as it is.
bool RegistroExiste(platform::DbQuery& oSQL, const std::string& tabela, const TCampos& condicao) {
    oSQL.Close();
    DbStatement sql("SELECT SR_RECNO FROM " + tabela + " WHERE ");
    sql.Append(CondicaoSQL(condicao)).Sql(" LIMIT 1");
    // Every attach asks this of the same tables: the session plans each once.
    oSQL.OpenPrepared(sql);
    const bool existe = oSQL.RecordCount() > 0;
    oSQL.Close();
    return existe;
}

void AbrirRetendo(platform::DbQuery& oSQL, const DbStatement& leitura) {
    if (oSQL.Connection().InTransaction()) oSQL.OpenPrepared(leitura);
    else oSQL.OpenPreparedInNewTransaction(leitura);
}

}  // namespace quorlen::app
