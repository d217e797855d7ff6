#pragma once
// One run of the import of XML folders: two passes over the source folder's
// files, each document or event looked up in the store, attached to its
// record when the record has no XML yet, and its file copied into the
// emitter program's XML store. Every step goes to the run's log. The run
// keeps the window's busy state from start to end and stops at the next
// file, load attempt or document once CancelarProcesso is set.
#include <QElapsedTimer>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/janela/LeituraAntecipada.h"
#include "app/loja/AnexoXML.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "platform/DateTime.h"
#include "platform/db/DbQuery.h"

namespace quorlen::app {

class TfrNfeUtil;

class TImportacaoXML {
public:
    explicit TImportacaoXML(TfrNfeUtil& janela);
    // The run's lines and copies are waited for, and its log file closed,
    // with it.
    ~TImportacaoXML();
    TImportacaoXML(const TImportacaoXML&) = delete;
    TImportacaoXML& operator=(const TImportacaoXML&) = delete;
    // The whole run on the window's folders and layout; a store failure ends
    // it by raising, the window restored.
    void Executar();

private:
    void Passo(const std::vector<std::string>& nomes, bool passoEventos);
    // Asks for the files of the next kLoteLeitura documents from de on to be
    // read ahead; the index after the last one, or the count of names.
    size_t AnteciparDocumentos(const std::vector<std::string>& nomes, size_t de);
    void TratarArquivo(const std::string& nome, bool passoEventos);
    // Up to three attempts, layouts 4.00, 3.10 and 2.00; false when all failed
    // or the run was cancelled.
    bool Carregar(const std::string& caminho, bool evento);
    // One attempt in the layout: nothing when the file loaded, else the
    // error's text, the component's documents and events emptied.
    std::optional<std::string> TentarCarregar(nfe::TpcnVersaoDF versao, const std::string& caminho, bool evento);
    // The first attempt on the next file (proximo_), made while this file's
    // attach has its first statement away, when nothing of this file's
    // documents is read again; Carregar takes its outcome in its place, so
    // its error is logged in the same place.
    void CarregarProximo();
    // In a run without pauses, when CarregarProximo loaded the next file, its
    // first document's look-up goes to the store at once
    // (AnteciparLocalizacao), its answer on the way while this file's copy
    // and lines are handed out: called once this file's attach has ended its
    // transaction and closed its box.
    void AnteciparProximo();
    void TratarEvento(const std::string& caminho);
    void TratarDocumentos(const std::string& caminho);
    // The found record's XML column (the one the look-up chose) is filled.
    bool RegistroComXML(const std::string& tipo, int cStat) const;
    // The document's record looked up with its row held ("não localiza"
    // logged when there is none) and, when it has no XML yet and the run
    // pauses, let go for the pause and read again, held, after it
    // (RelerRetendo): true, with "Atualizando..." logged and the transaction
    // open for the attach, when the document is to be attached from what the
    // held read found; false when the record holds the XML by then, which
    // leaves the document silently.
    bool LocalizarParaAnexar(const std::string& tipo, int64_t numero, const std::string& serie, int cStat);
    // Attaches to the record LocalizarParaAnexar read; a refusal is logged. With
    // ultimo (the file's last document) the next file's first load attempt
    // is made while the attach's statements are away.
    bool Anexar(const std::string& tipo, int anexo, const std::string& caminho, const TDocumentosAnexo& documentos,
                bool ultimo = false);
    void Copiar(const std::string& caminho, bool evento, const std::string& tipo, platform::TDateTime data,
                const std::string& chave);
    // The emitter's folder is there, made when missing; checked once a run:
    // a folder of the run that went away fails the copy, which is logged.
    bool PastaPronta(const std::string& pasta);
    // The transaction that read the document's record with its row held,
    // left open when it was not attached (the attach commits it), is rolled
    // back.
    void EncerrarTransacao();
    // The look-up sent ahead and the transaction left open, if any, dropped
    // and rolled back, the server's answer awaited: for the end of the run,
    // before its closing message.
    void Soltar() noexcept;
    // Whether the run pauses before each attach and each folder creation.
    bool ComPausas() const;
    void Pausar();
    void MostrarProgresso();
    // Turns the event loop (Cancel, the progress, the log view) at most once
    // a frame, and sends the lines and copies of the files since: a run of
    // small files would spend as long turning it, or waking the output's
    // thread, after every file as importing them.
    void Servir();

    TfrNfeUtil& janela_;
    std::string origem_;
    std::string destino_;
    bool layoutFerlane_ = true;
    platform::DbQuery consulta_;
    platform::DbQuery operacao_;
    int tratados_ = 0;
    // The last turn of the event loop between files.
    QElapsedTimer ultimaVolta_;
    TLeituraAntecipada leitura_;
    // The bytes of the document file last loaded into the component.
    std::string bytes_;
    // The pass's next file when it is a document file, else empty.
    std::string proximo_;
    // The outcome of CarregarProximo: the file and, when it did not load, the
    // error's text.
    struct TCargaAntecipada {
        std::string caminho;
        std::optional<std::string> erro;
    };
    std::optional<TCargaAntecipada> carregado_;
    int listados_ = 0;
    std::unordered_set<std::string> pastasProntas_;
};

}  // namespace quorlen::app
