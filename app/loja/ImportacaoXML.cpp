#include "app/loja/ImportacaoXML.h"

#include <algorithm>
#include <vector>

#include "app/loja/AnexoNFe.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

constexpr const char* kColunaRegistro = "REGNFE";
constexpr const char* kColunaReplicacao = "REPNFE";

bool StatusDeCancelamento(int cStat) { return cStat == 101 || cStat == 135; }

// The row's fiscal record, joined under the table's own name, read through
// the record table's index on the row's own columns. Joined as a table
// instead, the plan made for the session while the record table was still
// empty walks the index on the kind alone and filters every record of the
// kind for each file, a walk that grows as the import fills the table; the
// LIMIT keeps the planner from turning the join back into that one.
std::string RegistroDaLinha(const std::string& tabela, const std::string& coluna, const std::string& condicao) {
    return " LEFT OUTER JOIN LATERAL ( SELECT SR_RECNO, " + coluna + " FROM " + tabela + " WHERE " + condicao +
           " LIMIT 1 ) " + tabela + " ON TRUE";
}

// An operation of an operation table whose fiscal records live in TQNFCCFI
// under its origin, the first that meets the condition.
DbStatement SQLOperacao(const std::string& origem, const std::string& coluna, const DbStatement& condicao) {
    const std::string o = origem;
    return DbStatement("SELECT '" + o + "' AS ORI, CFICOD" + o + ", CFINLJ" + o + ", TQ" + o +
                       "CFI.SR_RECNO, TRIM( COALESCE( " + coluna + ", '' ) ) AS " + coluna + " FROM TQ" + o + "CFI" +
                       RegistroDaLinha("TQNFCCFI", coluna,
                                       "CFITIPNFC = 'NFC' AND CFIORINFC = '" + o + "' AND CFIOPENFC = CFICOD" + o +
                                           " AND CFINLJNFC = CFINLJ" + o) +
                       " WHERE ")
        .Append(condicao)
        .Sql(" LIMIT 1");
}

// The operations of the origin that carry the NFC-e of the number and series.
DbStatement CondicaoCupom(const std::string& origem, int64_t numero, const std::string& serie) {
    return DbStatement("CFITCF" + origem + " = 'NFC' AND CFINCF" + origem + " = ")
        .Value(SqlInteiro(numero))
        .Sql(" AND CFINSE" + origem + " = ")
        .Value(SqlTexto(serie));
}

// The look-up of a note up to its number, which depends only on whether the
// document is a cancellation.
DbStatement InicioSQLNota(bool cancelamento) {
    const std::string coluna = ColunaXMLImportacao("NFE", cancelamento ? 101 : 100);
    // The row carries what the attach checks and writes of the note, and
    // what it would otherwise ask the store in trips of its own: the joined
    // record is the note's authorisation record, and the replication's row.
    return DbStatement("SELECT 'NOT' AS ORI, CFICODNOT, CFINLJNOT, TQNOTCFI.SR_RECNO, TRIM( COALESCE( " + coluna +
                       ", '' ) ) AS " + coluna +
                       ", CFINUMNOT, CFISERNOT, CFIVALNOT, CFIFLGNOT, ( TQNFECFI.SR_RECNO IS NOT NULL )::INTEGER "
                       "AS " +
                       kColunaRegistro + ", ( EXISTS ( SELECT 1 FROM TQCFGCFI WHERE ")
        .Append(CondicaoSQL(CondicaoReplicacao()))
        .Sql(std::string(" ) )::INTEGER AS ") + kColunaReplicacao + " FROM TQNOTCFI" +
             RegistroDaLinha("TQNFECFI", coluna,
                             "CFITIPNFE = 'NFE' AND CFICODNFE = CFICODNOT AND CFINLJNFE = CFINLJNOT") +
             " WHERE ");
}

// The notes of the number and series, the cancelled ones for a cancellation,
// else the others: a note without status is not a cancelled one, and must be
// found too.
DbStatement CondicaoNotas(int64_t numero, const std::string& serie, bool cancelamento) {
    return DbStatement("CFINUMNOT = ")
        .Value(SqlInteiro(numero))
        .Sql(" AND CFISERNOT = ")
        .Value(SqlTexto(serie))
        .Sql(cancelamento ? " AND COALESCE( CFISTANOT, '' ) = 'Cance'" : " AND COALESCE( CFISTANOT, '' ) <> 'Cance'");
}

// The first note that meets the condition, with the columns the look-up
// reads for the status.
DbStatement SQLNota(int cStat, const DbStatement& condicao) {
    // Built once: an import looks up every file with the same text, only
    // the values change.
    static const DbStatement kInicio[] = {InicioSQLNota(false), InicioSQLNota(true)};
    return DbStatement(kInicio[StatusDeCancelamento(cStat) ? 1 : 0]).Append(condicao).Sql(" LIMIT 1");
}

