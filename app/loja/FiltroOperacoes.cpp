/*
 * Writes one SELECT shape for both origins and both pages: OrigemDe picks the origin's table and
 * column names, and a TVisao decides on aliases and the item count. Condicao and Operacoes name
 * columns through the same helpers, so a condition fits only a statement of the same origin and
 * view. SQLOperacoesSAT builds both itself, while SQLOperacoes takes the condition from its
 * caller, who must have made it for the same origin.
 */
#include "app/loja/FiltroOperacoes.h"

#include <array>
#include <string>

#include "app/loja/SqlCampos.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

// An operation column as the order names it and as the origin's table does.
struct TCampoOperacao {
    const char* Pedido;
    const char* Origem;
};

// All that differs between orders and closings. Campos is read by position, so both constants must
// keep the order that kCodigo, kLoja, kData and kNumeroFiscal index.
struct TOrigemOperacao {
    const char* Sigla;
    const char* Tabela;
    std::array<TCampoOperacao, 9> Campos;  // STO, COD, NLJ, date, VAL, NCL, TPN, STA, NCF
    const char* TipoFiscal;
    const char* TabelaItens;
    const char* ItemOperacao;
    const char* ItemLoja;
};

// clang-format off
constexpr TOrigemOperacao kPedido = {
    "PED", "TQPEDCFI",
    {{{"CFISTOPED", "CFISTOPED"}, {"CFICODPED", "CFICODPED"}, {"CFINLJPED", "CFINLJPED"},
      {"CFIDTEPED", "CFIDTEPED"}, {"CFIVALPED", "CFIVALPED"}, {"CFINCLPED", "CFINCLPED"},
      {"CFITPNPED", "CFITPNPED"}, {"CFISTAPED", "CFISTAPED"}, {"CFINCFPED", "CFINCFPED"}}},
    "CFITCFPED", "TQITECFI", "CFIPEDITE", "CFINLJITE"};
// clang-format on

// clang-format off
constexpr TOrigemOperacao kFechamento = {
    "FCO", "TQFCOCFI",
    {{{"CFISTOPED", "CFISTOFCO"}, {"CFICODPED", "CFICODFCO"}, {"CFINLJPED", "CFINLJFCO"},
      {"CFIDTEPED", "CFIDATFCO"}, {"CFIVALPED", "CFIVALFCO"}, {"CFINCLPED", "CFINCLFCO"},
      {"CFITPNPED", "CFITPNFCO"}, {"CFISTAPED", "CFISTAFCO"}, {"CFINCFPED", "CFINCFFCO"}}},
    "CFITCFFCO", "TQIFCCFI", "CFICODIFC", "CFINLJIFC"};
// clang-format on

constexpr size_t kCodigo = 1;
constexpr size_t kLoja = 2;
constexpr size_t kData = 3;
constexpr size_t kNumeroFiscal = 8;

constexpr std::array<const char*, 8> kColunasDocumento = {"CFITIPNFC", "CFINCFNFC", "CFIECFNFC", "CFIDATNFC",
                                                          "CFIHORNFC", "CFIDTCNFC", "CFIHRCNFC", "CFICHVNFC"};

// Anything but exactly "PED", an empty or lower-case text included, means closings. The names put
// into the SQL therefore come from the two constants and not from the argument.
const TOrigemOperacao& OrigemDe(std::string_view origem) { return origem == "PED" ? kPedido : kFechamento; }

// How a page names its tables: the NFC-e page with aliases (the operation's
// table by its origin, the document's by NFC), the CF-e page without.
struct TVisao {
    const char* TipoDocumento;
    bool ComApelidos;
    bool ComItens;
};

constexpr TVisao kVisaoNFC = {"NFC", true, true};
constexpr TVisao kVisaoSAT = {"SAT", false, false};

// Gives "PED." with aliases and an empty prefix without, so the callers need no case of their own.
std::string Apelido(const TVisao& visao, const std::string& apelido) {
    return visao.ComApelidos ? apelido + "." : std::string();
}

// For a closing's date, kData gives "FCO.CFIDATFCO" in the NFC-e view and "CFIDATFCO" in the CF-e
// view.
std::string ColunaOperacao(const TVisao& visao, const TOrigemOperacao& origem, size_t campo) {
    return Apelido(visao, origem.Sigla) + origem.Campos[campo].Origem;
}

std::string ColunaDocumento(const TVisao& visao, const char* coluna) { return Apelido(visao, "NFC") + coluna; }

