/*
 * Names the sales operation of a query row, locks and reads it in its own table, and builds the
 * statements that put a coupon on it, take it off or trace its cancellation. The origin matched in
 * kOrigens supplies the suffix of table and column names, so the same functions serve both tables.
 * OperacaoDaLinha fills only origin, code and store; the coupon checks and builders depend on the
 * columns OperacaoRetida adds, so it has to run first, in the transaction that will run the
 * statements. The builders execute no change themselves: they return statements for the caller.
 */
#include "app/loja/AnexoOperacao.h"

#include "app/loja/AnexoXML.h"
#include "app/loja/ConsultasBanco.h"
#include "platform/Exception.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

constexpr const char* kOperacaoAusente = "A operação não foi encontrada no banco de dados !";

// TOperacaoAnexo keeps a reference to its entry, so these must outlive each operation, as static
// storage ensures. sigla serves both as the CFITIPPED value and as the name suffix.
constexpr TOrigemAnexo kOrigens[] = {
    {"PED", "CFIDTCPED", "Reser", "Venda"},
    {"FCO", "CFIDCFFCO", "Cupom", "CupCF"},
};

// The match is exact, and an unknown origin raises before a name is built from it, so table and
// column names take their suffix from kOrigens and not from the row's text.
const TOrigemAnexo& OrigemDaLinha(const platform::DbQuery& query) {
    const std::string origem = query.FieldByName("CFITIPPED").AsString();
    for (const TOrigemAnexo& linha : kOrigens) {
        if (origem == linha.sigla) return linha;
    }
    throw platform::Exception("A origem da operação não é reconhecida: '" + origem + "' !");
}

// "PED" gives TQPEDCFI and "FCO" gives TQFCOCFI.
std::string TabelaOperacao(const TOperacaoAnexo& operacao) { return std::string("TQ") + operacao.origem.sigla + "CFI"; }

// The locking SELECT and both UPDATEs share this key, so the row held is the row changed.
TCampos CondicaoOperacao(const TOperacaoAnexo& operacao) {
    TCampos condicao;
    condicao.AdicionarCampo(CampoOrigem(operacao, "COD"), SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo(CampoOrigem(operacao, "NLJ"), SqlInteiro(operacao.loja));
    return condicao;
}

}  // namespace

platform::DbField ValorCampoNFC(const platform::DbQuery& query, const std::string& campo) {
    return query.FieldByName("CFI" + campo + "PED");
}

std::string CampoOrigemNFC(const platform::DbQuery& query, const std::string& campo) {
    return "CFI" + campo + OrigemDaLinha(query).sigla;
}

std::string CampoOrigem(const TOperacaoAnexo& operacao, const std::string& campo) {
    return "CFI" + campo + operacao.origem.sigla;
}

// The coupon columns stay at their defaults here. A numeroCupom of 0 would let NumeroCupomConfere
// accept any number, so checks need the result of OperacaoRetida instead.
TOperacaoAnexo OperacaoDaLinha(const platform::DbQuery& query) {
    return TOperacaoAnexo{OrigemDaLinha(query), ValorCampoNFC(query, "COD").AsInt64(),
                          ValorCampoNFC(query, "NLJ").AsInt64()};
}

TOperacaoAnexo OperacaoRetida(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao) {
    const auto coluna = [&](const char* campo) { return CampoOrigem(operacao, campo); };
    DbStatement sql("SELECT " + coluna("NCF") + ", " + coluna("VAL") + ", " + coluna("TPN") + ", " + coluna("STA") +
                    ", " + coluna("STO") + " FROM " + TabelaOperacao(operacao) + " WHERE ");
    sql.Append(CondicaoSQL(CondicaoOperacao(operacao))).Sql(" FOR UPDATE");
    AbrirRetendo(oSQL, sql);
    if (oSQL.IsEmpty()) {
        // RecusarAnexo does not return, so the query has to be closed before it.
        oSQL.Close();
        RecusarAnexo(kOperacaoAusente);
    }
    TOperacaoAnexo guardada = operacao;
    guardada.numeroCupom = oSQL.FieldByName(coluna("NCF")).AsInt64();
    guardada.valor = oSQL.FieldByName(coluna("VAL")).AsCurrency();
    guardada.tipo = oSQL.FieldByName(coluna("TPN")).AsString();
    guardada.status = oSQL.FieldByName(coluna("STA")).AsString();
    guardada.statusAnterior = oSQL.FieldByName(coluna("STO")).AsString();
    oSQL.Close();
    return guardada;
}

