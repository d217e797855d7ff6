#pragma once
// Attaching an NF-e document, its cancellation or a correction letter to an
// issued note of the store: the checks against the note, the fiscal record
// (TQNFECFI), the note's flags and columns (TQNOTCFI), the cancellation's
// trace (TQMTCCFI) and, when the store replicates, the queue row (TQATUCFI).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/loja/AnexoXML.h"
#include "platform/Currency.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

// The note a document is attached to: which one (code, store, number), as a
// grid row or a look-up names it, and what the attach checks and rewrites of
// it (series, value, flags; null columns read as 0 and empty texts).
struct TNotaAnexo {
    int64_t CFICODNOT = 0;
    int64_t CFINLJNOT = 0;
    int64_t CFINUMNOT = 0;
    std::string CFISERNOT;
    platform::Currency CFIVALNOT;
    std::string CFIFLGNOT;
};

// What the attach asks the store before building its statements, when the
// look-up that found the note already answered it in the transaction the
// attach commits, the note's row held since before that look-up ran (the
// import's): whether the note's authorisation record (TQNFECFI, kind "NFE")
// exists and whether the store replicates its changes (CondicaoReplicacao).
struct TSituacaoNota {
    bool RegistroNFe = false;
    bool Replicacao = false;
};

// The TQCFGCFI row whose presence turns the store's replication on.
TCampos CondicaoReplicacao();

// The note of the query's current row; raises the database layer's error
// when the query is closed or empty.
TNotaAnexo NotaDaLinha(const platform::DbQuery& qryNFE);

// The note's own key: its code, store and number.
TCampos CondicaoNota(const TNotaAnexo& nota);

// The note named by nota's code, store and number as the store holds it, its
// row held to the end of the transaction (AbrirRetendo on oSQL): another
// session's attach to it waits for this one's, and then reads what this one
// committed. A note no longer in the store raises platform::Exception.
TNotaAnexo NotaRetida(platform::DbQuery& oSQL, const TNotaAnexo& nota);

// The statements of one attach of kind tipo (kAnexoAutorizacao,
// kAnexoCancelamento, kAnexoCartaCorrecao) to the note as the store holds it,
// in the order they run, looking things up on oSQL, save what situacao
// already answers. A check that fails raises platform::Exception with its
// text before anything is built.
std::vector<platform::DbStatement> MontarAnexoNFe(int tipo, const TDocumentosAnexo& documentos,
                                                  const std::string& arquivo, const TNotaAnexo& nota,
                                                  platform::DbQuery& oSQL,
                                                  const std::optional<TSituacaoNota>& situacao = std::nullopt);

// The whole attach, always interactive, through ExecutarAnexo: the checks the
// document alone decides, then the note read and held (NotaRetida: nota only
// names it), then MontarAnexoNFe. With situacao, nota is taken as read with it
// (TSituacaoNota). True when the script ran.
bool AnexarXMLNFe(int tipo, const TDocumentosAnexo& documentos, const std::string& arquivo, const TNotaAnexo& nota,
                  TContextoAnexo& contexto, std::string& mensagem, std::string& script,
                  const std::optional<TSituacaoNota>& situacao = std::nullopt);

}  // namespace quorlen::app
