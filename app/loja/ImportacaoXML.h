#pragma once
// The store side of the import of XML folders: which files are event files,
// the look-up of a document's operation or note, what an event's access key
// says of its document, the folders of the emitter programs' XML stores and
// the names the copies take there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/loja/AnexoNFe.h"
#include "platform/DateTime.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// The two passes over the source folder: every XML file but the event files,
// then the event files.
inline constexpr const char* kMascaraImportacao = "*.xml";
inline constexpr const char* kMascaraEventos = "*Evento*.xml";

// An event file is known by its own name, whatever folder holds it.
bool ArquivoDeEvento(std::string_view nomeArquivo);

// The XML column the look-up returns: "CFIXM" + ("C" for statuses 101 and
// 135, the cancellation's, else "L") + the kind ("NFE" or "NFC").
std::string ColunaXMLImportacao(const std::string& tipo, int cStat);

// The look-up of a document of the kind, one statement: at most one row with
// ORI (the origin), the operation's or note's code and store, its SR_RECNO
// and the trimmed XML column of its fiscal record. Kind "NFE" looks among the
// notes ("NOT"), the cancelled ones for statuses 101 and 135, else the others,
// and its row also carries the note's number, series, value and flags (the
// columns of NotaDaLinha) and its situation (SituacaoDaLinha). Any other kind
// looks among the account closings ("FCO") and, when none matches, among the
// orders ("PED"). It reads only the rows that its transaction holds, as
// AbrirLocalizacao holds them before it.
platform::DbStatement SQLLocalizarOperacao(const std::string& tipo, int64_t numero, const std::string& serie,
                                           int cStat);
// The look-up opened as the first statement of a new transaction, on the
// session's prepared statement for its text, the notes or operations it may
// find held (FOR UPDATE) before it by statements of their own in the same
// round trip: the look-up, waiting for no one, then reads everything as
// committed by then, the record joined to the row too (a look-up that held
// the row itself would read the row afresh after waiting for another
// session, but not the record), and it reads only rows the holds hold, so
// that one that came to match after them is not read unheld. Whether the
// record holds the XML, whether it exists, and everything the attach takes of
// the row are thus what the store holds until the transaction ends, which the
// attach commits. Its plan reads the records through their indexes whatever
// the server's statistics say: a plan made while the store's record table
// was empty or nearly so would scan the whole table for every file, and the
// session keeps that plan while the import fills the table. Those settings
// hold until the transaction ends.
void AbrirLocalizacao(platform::DbQuery& consulta, const std::string& tipo, int64_t numero, const std::string& serie,
                      int cStat);
// The same look-up sent now without waiting (DbConnection::SendBeginAhead),
// from a session with no transaction open: the AbrirLocalizacao of the same
// document that follows takes its answer.
void AnteciparLocalizacao(platform::DbConnection& conexao, const std::string& tipo, int64_t numero,
                          const std::string& serie, int cStat);
// The note or operation that a look-up of kind tipo for the status found
// (consulta's current row), read again by its own key, held as the look-up
// holds it, in a new transaction: for a look-up whose transaction ended
// before its document's attach. No row when it is no longer in the store.
void RelerRetendo(platform::DbQuery& consulta, const std::string& tipo, int cStat);
// The situation of the note a look-up of kind "NFE" stands on, as the attach
// would have asked it.
TSituacaoNota SituacaoDaLinha(const platform::DbQuery& consulta);

// How the log names a document: "NF-e " (kind "NFE") or "NFC-e " + number
// + "-" + series.
std::string DescricaoDocumento(const std::string& tipo, int64_t numero, const std::string& serie);

// The condition that finds the operation a look-up found, on the columns of
// its origin: orders for "PED", account closings for any other.
platform::DbStatement CondicaoOperacaoImportacao(const std::string& origem, int64_t codigo, int64_t loja);

// The document an access key names: its kind ("NFC" for model 65, else
// "NFE"), number and series (without leading zeros).
struct TDocumentoChave {
    std::string Tipo;
    int64_t Numero = 0;
    std::string Serie;
};

// True for a text of exactly 44 digits.
bool ChaveValida(std::string_view chave);
// The document of a valid key; none for any other text.
std::optional<TDocumentoChave> DocumentoDaChave(const std::string& chave);

// Refusal of a key that cannot name a file: "Chave de acesso inválida: '"
// + chave + "'".
std::string ChaveInvalida(const std::string& chave);
// The copies' names: key + "-nfe.xml" for a document, "110111" + key + "01-
// procEventoNFe.xml" for an event. A key that is not 44 digits raises
// platform::Exception (ChaveInvalida): no other text may name a file.
std::string NomeCopiaNFe(const std::string& chave);
std::string NomeCopiaEvento(const std::string& chave);

// The folder of a document in the emitter's XML store, ending in a separator,
// the date written "YY-MM-DD": with the Ferlane layout destino + ("NFCe" for
// kind "NFC", else "NFe") / date / ("Eventos" or "Enviados"); with the Dosvik
// layout destino + "NFE" / date / ("Eventos" or "NFe").
std::string PastaEmissor(bool layoutFerlane, const std::string& destino, bool evento, const std::string& tipo,
                         platform::TDateTime data);

// The run's log file under the source folder: "LOGs" / "quoImpXML_" +
// "YYYYMMDD_hhmmss" of inicio + ".log".
std::string NomeLogImportacao(const std::string& origem, platform::TDateTime inicio);

}  // namespace quorlen::app
