#pragma once
// TCFeCancR: reads the XML text of a CF-e cancellation into a TCFeCanc. It
// steps through the document's structure: every group, field and attribute
// is read inside the one infCFe the signature names (infCFe's attributes
// from its own start tag), and the signature block as a child of the
// CFeCanc holding it (LeituraAssinada.h): a text without infCFe gives no
// field, and one with two is refused before anything is read.
#include "fiscal/cfe_sat/canc/CFeCanc.h"
#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::sat {

class TCFeCancR {
public:
    // Binds the reader to the document it fills; the document is not owned.
    explicit TCFeCancR(TCFeCanc& AOwner) : CFeCanc(AOwner) {}
    TCFeCancR(const TCFeCancR&) = delete;
    TCFeCancR& operator=(const TCFeCancR&) = delete;

    // Holds the document text.
    common::TLeitor Leitor;
    TCFeCanc& CFeCanc;

    // Clears CFeCanc and fills it from Leitor.Arquivo(); absent groups leave
    // what Clear left. Always true; a date or time that is not digits raises
    // the field reader's conversion error, leaving what was read so far; a
    // second infCFe, a second Signature beside it, or a signature block
    // out of its layout raise platform::Exception before CFeCanc is touched.
    bool LerXml();

private:
    void LerInfCFe(const common::TTextoLeitor& infCFe);
    void LerIde();
    void LerEmit();
    void LerDest();
    void LerTotal();
    void LerInfAdic();
};

}  // namespace quorlen::sat
