#include "app/loja/SqlCampos.h"

#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;
using platform::DbValue;

void TCampos::AdicionarCampo(std::string coluna, DbValue valor) {
    itens_.push_back(TCampo{std::move(coluna), std::move(valor)});
}

namespace {

// Each pair as column + separator + value, the pairs joined by juncao.
DbStatement Pares(const TCampos& lista, std::string_view separador, std::string_view juncao) {
    DbStatement sql;
    for (const TCampo& campo : lista.Itens()) {
        if (!sql.Empty()) sql.Sql(juncao);
        sql.Sql(campo.Coluna).Sql(separador).Value(campo.Valor);
    }
    return sql;
}

}  // namespace

DbStatement CondicaoSQL(const TCampos& condicao) { return Pares(condicao, " = ", " AND "); }

DbStatement MontarSQLCampos(std::string_view modo, const std::string& tabela, const TCampos& lista,
                            const TCampos& where) {
    if (modo == "U") {
        DbStatement sql("UPDATE " + tabela + " SET ");
        sql.Append(Pares(lista, " = ", ", ")).Sql(" WHERE ").Append(CondicaoSQL(where));
        return sql;
    }
    DbStatement colunas;
    DbStatement valores;
    for (const TCampo& campo : lista.Itens()) {
        if (!colunas.Empty()) {
            colunas.Sql(", ");
            valores.Sql(", ");
        }
        colunas.Sql(campo.Coluna);
        valores.Value(campo.Valor);
    }
    DbStatement sql("INSERT INTO " + tabela + " ( ");
    return sql.Append(colunas).Sql(" ) VALUES ( ").Append(valores).Sql(" )");
}

std::string DataParaSQL(std::string_view data) {
    return platform::Copy(data, 7, 4) + "-" + platform::Copy(data, 4, 2) + "-" + platform::Copy(data, 1, 2);
}

DbValue SqlTexto(std::string texto) { return DbValue::Text(std::move(texto)); }
DbValue SqlTextoBarras(std::string texto) { return DbValue::TextDoubledBackslashes(std::move(texto)); }
DbValue SqlInteiro(int64_t valor) { return DbValue::Integer(valor); }
DbValue SqlMoeda(platform::Currency valor) { return DbValue::Decimal(valor); }
DbValue SqlData(platform::TDateTime valor) { return DbValue::Date(platform::FormatDateTime("yyyy/mm/dd", valor)); }
DbValue SqlHora(platform::TDateTime valor) { return DbValue::Time(platform::FormatDateTime("hh:nn:ss", valor)); }
DbValue SqlData(std::string texto) { return DbValue::Date(std::move(texto)); }

}  // namespace quorlen::app
