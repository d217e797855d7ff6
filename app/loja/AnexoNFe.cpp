/*
 * Turns an NF-e authorisation, cancellation or correction letter into the statements that record
 * it on a stored note. The document is checked first, then the note's series and value, and the
 * kind picks one of three builders; the replication queue entry, where configured, always comes
 * last. AnexarXMLNFe runs the result through ExecutarAnexo, normally on a copy of the note read
 * under a row lock, while MontarAnexoNFe only builds it. A caller that passes situacao supplies
 * some answers that would otherwise be read from the database.
 */
#include "app/loja/AnexoNFe.h"

#include "app/loja/ConsultasBanco.h"
#include "app/loja/SqlCampos.h"
#include "app/loja/TorLibXE.h"
#include "app/loja/TorLibXE_Fiscal.h"
#include "fiscal/common/conversao/ConversaoEvento.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::app {

using platform::DbStatement;

namespace {

// The reasons for refusing an attach, in the words the user reads.
constexpr const char* kSemNFe = "O XML da NF-e não foi carregado corretamente !";
constexpr const char* kNumero = "O número da NF-e não confere !";
constexpr const char* kSerie = "A série da NF-e não confere !";
constexpr const char* kValor = "O valor da NF-e não confere !";
constexpr const char* kSemEvento = "O XML de evento da NF-e não foi carregado corretamente !";
constexpr const char* kNaoCancelamento = "O tipo do evento não se refere a um cancelamento !";
constexpr const char* kNaoCartaCorrecao = "O tipo do evento não se refere a uma carta de correção !";
constexpr const char* kSemAutorizacao =
    "Ainda não foi anexado o XML de autorização da NF-e ou as chaves de acesso são diferentes !";
constexpr const char* kNotaAusente = "A nota não foi encontrada no banco de dados !";

// The flags with one position (1-based, in characters) replaced.
std::string TrocarPosicao(const std::string& texto, int posicao, const std::string& novo) {
    // Joins what lies before the position, the new text and what lies after it: "ABCDE" with
    // position 3 and "x" gives "AB" + "x" + "DE". The text must already reach the position, which
    // is why callers pad the flags to 10, and an empty novo would shift the rest one place left.
    return CopiaDesde(texto, 1, posicao - 1) + novo + CopiaDesde(texto, posicao + 1, -1);
}

// What the document alone decides, before the note is read.
void ConferirDocumento(int tipo, const TDocumentosAnexo& documentos, const TNotaAnexo& nota) {
    if (tipo == kAnexoAutorizacao) {
        if (documentos.NFe == nullptr) RecusarAnexo(kSemNFe);
        // The number can be checked on the caller's copy of the note, because NotaRetida also
        // searches by that number and so cannot bring back a note with another one.
        if (nota.CFINUMNOT != documentos.NFe->Ide.nNF) RecusarAnexo(kNumero);
        return;
    }
    if (documentos.Evento == nullptr) RecusarAnexo(kSemEvento);
    const common::TpcnTpEvento tpEvento = documentos.Evento->InfEvento.tpEvento;
    // An event must match the kind asked for: a correction letter is refused as a cancellation,
    // and the other way round.
    if (tipo == kAnexoCancelamento && tpEvento != common::TpcnTpEvento::teCancelamento) RecusarAnexo(kNaoCancelamento);
    if (tipo == kAnexoCartaCorrecao && tpEvento != common::TpcnTpEvento::teCCe) RecusarAnexo(kNaoCartaCorrecao);
}

// Compares series and value for an authorisation. These may come from the stored note, so the
// check waits until it has been read; events carry neither and pass straight through.
void ConferirNota(int tipo, const TDocumentosAnexo& documentos, const TNotaAnexo& nota) {
    if (tipo != kAnexoAutorizacao) return;
    const nfe::TNFe& nfe = *documentos.NFe;
    // The note keeps its series as text: " 001 " counts as 1, and a blank or non-numeric one as 0,
    // which matches series 0.
    if (platform::StrToIntDef(platform::Trim(nota.CFISERNOT), 0) != nfe.Ide.serie) RecusarAnexo(kSerie);
    if (nota.CFIVALNOT != nfe.Total.ICMSTot.vNF) RecusarAnexo(kValor);
}

// The exit time the note carries: its own field before layout 3.00, the
// time of its exit date and time since.
platform::TDateTime HoraSaida(const nfe::TNFe& nfe) {
    return nfe.infNFe.Versao < 3 ? nfe.Ide.hSaiEnt : platform::TimeOf(nfe.Ide.dSaiEnt);
}

// Finds a note's record by code, CFINLJNOT and record type. The type is needed because notes
// ("NFE") and correction letters ("CCE") share the table TQNFECFI. The note's number is not part
// of the condition.
TCampos CondicaoRegistro(const TNotaAnexo& nota, const char* tipoRegistro) {
    TCampos condicao;
    condicao.AdicionarCampo("CFICODNFE", SqlInteiro(nota.CFICODNOT));
    condicao.AdicionarCampo("CFINLJNFE", SqlInteiro(nota.CFINLJNOT));
    condicao.AdicionarCampo("CFITIPNFE", SqlTexto(tipoRegistro));
    return condicao;
}

// Adds two statements: the NF-e record, then the update of the note itself with its flags, series,
// exit date and time and, where there is one, the referenced key.
void Autorizacao(const TDocumentosAnexo& documentos, const TNotaAnexo& nota, platform::DbQuery& oSQL,
                 const std::optional<TSituacaoNota>& situacao, std::vector<DbStatement>& comandos) {
    const nfe::TNFe& nfe = *documentos.NFe;
    const nfe::TProcNFe& proc = nfe.procNFe;
    // The key columns carry the note's number as well, which the condition in registro leaves out.
    TCampos chave;
    chave.AdicionarCampo("CFICODNFE", SqlInteiro(nota.CFICODNOT));
    chave.AdicionarCampo("CFINUMNFE", SqlInteiro(nota.CFINUMNOT));
    chave.AdicionarCampo("CFINLJNFE", SqlInteiro(nota.CFINLJNOT));
    chave.AdicionarCampo("CFITIPNFE", SqlTexto("NFE"));
    TCampos colunas;
    colunas.AdicionarCampo("CFIDATNFE", SqlData(nfe.Ide.dEmi));
    colunas.AdicionarCampo("CFIDRCNFE", SqlData(proc.dhRecbto));
    colunas.AdicionarCampo("CFIHRCNFE", SqlHora(proc.dhRecbto));
    colunas.AdicionarCampo("CFIINFNFE", XMLAnexo(nfe.InfAdic.infCpl));
    // The authorisation stores the document from XMLOriginal, while the two event kinds store the
    // text obtained through TextoArmazenadoDoArquivo.
    colunas.AdicionarCampo("CFIXMLNFE", XMLAnexo(DocumentoArmazenado(documentos.XMLOriginal)));
    colunas.AdicionarCampo("CFIATUNFE", TextoAnexo(" "));
    // Cancelamento later searches by this key, so a cancellation is accepted only for the document
    // recorded here.
    colunas.AdicionarCampo("CFICHVNFE", TextoAnexo(proc.chNFe));
    colunas.AdicionarCampo("CFIRECNFE", TextoAnexo(proc.nProt));
    colunas.AdicionarCampo("CFITPENFE", TextoAnexo("1"));
    colunas.AdicionarCampo("CFIVSWNFE", TextoAnexo(nfe.Ide.verProc));
    const TCampos registro = CondicaoRegistro(nota, "NFE");
    // With situacao the caller has already found out whether the record exists, and no query runs
    // here.
    const bool existe = situacao ? situacao->RegistroNFe : RegistroExiste(oSQL, "TQNFECFI", registro);
    comandos.push_back(GravarRegistro(existe, "TQNFECFI", registro, chave, colunas));

    // Padding to 10 makes positions 3, 5 and 6 exist even in a short value. With stored flags
    // "AB", version "4.0" and a use that was not denied, the result is "ABS 41" followed by four
    // spaces.
    std::string flags = CompletaDireita(nota.CFIFLGNOT, 10, ' ');
    flags = TrocarPosicao(flags, 3, UsoDenegado(proc.cStat) ? "D" : "S");
    // An empty version keeps the stored fifth flag, so that the others stay
    // where they belong.
    if (!nfe.Ide.verProc.empty()) flags = TrocarPosicao(flags, 5, CopiaDesde(nfe.Ide.verProc, 1, 1));
    flags = TrocarPosicao(flags, 6, "1");
    TCampos colunasNota;
    colunasNota.AdicionarCampo("CFIFLGNOT", TextoAnexo(flags));
    colunasNota.AdicionarCampo("CFINFENOT", TextoAnexo("NFE"));
    colunasNota.AdicionarCampo("CFISERNOT", TextoAnexo(std::to_string(nfe.Ide.serie)));
    colunasNota.AdicionarCampo("CFIDSANOT", SqlData(nfe.Ide.dSaiEnt));
    colunasNota.AdicionarCampo("CFIHSANOT", SqlHora(HoraSaida(nfe)));
    // Only the first referenced note is kept. Without references the column stays out of the
    // update, so its stored value remains.
    if (nfe.Ide.NFref.Count() > 0) colunasNota.AdicionarCampo("CFICHRNOT", TextoAnexo(nfe.Ide.NFref.Items(0).refNFe));
    comandos.push_back(MontarSQLCampos("U", "TQNOTCFI", colunasNota, CondicaoNota(nota)));
}

// Adds three statements: the event on the NF-e record, the note's third flag and the cancellation
// trace. It refuses before adding any of them if the note has no authorised record with the
// event's key.
void Cancelamento(const TDocumentosAnexo& documentos, const std::string& arquivo, const TNotaAnexo& nota,
                  platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    const nfe::TInfEvento& evento = documentos.Evento->InfEvento;
    const nfe::TRetInfEvento& retorno = documentos.Evento->RetInfEvento;
    TCampos condicao = CondicaoRegistro(nota, "NFE");
    // The key joins the condition for the check and for the update alike, so an event of another
    // document cannot reach this record.
    condicao.AdicionarCampo("CFICHVNFE", SqlTexto(evento.chNFe));
    if (!RegistroExiste(oSQL, "TQNFECFI", condicao)) RecusarAnexo(kSemAutorizacao);
    TCampos colunas;
    colunas.AdicionarCampo("CFIPCNNFE", TextoAnexo(retorno.nProt));
    colunas.AdicionarCampo("CFIDCNNFE", SqlData(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFISEQNFE", SqlInteiro(evento.nSeqEvento));
    // The event has its own column beside CFIXMLNFE, so the authorised document is kept.
    colunas.AdicionarCampo("CFIXMCNFE", XMLAnexo(TextoArmazenadoDoArquivo(documentos, arquivo).ToUtf8()));
    comandos.push_back(MontarSQLCampos("U", "TQNFECFI", colunas, condicao));

    TCampos flags;
    // Only the third flag changes, from "ABS 41" to "ABC 41" for example; the rest is carried over
    // from the note given. That copy has to be current, or older flags would be written back.
    flags.AdicionarCampo("CFIFLGNOT", TextoAnexo(TrocarPosicao(CompletaDireita(nota.CFIFLGNOT, 10, ' '), 3, "C")));
    comandos.push_back(MontarSQLCampos("U", "TQNOTCFI", flags, CondicaoNota(nota)));

    // The trace is identified by the table code "NOT" with the note's code and CFINLJNOT, so a
    // note has one trace rather than one for each attempt.
    TCampos rastro;
    rastro.AdicionarCampo("CFIARQMTC", SqlTexto("NOT"));
    rastro.AdicionarCampo("CFIOPEMTC", SqlInteiro(nota.CFICODNOT));
    rastro.AdicionarCampo("CFINLJMTC", SqlInteiro(nota.CFINLJNOT));
    TCampos motivo;
    motivo.AdicionarCampo("CFIDATMTC", SqlData(retorno.dhRegEvento));
    motivo.AdicionarCampo("CFIDESMTC", TextoAnexo(retorno.xMotivo));
    comandos.push_back(GravarRegistro(oSQL, "TQMTCCFI", rastro, rastro, motivo));
}

// Adds one statement, a "CCE" record beside the note's "NFE" one. Neither the note nor its flags
// change, and no authorised record is asked for.
void CartaCorrecao(const TDocumentosAnexo& documentos, const std::string& arquivo, const TNotaAnexo& nota,
                   platform::DbQuery& oSQL, std::vector<DbStatement>& comandos) {
    const nfe::TInfEvento& evento = documentos.Evento->InfEvento;
    const nfe::TRetInfEvento& retorno = documentos.Evento->RetInfEvento;
    TCampos condicao = CondicaoRegistro(nota, "CCE");
    // The event's sequence is part of the condition, so letters 1 and 2 of a note have separate
    // records, while attaching letter 2 again meets the record it already has.
    condicao.AdicionarCampo("CFISEQNFE", SqlInteiro(evento.nSeqEvento));
    TCampos chave;
    chave.AdicionarCampo("CFICODNFE", SqlInteiro(nota.CFICODNOT));
    chave.AdicionarCampo("CFINUMNFE", SqlInteiro(nota.CFINUMNOT));
    chave.AdicionarCampo("CFINLJNFE", SqlInteiro(nota.CFINLJNOT));
    chave.AdicionarCampo("CFITIPNFE", SqlTexto("CCE"));
    chave.AdicionarCampo("CFISEQNFE", SqlInteiro(evento.nSeqEvento));
    TCampos colunas;
    // This is the date of the event itself; the receipt columns below take the date and time of
    // its registration.
    colunas.AdicionarCampo("CFIDATNFE", SqlData(evento.dhEvento));
    colunas.AdicionarCampo("CFIRECNFE", TextoAnexo(retorno.nProt));
    colunas.AdicionarCampo("CFIDRCNFE", SqlData(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFIHRCNFE", SqlHora(retorno.dhRegEvento));
    colunas.AdicionarCampo("CFICHVNFE", TextoAnexo(evento.chNFe));
    colunas.AdicionarCampo("CFIMSGNFE", TextoAnexo(evento.detEvento.xCorrecao));
    colunas.AdicionarCampo("CFIXMLNFE", XMLAnexo(TextoArmazenadoDoArquivo(documentos, arquivo).ToUtf8()));
    comandos.push_back(GravarRegistro(oSQL, "TQNFECFI", condicao, chave, colunas));
}

void FilaReplicacao(const TNotaAnexo& nota, platform::DbQuery& oSQL, const std::optional<TSituacaoNota>& situacao,
                    std::vector<DbStatement>& comandos) {
    // Without replication configured nothing is queued and the lock is not taken. The answer comes
    // from situacao when given, else from the configuration table.
    if (!(situacao ? situacao->Replicacao : RegistroExiste(oSQL, "TQCFGCFI", CondicaoReplicacao()))) return;
    // The queue's next number is the largest one plus one, taken inside the
    // attach's transaction and under a lock that makes concurrent attaches
    // of other workstations wait for this one to commit: read outside, two
    // attaches at once would both write the same number. The lock lets
    // readers through and lasts from here to the COMMIT.
    comandos.push_back(DbStatement("LOCK TABLE TQATUCFI IN SHARE ROW EXCLUSIVE MODE"));
    // MAX without GROUP BY gives one row even on an empty table, so the INSERT adds exactly one
    // entry: number 1 when the queue is empty, 42 when the largest is 41.
    comandos.push_back(
        DbStatement("INSERT INTO TQATUCFI ( CFIARQATU, CFIRELATU, CFIDATATU, CFISEQATU, CFIOPEATU ) SELECT ")
            .Value(TextoAnexo("NOT"))
            .Sql(", ")
            .Value(TextoAnexo(NumeroParaTexto(static_cast<double>(nota.CFICODNOT), 6, 0) + "|" +
                              NumeroParaTexto(static_cast<double>(nota.CFINLJNOT), 3, 0)))
            .Sql(", ")
            .Value(SqlData(platform::Date()))
            .Sql(", COALESCE( MAX( CFISEQATU ), 0 ) + 1, ")
            .Value(TextoAnexo("U"))
            .Sql(" FROM TQATUCFI"));
}

// The statements of MontarAnexoNFe once the document alone has passed its
// checks.
std::vector<DbStatement> MontarConferido(int tipo, const TDocumentosAnexo& documentos, const std::string& arquivo,
                                         const TNotaAnexo& nota, platform::DbQuery& oSQL,
                                         const std::optional<TSituacaoNota>& situacao) {
    ConferirNota(tipo, documentos, nota);
    std::vector<DbStatement> comandos;
    if (tipo == kAnexoAutorizacao) {
        Autorizacao(documentos, nota, oSQL, situacao, comandos);
    } else if (tipo == kAnexoCancelamento) {
        Cancelamento(documentos, arquivo, nota, oSQL, comandos);
    } else {
        CartaCorrecao(documentos, arquivo, nota, oSQL, comandos);
    }
    // Coming last, the queue's table lock is taken only after the attach's other statements have
    // run, which shortens the wait of other workstations.
    FilaReplicacao(nota, oSQL, situacao, comandos);
    return comandos;
}

}  // namespace

// The condition under which attaches are queued for replication. The second name is an SQL
// expression, so that a value stored with padding, such as "S  ", still matches.
TCampos CondicaoReplicacao() {
    TCampos replica;
    replica.AdicionarCampo("CFICMPCFG", SqlTexto("CFICNXCFG"));
    replica.AdicionarCampo("TRIM( CFIVALCFG )", SqlTexto("S"));
    return replica;
}

// Identifies the note by code, CFINLJNOT and number. The locking read and the updates of the note
// share it, so the row written is the row that was held.
TCampos CondicaoNota(const TNotaAnexo& nota) {
    TCampos condicao;
    condicao.AdicionarCampo("CFICODNOT", SqlInteiro(nota.CFICODNOT));
    condicao.AdicionarCampo("CFINLJNOT", SqlInteiro(nota.CFINLJNOT));
    condicao.AdicionarCampo("CFINUMNOT", SqlInteiro(nota.CFINUMNOT));
    return condicao;
}

// Reads the note again and locks its row until the transaction ends, so it must run inside the
// attach's transaction. The flags are read, changed and written back whole; without the lock, two
// attaches at once could each undo the other's change.
TNotaAnexo NotaRetida(platform::DbQuery& oSQL, const TNotaAnexo& nota) {
    DbStatement sql("SELECT CFICODNOT, CFINLJNOT, CFINUMNOT, CFISERNOT, CFIVALNOT, CFIFLGNOT FROM TQNOTCFI WHERE ");
    sql.Append(CondicaoSQL(CondicaoNota(nota))).Sql(" FOR UPDATE");
    AbrirRetendo(oSQL, sql);
    if (oSQL.IsEmpty()) {
        // The query is shared with the later existence checks, so it is closed before the refusal
        // leaves the function.
        oSQL.Close();
        RecusarAnexo(kNotaAusente);
    }
    // The values are copied out before Close, as the row is no longer there to read afterwards.
    const TNotaAnexo guardada = NotaDaLinha(oSQL);
    oSQL.Close();
    return guardada;
}

// Copies the current row without moving the query. It works on any query that selects these six
// columns, such as the locking read in NotaRetida.
TNotaAnexo NotaDaLinha(const platform::DbQuery& qryNFE) {
    TNotaAnexo nota;
    nota.CFICODNOT = qryNFE.FieldByName("CFICODNOT").AsInt64();
    nota.CFINLJNOT = qryNFE.FieldByName("CFINLJNOT").AsInt64();
    nota.CFINUMNOT = qryNFE.FieldByName("CFINUMNOT").AsInt64();
    nota.CFISERNOT = qryNFE.FieldByName("CFISERNOT").AsString();
    nota.CFIVALNOT = qryNFE.FieldByName("CFIVALNOT").AsCurrency();
    nota.CFIFLGNOT = qryNFE.FieldByName("CFIFLGNOT").AsString();
    return nota;
}

// Builds the statements without running them and without locking the note, so the checks and flags
// rest on the nota passed in. It may still read through oSQL: cancellations and correction letters
// look up their records there even when situacao is given.
std::vector<DbStatement> MontarAnexoNFe(int tipo, const TDocumentosAnexo& documentos, const std::string& arquivo,
                                        const TNotaAnexo& nota, platform::DbQuery& oSQL,
                                        const std::optional<TSituacaoNota>& situacao) {
    ConferirDocumento(tipo, documentos, nota);
    return MontarConferido(tipo, documentos, arquivo, nota, oSQL, situacao);
}

bool AnexarXMLNFe(int tipo, const TDocumentosAnexo& documentos, const std::string& arquivo, const TNotaAnexo& nota,
                  TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                  const std::optional<TSituacaoNota>& situacao) {
    return ExecutarAnexo(
        [&] {
            // This check comes before NotaRetida, so a wrong file is refused without locking the
            // note.
            ConferirDocumento(tipo, documentos, nota);
            // With situacao the caller's note is used as it stands and no row is locked here;
            // otherwise the stored note replaces it for the series, value and flags.
            return MontarConferido(tipo, documentos, arquivo, situacao ? nota : NotaRetida(contexto.oSQL, nota),
                                   contexto.oSQL, situacao);
        },
        contexto, mensagem, script, true);
}

}  // namespace quorlen::app
