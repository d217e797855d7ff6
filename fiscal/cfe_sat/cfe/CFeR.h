#pragma once
// TCFeR: reads the XML text of one CF-e into a TCFe, either the full coupon
// the device returns or the sale data the application sends. It steps
// through the document's structure: the field reader cuts groups as
// elements and reads each group's rows from its field table (campos/)
// through the field tables' walk; the children of infCFe are a table of
// groups (campos/CamposInfCFe.h). Every field is read inside the one infCFe
// the signature names, and the signature block as a child of the CFe
// holding it (LeituraAssinada.h): a text without infCFe gives no field, and
// one with two is refused before anything is read.
//
// An infCFe holding <nserieSAT> is a full coupon and clears the document
// first; any other text is read over what the document holds: the fields it
// carries are overwritten, and its items, payments and observations are
// appended to those already there.
#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::sat {

class TCFeR {
public:
    explicit TCFeR(TCFe& AOwner) : CFe(AOwner) {}
    TCFeR(const TCFeR&) = delete;
    TCFeR& operator=(const TCFeR&) = delete;

    // Holds the text to read (Leitor.SetArquivo).
    common::TLeitor Leitor;
    // The document filled; not owned.
    TCFe& CFe;

    // Fills CFe from Leitor.Arquivo(); true whenever it returns. An item
    // number that is not a number and a malformed dEmi or hEmi raise
    // platform::EConvertError, leaving what was read so far in the document;
    // a second infCFe, a second Signature beside it, or a signature block
    // out of its layout raise platform::Exception before anything is read.
    bool LerXml();

private:
    void LerInfCFe(const common::TTextoLeitor& infCFe);
    void LerIde();
    void LerEmit();
    void LerItens();
    void LerItem(TDetCollectionItem& item);
    void LerImposto(TImposto& imposto);
    void LerPgto();
    void LerObsFisco();
};

}  // namespace quorlen::sat