std::string ComSeparador(const std::string& pasta) { return pasta + SeparadorPasta; }

// The look-up's transaction settings. Seq scans are priced out, not
// forbidden: a table without an index is still read. Their price would lead a
// server that compiles plans to machine code (one that knows the jit setting)
// to compile this one, which takes far longer than running it.
const DbStatement& PlanoPorIndices() {
    static const DbStatement kPlano(
        "SELECT set_config( 'enable_seqscan', 'off', TRUE ), CASE WHEN current_setting( 'jit', TRUE ) IS NOT NULL "
        "THEN set_config( 'jit', 'off', TRUE ) END");
    return kPlano;
}

// The transaction's setting that lists the rows of the table its hold holds
// (their SR_RECNO, separated by commas).
std::string Retidas(const std::string& tabela) { return "quorlen.retidas_" + tabela; }

// Holds the rows of the table that meet the condition (FOR UPDATE) and lists
// them in the transaction's setting (Retidas) for the read that follows.
DbStatement Retencao(const std::string& tabela, const DbStatement& condicao) {
    return DbStatement("SELECT set_config( '" + Retidas(tabela) +
                       "', COALESCE( STRING_AGG( SR_RECNO::TEXT, ',' ), '' ), TRUE ) FROM ( SELECT SR_RECNO FROM " +
                       tabela + " WHERE ")
        .Append(condicao)
        .Sql(" FOR UPDATE ) RETIDAS");
}

// The condition, and of the table's rows only those its hold holds. A row
// that came to meet the condition after the hold, and that the hold did not
// cover, is not read: what the read gives is what the store holds until the
// transaction ends.
DbStatement SoRetidas(const std::string& tabela, DbStatement condicao) {
    return condicao.Sql(" AND " + tabela + ".SR_RECNO = ANY( STRING_TO_ARRAY( current_setting( '" + Retidas(tabela) +
                        "', TRUE ), ',' )::INTEGER[] )");
}

// A read of the rows that the holds before it, one per table it reads rows
// of, hold.
struct TLeituraRetida {
    DbStatement leitura;
    std::vector<DbStatement> retencoes;
};

TLeituraRetida LeituraDeNota(int cStat, const DbStatement& condicao) {
    return {SQLNota(cStat, SoRetidas("TQNOTCFI", condicao)), {Retencao("TQNOTCFI", condicao)}};
}

TLeituraRetida LeituraDeOperacao(const std::string& origem, int cStat, const DbStatement& condicao) {
    const std::string tabela = "TQ" + origem + "CFI";
    return {SQLOperacao(origem, ColunaXMLImportacao("NFC", cStat), SoRetidas(tabela, condicao)),
            {Retencao(tabela, condicao)}};
}

// The look-up: both origins in one read, "FCO" sorting before "PED".
TLeituraRetida Localizacao(const std::string& tipo, int64_t numero, const std::string& serie, int cStat) {
    const std::string serieSQL = platform::Trim(serie);
    if (tipo == "NFE") return LeituraDeNota(cStat, CondicaoNotas(numero, serieSQL, StatusDeCancelamento(cStat)));
    TLeituraRetida fechamento = LeituraDeOperacao("FCO", cStat, CondicaoCupom("FCO", numero, serieSQL));
    TLeituraRetida pedido = LeituraDeOperacao("PED", cStat, CondicaoCupom("PED", numero, serieSQL));
    return {DbStatement("( ")
                .Append(std::move(fechamento.leitura))
                .Sql(" ) UNION ALL ( ")
                .Append(std::move(pedido.leitura))
                .Sql(" ) ORDER BY ORI LIMIT 1"),
            {std::move(fechamento.retencoes.front()), std::move(pedido.retencoes.front())}};
}

// The note or operation of the look-up's row (consulta's current row), by its
// own key.
TLeituraRetida Releitura(const platform::DbQuery& consulta, const std::string& tipo, int cStat) {
    const std::string origem = consulta.FieldByName("ORI").AsString();
    const int64_t codigo = consulta.Fields(1).AsInt64();
    const int64_t loja = consulta.Fields(2).AsInt64();
    if (tipo != "NFE")
        return LeituraDeOperacao(origem == "PED" ? "PED" : "FCO", cStat,
                                 CondicaoOperacaoImportacao(origem, codigo, loja));
    TNotaAnexo nota;
    nota.CFICODNOT = codigo;
    nota.CFINLJNOT = loja;
    nota.CFINUMNOT = consulta.FieldByName("CFINUMNOT").AsInt64();
    return LeituraDeNota(cStat, CondicaoSQL(CondicaoNota(nota)));
}

