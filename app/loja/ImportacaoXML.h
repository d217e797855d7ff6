#pragma once
// The store side of the import of XML folders: which files are event files,
// the look-up of a document's operation or note, what an event's access key
// says of its document, the folders of the emitter programs' XML stores and
// the names the copies take there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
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

// The origins looked up for a kind, in order: "NOT" (notes) for "NFE";
// "FCO" (account closings), then "PED" (orders) for any other kind.
std::vector<std::string> OrigensImportacao(const std::string& tipo);

// The look-up of one origin: one row with ORI, the operation's or note's code
// and store, its SR_RECNO and the trimmed XML column of its fiscal record.
// A note is looked up among the cancelled notes for statuses 101 and 135,
// else among the others.
platform::DbStatement SQLLocalizarOperacao(const std::string& origem, int64_t numero, const std::string& serie,
                                           int cStat);

// How the log names a document: "NF-e " (kind "NFE") or "NFC-e " + number
// + "-" + series.
std::string DescricaoDocumento(const std::string& tipo, int64_t numero, const std::string& serie);

// The note a look-up found, read by its code and store with the columns the
// NF-e attach checks and writes (NotaDaLinha).
platform::DbStatement SQLNotaImportacao(int64_t codigo, int64_t loja);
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
