/*
 * Builds the SELECTs of the two note grids in the same way: the period opens the condition, each
 * filter that is set adds a piece beginning with AND, and the whole goes between WHERE and ORDER
 * BY together with its values.
 */
#include "app/loja/FiltroNotas.h"

#include <string>

#include "app/loja/SqlCampos.h"

namespace quorlen::app {

using platform::DbStatement;

DbStatement SQLNotasEmitidas(const TFiltro& filtro) {
    DbStatement condicao = CondicaoPeriodo("CFIDTENOT", filtro);
    if (filtro.Numero != 0) condicao.Sql(" AND CFINUMNOT = ").Value(SqlInteiro(filtro.Numero));
    // The flags are fixed-width text that may also be null or short: a note
    // without its third flag has there an empty text, a blank or nothing.
    if (filtro.Opcao) condicao.Sql(" AND COALESCE( TRIM( SUBSTR( CFIFLGNOT, 3, 1 ) ), '' ) = ''");
    // The outer join leaves this column null for a note without an NF-e record, so such notes pass
    // this filter too.
    if (filtro.SemXML) condicao.Sql(SemValor("CFIXMLNFE"));

    // The record's kind is tested in the ON part; in the WHERE it would drop every note that has
    // no record.
    DbStatement sql(
        "SELECT CFINUMNOT, CFISERNOT, CFINLJNOT, CFIVALNOT, CFICCLNOT, CFIFANNOT, CFIDTENOT, CFIDSANOT, "
        "CFINFENOT, CFIFLGNOT, CFICODNOT, CFICHVNFE "
        "FROM TQNOTCFI "
        "LEFT OUTER JOIN TQNFECFI ON CFITIPNFE = 'NFE' AND CFICODNFE = CFICODNOT AND CFINLJNFE = CFINLJNOT "
        "WHERE ");
    return sql.Append(condicao).Sql(" ORDER BY CFINUMNOT, CFINLJNOT");
}

DbStatement SQLNotasRecebidas(const TFiltro& filtro) {
    DbStatement condicao = CondicaoPeriodo("CFIDATNOE", filtro);
    if (filtro.Numero != 0) condicao.Sql(" AND CFINOTNOE = ").Value(SqlTexto(std::to_string(filtro.Numero)));
    // A null key makes this comparison unknown, so notes without a joined record drop out along
    // with those whose key is empty.
    if (filtro.Opcao) condicao.Sql(" AND CFICHVNFE <> ''");

    DbStatement sql(
        "SELECT CFINOTNOE, CFISERNOE, CFINLJNOE, CFIVALNOE, CFICFONOE, CFIFORNOE, CFIDATNOE, CFIDTCNOE, "
        "CFICODNOE, CFICHVNFE, CFIXMLNFE "
        "FROM TQNOECFI "
        "LEFT OUTER JOIN TQNFECFI ON CFITIPNFE = 'NFI' AND CFICODNFE = CFICODNOE AND CFINLJNFE = CFINLJNOE "
        "WHERE ");
    return sql.Append(condicao).Sql(" ORDER BY CFICODNOE, CFINLJNOE");
}

}  // namespace quorlen::app