// What opens the read's transaction before it: the plan's settings, then the
// holds.
std::vector<DbStatement> Abertura(const TLeituraRetida& leitura) {
    std::vector<DbStatement> abertura = {PlanoPorIndices()};
    abertura.insert(abertura.end(), leitura.retencoes.begin(), leitura.retencoes.end());
    return abertura;
}

}  // namespace

bool ArquivoDeEvento(std::string_view nomeArquivo) {
    return platform::UpperCaseAscii(nomeArquivo).find("EVENTO") != std::string::npos;
}

std::string ColunaXMLImportacao(const std::string& tipo, int cStat) {
    return std::string("CFIXM") + (StatusDeCancelamento(cStat) ? "C" : "L") + tipo;
}

DbStatement SQLLocalizarOperacao(const std::string& tipo, int64_t numero, const std::string& serie, int cStat) {
    return Localizacao(tipo, numero, serie, cStat).leitura;
}

void AbrirLocalizacao(platform::DbQuery& consulta, const std::string& tipo, int64_t numero, const std::string& serie,
                      int cStat) {
    const TLeituraRetida localizacao = Localizacao(tipo, numero, serie, cStat);
    consulta.OpenPreparedInNewTransaction(localizacao.leitura, Abertura(localizacao));
}

void AnteciparLocalizacao(platform::DbConnection& conexao, const std::string& tipo, int64_t numero,
                          const std::string& serie, int cStat) {
    const TLeituraRetida localizacao = Localizacao(tipo, numero, serie, cStat);
    conexao.SendBeginAhead(localizacao.leitura, Abertura(localizacao));
}

void RelerRetendo(platform::DbQuery& consulta, const std::string& tipo, int cStat) {
    const TLeituraRetida releitura = Releitura(consulta, tipo, cStat);
    consulta.OpenPreparedInNewTransaction(releitura.leitura, Abertura(releitura));
}

TSituacaoNota SituacaoDaLinha(const platform::DbQuery& consulta) {
    return TSituacaoNota{consulta.FieldByName(kColunaRegistro).AsInteger() != 0,
                         consulta.FieldByName(kColunaReplicacao).AsInteger() != 0};
}

std::string DescricaoDocumento(const std::string& tipo, int64_t numero, const std::string& serie) {
    return (tipo == "NFE" ? "NF-e " : "NFC-e ") + std::to_string(numero) + "-" + serie;
}

DbStatement CondicaoOperacaoImportacao(const std::string& origem, int64_t codigo, int64_t loja) {
    const std::string o = origem == "PED" ? "PED" : "FCO";
    return DbStatement("CFICOD" + o + " = ")
        .Value(SqlInteiro(codigo))
        .Sql(" AND CFINLJ" + o + " = ")
        .Value(SqlInteiro(loja));
}

bool ChaveValida(std::string_view chave) {
    return chave.size() == 44 && std::all_of(chave.begin(), chave.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<TDocumentoChave> DocumentoDaChave(const std::string& chave) {
    if (!ChaveValida(chave)) return std::nullopt;
    TDocumentoChave documento;
    documento.Tipo = chave.substr(20, 2) == "65" ? "NFC" : "NFE";
    documento.Numero = platform::StrToInt64Def(chave.substr(25, 9), 0);
    documento.Serie = TirarZerosEsquerda(chave.substr(22, 3), 0);
    return documento;
}

std::string ChaveInvalida(const std::string& chave) { return "Chave de acesso inválida: '" + chave + "'"; }

std::string NomeCopiaNFe(const std::string& chave) {
    if (!ChaveValida(chave)) throw platform::Exception(ChaveInvalida(chave));
    return chave + "-nfe.xml";
}

std::string NomeCopiaEvento(const std::string& chave) {
    if (!ChaveValida(chave)) throw platform::Exception(ChaveInvalida(chave));
    return "110111" + chave + "01-procEventoNFe.xml";
}

std::string PastaEmissor(bool layoutFerlane, const std::string& destino, bool evento, const std::string& tipo,
                         platform::TDateTime data) {
    const std::string dia = platform::FormatDateTime("yy-mm-dd", data);
    if (layoutFerlane)
        return ComBarraFinal(destino) + ComSeparador(tipo == "NFC" ? "NFCe" : "NFe") + ComSeparador(dia) +
               ComSeparador(evento ? "Eventos" : "Enviados");
    return ComBarraFinal(destino) + ComSeparador("NFE") + ComSeparador(dia) + ComSeparador(evento ? "Eventos" : "NFe");
}

std::string NomeLogImportacao(const std::string& origem, platform::TDateTime inicio) {
    return ComBarraFinal(origem) + ComSeparador("LOGs") + "quoImpXML_" +
           platform::FormatDateTime("yyyymmdd_hhnnss", inicio) + ".log";
}

}  // namespace quorlen::app
