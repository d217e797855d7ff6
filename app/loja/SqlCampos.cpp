/*
 * Builds the store's INSERT and UPDATE statements from ordered column and value pairs. Column
 * names and table names go into the statement as plain text, while values are added as typed
 * values, so the two travel separately. The small functions at the end wrap a program value in the
 * typed form that its column needs.
 */
#include "app/loja/SqlCampos.h"

#include <vector>

#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;
using platform::DbValue;

void TCampos::AdicionarCampo(std::string coluna, DbValue valor) {
    itens_.push_back(TCampo{std::move(coluna), std::move(valor)});
}

namespace {

// Each pair as column + separator + value at the end of sql, the pairs joined
// by juncao: written in place, so that no value (the XML of a document) is
// copied into a statement only to be copied again into the one it joins.
void Pares(DbStatement& sql, const TCampos& lista, std::string_view separador, std::string_view juncao) {
    for (size_t i = 0; i < lista.Itens().size(); ++i) {
        const TCampo& campo = lista.Itens()[i];
        // The joiner goes before every pair but the first, so an empty list adds nothing at all.
        if (i > 0) sql.Sql(juncao);
        sql.Sql(campo.Coluna).Sql(separador).Value(campo.Valor);
    }
}

}  // namespace

DbStatement CondicaoSQL(const TCampos& condicao) {
    DbStatement sql;
    Pares(sql, condicao, " = ", " AND ");
    return sql;
}

DbStatement MontarSQLCampos(std::string_view modo, const std::string& tabela, const TCampos& lista,
                            const TCampos& where) {
    if (modo != "U") return MontarInsercao(tabela, lista, TCampos());
    DbStatement sql("UPDATE " + tabela + " SET ");
    Pares(sql, lista, " = ", ", ");
    // The condition needs at least one pair: with none, the text would end at "WHERE", which is
    // not valid SQL.
    sql.Sql(" WHERE ");
    Pares(sql, where, " = ", " AND ");
    return sql;
}

DbStatement MontarInsercao(const std::string& tabela, const TCampos& primeira, const TCampos& segunda) {
    // Pointers into the caller's lists avoid copying the values, which may be whole XML documents;
    // both lists outlive this call.
    std::vector<const TCampo*> campos;
    for (const TCampos* lista : {&primeira, &segunda})
        for (const TCampo& campo : lista->Itens()) campos.push_back(&campo);
    std::string texto = "INSERT INTO " + tabela + " ( ";
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) texto += ", ";
        texto += campos[i]->Coluna;
    }
    DbStatement sql(texto + " ) VALUES ( ");
    // Must run in the same order as the column loop above, since a value belongs to its column by
    // position alone.
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) sql.Sql(", ");
        sql.Value(campos[i]->Valor);
    }
    sql.Sql(" )");
    return sql;
}

std::string DataParaSQL(std::string_view data) {
    // Positions count from 1: "05/03/2024" gives "2024" from 7, "03" from 4 and "05" from 1, so
    // "2024-03-05".
    return platform::Copy(data, 7, 4) + "-" + platform::Copy(data, 4, 2) + "-" + platform::Copy(data, 1, 2);
}

DbValue SqlTexto(std::string texto) { return DbValue::Text(std::move(texto)); }
DbValue SqlTextoBarras(std::string texto) { return DbValue::TextDoubledBackslashes(std::move(texto)); }
DbValue SqlInteiro(int64_t valor) { return DbValue::Integer(valor); }
DbValue SqlMoeda(platform::Currency valor) { return DbValue::Decimal(valor); }
DbValue SqlData(platform::TDateTime valor) { return DbValue::Date(platform::FormatDateTime("yyyy/mm/dd", valor)); }
// Minutes are written "nn" because "mm" stands for the month in these formats.
DbValue SqlHora(platform::TDateTime valor) { return DbValue::Time(platform::FormatDateTime("hh:nn:ss", valor)); }
DbValue SqlData(std::string texto) { return DbValue::Date(std::move(texto)); }

}  // namespace quorlen::app