// The origin is part of the key because an order and a closing may carry the same code in the same
// store.
TCampos CondicaoRegistro(const TOperacaoAnexo& operacao, const char* tipoDocumento) {
    TCampos condicao;
    condicao.AdicionarCampo("CFITIPNFC", SqlTexto(tipoDocumento));
    condicao.AdicionarCampo("CFIORINFC", SqlTexto(operacao.origem.sigla));
    condicao.AdicionarCampo("CFIOPENFC", SqlInteiro(operacao.codigo));
    condicao.AdicionarCampo("CFINLJNFC", SqlInteiro(operacao.loja));
    return condicao;
}

bool NumeroCupomConfere(const TOperacaoAnexo& operacao, int64_t numero) {
    return operacao.numeroCupom == 0 || operacao.numeroCupom == numero;
}

DbStatement GravarCupomOperacao(const TOperacaoAnexo& operacao, TCampos cupom) {
    // A type "A" becomes "CFA" and an empty one "CF"; one that already contains "CF" is left
    // alone, so attaching again does not add a second prefix.
    if (platform::Pos("CF", operacao.tipo) == 0) {
        cupom.AdicionarCampo(CampoOrigem(operacao, "TPN"), TextoAnexo("CF" + platform::Trim(operacao.tipo)));
    }
    // The status before the first coupon is kept once, for the way back.
    if (platform::Trim(operacao.statusAnterior).empty()) {
        cupom.AdicionarCampo(CampoOrigem(operacao, "STO"), TextoAnexo(operacao.status));
    }
    // Any other status is kept, including the one an earlier coupon already turned.
    if (operacao.status == operacao.origem.statusSemCupom) {
        cupom.AdicionarCampo(CampoOrigem(operacao, "STA"), TextoAnexo(operacao.origem.statusComCupom));
    }
    return MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(operacao));
}

DbStatement RetirarCupomOperacao(const TOperacaoAnexo& operacao) {
    TCampos cupom;
    cupom.AdicionarCampo(CampoOrigem(operacao, "TCF"), TextoAnexo(""));
    cupom.AdicionarCampo(CampoOrigem(operacao, "ECF"), SqlInteiro(0));
    cupom.AdicionarCampo(CampoOrigem(operacao, "NCF"), SqlInteiro(0));
    const std::string tipo = platform::ReplaceAll(operacao.tipo, "CF", "");
    cupom.AdicionarCampo(CampoOrigem(operacao, "TPN"), TextoAnexo(tipo));
    // With status "Venda", an order's type "CF" becomes empty and the status returns to "Reser",
    // while "CFA" leaves "A" and the status stays.
    if (platform::Trim(tipo).empty() && operacao.status == operacao.origem.statusComCupom) {
        cupom.AdicionarCampo(CampoOrigem(operacao, "STA"), TextoAnexo(operacao.origem.statusSemCupom));
    }
    return MontarSQLCampos("U", TabelaOperacao(operacao), cupom, CondicaoOperacao(operacao));
}

// The same columns serve as search condition and as insert key, so a repeated cancellation updates
// its row.
DbStatement GravarRastroCancelamento(platform::DbQuery& oSQL, const TOperacaoAnexo& operacao, const TCampos& colunas) {
    TCampos rastro;
    rastro.AdicionarCampo("CFIARQMTC", SqlTexto("NFC"));
    rastro.AdicionarCampo("CFIOPEMTC", SqlInteiro(operacao.numeroCupom));
    rastro.AdicionarCampo("CFINLJMTC", SqlInteiro(operacao.loja));
    return GravarRegistro(oSQL, "TQMTCCFI", rastro, rastro, colunas);
}

}  // namespace quorlen::app
