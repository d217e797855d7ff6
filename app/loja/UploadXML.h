#pragma once
// The upload of the store's fiscal XMLs to the central database: the store
// statements that page through the documents of each kind, the documents read
// from one stored row, and the sending of one document.
#include <memory>
#include <string>

#include "fiscal/nfe_component/componente/DAZoNFe.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbStatement.h"

namespace quorlen::app {

inline constexpr int kPaginaUpload = 200;

// The kinds in the order the upload walks them: "NFC" (issued NFC-e of
// TQNFCCFI), then "NFE" (issued and received NF-e of TQNFECFI).
inline constexpr const char* kTiposUpload[] = {"NFC", "NFE"};

// The rows of the kind that hold a dated XML; the kind must be one of kTiposUpload.
platform::DbStatement CondicaoUpload(const std::string& tipo);
// "SELECT COUNT(1) AS INFO" of those rows.
platform::DbStatement ContagemUpload(const std::string& tipo);
// The page of kPaginaUpload rows from offset on, in SR_RECNO order, with the
// columns CFITIP, CFIXML and CFIXMC of the kind.
platform::DbStatement PaginaUpload(const std::string& tipo, int offset);

// What the upload reads of one stored row into the run's NF-e component.
// The XML column: the document set is emptied, then the text is read into it;
// a text that cannot be read raises and leaves the set empty. True when the
// set's first document is of production.
bool CarregarNFeUpload(nfecomp::TDAZoNFe& componente, const std::string& xml);
// The cancellation column: the event document is emptied, then the text is
// read into it; raises platform::Exception (and leaves it empty) when it
// cannot be read. True when the first event is of production.
bool CarregarEventoUpload(nfecomp::TDAZoNFe& componente, const std::string& xml);

// One run: the central session (opened at the first document, reopened when
// lost), the NF-e component that reads the current row and the counts of
// what was sent.
struct TUpload {
    explicit TUpload(platform::DbSettings central) : Conexao(std::move(central)) {}
    platform::DbConnection Conexao;
    platform::DbQuery Query{Conexao};
    nfecomp::TDAZoNFe DAZoNFe;
    int NFCe = 0;
    int NFe = 0;
};

// Sends the component's first document (with its first event for the
// cancellation column) to the central table TQXMLNFE over central (connected
// when it is not): XML is the column's text as the store keeps it, which the
// central table receives byte for byte, tipo the store's type of the row,
// cancelamento whether it is the cancellation column.
// True when a row was inserted. A document without date, or one the table
// already holds for the same type, key and issuer, gives false with no
// message; any failure gives false and "Erro: " + its reason in mensagem.
bool EnviarDocumento(const std::string& tipo, const std::string& XML, nfecomp::TDAZoNFe& componente,
                     platform::DbQuery& central, std::string& mensagem, bool cancelamento);

}  // namespace quorlen::app
