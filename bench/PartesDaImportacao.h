#pragma once
// The import's work on each file, part by part, each part done alone over
// the whole folder by the routines the import calls, so that a run shows
// where the import's time per file goes: its reading, the look-up of its
// note, its attach's statements, its copy and its log lines. The import does
// several of them at once (the next file read on a thread of its own and
// loaded while the attach's first statement is away, the next look-up sent
// as the attach ends, the copies and the lines written on another thread), so
// that the parts' sum may come to more than the import's time; what the
// import spends beyond the sum is its own (the turns of the window's event
// loop, the handing of work between its threads).
#include <QTextEdit>
#include <deque>
#include <string>
#include <vector>

#include "app/loja/AnexoNFe.h"
#include "bench/LojaDoAnexo.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {
class TLogEmLote;
class TfrNfeUtil;
}  // namespace quorlen::app

namespace quorlen::bench {

// A file of the import's folder, and what the floors and the parts take of
// it, made once per run.
struct ArquivoDaImportacao {
    // The folder's file n, at arquivo, its copy to go under destino as the
    // import files it; its attach's statements built on oSQL, for the store
    // as the import finds it (the note without its document).
    ArquivoDaImportacao(int n, std::string arquivo, const std::string& destino, platform::DbQuery& oSQL);
    int numero;
    std::string caminho;
    // As the import loads it.
    DocumentoDoAnexo documento;
    app::TNotaAnexo nota;
    // The emitter's folder the import copies it into, and the copy's path.
    std::string pastaCopia;
    std::string copia;
    std::vector<platform::DbStatement> transacao;
};

// The folders the copies of the files go into, under destino, destino
// included: a parent before its children, each once.
std::vector<std::string> PastasDasCopias(const std::deque<ArquivoDaImportacao>& arquivos, const std::string& destino);

class PartesDaImportacao {
public:
    // On the window's component and session; the log file under origem.
    PartesDaImportacao(const std::deque<ArquivoDaImportacao>& arquivos, app::TfrNfeUtil& janela, std::string origem);

    // Each file's bytes, and its documents loaded from them into the
    // window's component.
    void Leitura();
    // Each file's attach as the import runs it on the store: its statements
    // (ArquivoDaImportacao::transacao) in the transaction its look-up opened,
    // the note held, the look-up of the next file sent once the COMMIT has
    // answered. Beside the same statements as bare transactions, what the
    // look-ups add.
    void LocalizacaoETransacoes();
    // Each attach's statements, the file's stored form among them, built as
    // the import's look-up leaves them to be built, and its script's text.
    void Montagem();
    // The emitter's folders made and each file copied into them.
    void Copias();
    // The lines the import writes for a file it attaches and copies, through
    // the import's output into a log file and a view of the window's kind,
    // all of them in one sending.
    void Log();

private:
    const std::deque<ArquivoDaImportacao>& arquivos_;
    app::TfrNfeUtil& janela_;
    std::string origem_;
    std::vector<std::string> pastas_;
    platform::DbQuery consulta_;
    platform::DbQuery oSQL_;
    QTextEdit vista_;
    app::TLogEmLote* log_;
};

}  // namespace quorlen::bench