DbStatement Condicao(const TVisao& visao, const TOrigemOperacao& origem, const TFiltro& filtro) {
    // The period comes first because it is the one piece that does not begin with AND.
    DbStatement condicao = CondicaoPeriodo(ColunaOperacao(visao, origem, kData), filtro);
    if (filtro.Numero != 0) {
        condicao.Sql(" AND " + ColunaOperacao(visao, origem, kNumeroFiscal) + " = ").Value(SqlInteiro(filtro.Numero));
    }
    if (filtro.Opcao) condicao.Sql(SemValor(Apelido(visao, origem.Sigla) + origem.TipoFiscal));
    // Also true for an operation with no document record, whose joined columns are null.
    if (filtro.SemXML) condicao.Sql(SemValor(ColunaDocumento(visao, "CFIXMLNFC")));
    return condicao;
}

DbStatement Operacoes(const TVisao& visao, const TOrigemOperacao& origem, const DbStatement& where, int limite) {
    const std::string sigla = origem.Sigla;
    const std::string operacao = visao.ComApelidos ? " " + sigla : std::string();
    const std::string documento = visao.ComApelidos ? " NFC" : std::string();
    std::string sql = "SELECT CAST( '" + sigla + "' AS CHAR(3) ) AS CFITIPPED, ";
    for (const TCampoOperacao& campo : origem.Campos) {
        sql += Apelido(visao, sigla) + campo.Origem;
        // Compares the text, not the pointers. A closing's date becomes "CFIDATFCO AS CFIDTEPED",
        // while an order's column, having the same name on both sides, needs no AS.
        if (std::string_view(campo.Origem) != campo.Pedido) sql += std::string(" AS ") + campo.Pedido;
        sql += ", ";
    }
    for (const char* coluna : kColunasDocumento) sql += ColunaDocumento(visao, coluna) + ", ";
    if (visao.ComItens) {
        // Counting in a subquery keeps one row per operation and gives 0 when it has no items;
        // joining the items would repeat the row.
        sql += std::string("( SELECT COUNT(1) FROM ") + origem.TabelaItens + " WHERE " + origem.ItemOperacao + " = " +
               ColunaOperacao(visao, origem, kCodigo) + " AND " + origem.ItemLoja + " = " +
               ColunaOperacao(visao, origem, kLoja) + " ) AS CFIITEPED, ";
    }
    const std::string xml = ColunaDocumento(visao, "CFIXMLNFC");
    // The key is cut from a fixed place, characters 78 to 121, and only when the XML starts with
    // "<NFe x". Another beginning, or a null XML, falls to the ELSE and gives an empty text,
    // padded by the CHAR(44).
    sql += "CAST( ( CASE WHEN SUBSTR(" + xml + ",1,6) = '<NFe x' THEN SUBSTR(" + xml +
           ",78,44) ELSE '' END ) AS CHAR(44) ) AS CFIXMSNFC ";
    sql += "FROM " + std::string(origem.Tabela) + operacao + " ";
    // Kind and origin belong to the ON part, so operations without a document stay in the result.
    // The origin keeps an order and a closing with the same code and store from taking each
    // other's document.
    sql += "LEFT OUTER JOIN TQNFCCFI" + documento + " ON " + ColunaDocumento(visao, "CFITIPNFC") + " = '" +
           visao.TipoDocumento + "' AND " + ColunaDocumento(visao, "CFIORINFC") + " = '" + sigla + "' AND " +
           ColunaDocumento(visao, "CFIOPENFC") + " = " + ColunaOperacao(visao, origem, kCodigo) + " AND " +
           ColunaDocumento(visao, "CFINLJNFC") + " = " + ColunaOperacao(visao, origem, kLoja) + " ";
    DbStatement statement(sql + "WHERE ");
    statement.Append(where).Sql(" ORDER BY " + ColunaOperacao(visao, origem, kCodigo) + ", " +
                                ColunaOperacao(visao, origem, kLoja));
    // A limit of 0 is still written and returns no rows; only a negative one leaves the clause
    // out.
    if (limite >= 0) statement.Sql(" LIMIT " + std::to_string(limite) + " ");
    return statement;
}

}  // namespace

DbStatement SQLOperacoes(std::string_view origem, const DbStatement& where, int limite) {
    return Operacoes(kVisaoNFC, OrigemDe(origem), where, limite);
}

DbStatement CondicaoOperacoesNFC(std::string_view origem, const TFiltro& filtro) {
    return Condicao(kVisaoNFC, OrigemDe(origem), filtro);
}

DbStatement SQLOperacoesSAT(std::string_view origem, const TFiltro& filtro) {
    const TOrigemOperacao& o = OrigemDe(origem);
    // The same origin entry and view go into both calls, so the names in the condition match the
    // FROM; -1 means no limit.
    return Operacoes(kVisaoSAT, o, Condicao(kVisaoSAT, o, filtro), -1);
}

}  // namespace quorlen::app
