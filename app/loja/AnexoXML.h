#pragma once
// What the NF-e and NFC-e attaches share: the documents they read of the NF-e
// component, the script they show and run, and the one road of their
// outcome (message boxes, message and script outputs).
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/loja/Dialogs.h"
#include "app/loja/SqlCampos.h"
#include "fiscal/nfe/eventos/EventoModelo.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/AnsiString.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// The kinds of attach: the authorised document, its cancellation event and
// (NF-e only) a correction letter.
inline constexpr int kAnexoAutorizacao = 1;
inline constexpr int kAnexoCancelamento = 2;
inline constexpr int kAnexoCartaCorrecao = 3;

inline constexpr const char* kAnexoSucesso = "XML anexado com sucesso !";

// What an attach reads of the loaded NF-e component: the document set's first
// document with the text it was loaded as, and the event list's first event.
// A null pointer stands for an empty set or list. Bytes, when the caller
// still holds them, are those of the file the documents were loaded from.
struct TDocumentosAnexo {
    const nfe::TNFe* NFe = nullptr;
    std::string XMLOriginal;
    const nfe::TInfEventoCollectionItem* Evento = nullptr;
    const std::string* Bytes = nullptr;
};

// The component's first document (with its XMLOriginal) and first event.
TDocumentosAnexo DocumentosDoComponente(nfecomp::TDAZoNFe& componente);

// Where an attach looks things up (oSQL), runs its script (oUpdate), asks and
// tells the user, and shows its script (the log panel, emptied first).
// EnquantoExecuta, when given, runs while the script's first statement is
// away (as ExecScript runs it): it must not use the connection nor tell the
// user anything, since the attach's outcome is told after it. MensagemFalha,
// when given, makes the user's message of a failure in place of MensagemErro
// (the window's also shows a lost session on its label).
struct TContextoAnexo {
    platform::DbQuery& oSQL;
    platform::DbQuery& oUpdate;
    Dialogs& dialogs;
    std::function<void(const std::string&)> MostrarScript;
    std::function<void()> EnquantoExecuta = {};
    std::function<std::string(const std::exception&)> MensagemFalha = {};
};

// The text the store keeps for the attached file (TextoArmazenado): of the
// bytes the documents were loaded from when given, so that the file is not
// read a second time, else of the file read now (LerArquivoTexto).
platform::AnsiString TextoArmazenadoDoArquivo(const TDocumentosAnexo& documentos, const std::string& arquivo);

// Protocol statuses of a document whose use was denied.
bool UsoDenegado(int cStat);

// The script as the store's staff read it: "BEGIN;", each statement on its
// own line ending in ";", then "COMMIT"; lines joined with CR LF.
std::string TextoScript(const std::vector<platform::DbStatement>& comandos);

// The value forms of an attach script: a text (Q) and a text whose shown form
// doubles every "\\" (X), their line breaks as CR LF.
platform::DbValue TextoAnexo(const std::string& texto);
platform::DbValue XMLAnexo(const std::string& texto);

// A refused check: its text as the error of the attach.
[[noreturn]] void RecusarAnexo(const char* texto);

// An UPDATE of tabela on the condition when a row meets it (looked up on
// oSQL), else an INSERT of the key columns (chave) followed by colunas.
platform::DbStatement GravarRegistro(platform::DbQuery& oSQL, const std::string& tabela, const TCampos& condicao,
                                     const TCampos& chave, const TCampos& colunas);
// The same when whether the row exists is already known.
platform::DbStatement GravarRegistro(bool existe, const std::string& tabela, const TCampos& condicao,
                                     const TCampos& chave, const TCampos& colunas);

// Builds the statements (montar raises platform::Exception with the text of a
// refused check; it may open the transaction, holding the rows it reads),
// hands the script to the script output and the log panel and runs it in
// that transaction, or a new one, to its COMMIT. Any platform::Exception on
// the way gives false with its text in mensagem, the transaction rolled
// back; with interativo the outcome, success or the reason, is shown in a
// message box. Nothing of the store stays held while the box is open: the
// transaction has committed, or been rolled back and the server has
// answered, before it is shown.
bool ExecutarAnexo(const std::function<std::vector<platform::DbStatement>()>& montar, TContextoAnexo& contexto,
                   std::string& mensagem, std::string& script, bool interativo);

}  // namespace quorlen::app
