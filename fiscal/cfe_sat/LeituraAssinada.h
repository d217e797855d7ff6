#pragma once
// What the readers of the SAT documents (the coupon and its cancellation)
// share about their signature. Only infCFe is signed: every field is read
// inside the first one, the element a signature check vouches for, and the
// signature block as a child of the document element that holds it. A group
// written anywhere else (before infCFe, in a sibling, in a comment) is never
// a field, while a check of the signature would still say it holds.
#include <string_view>

#include "fiscal/common/Signature.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::sat {

// The stretches of a document the readers read from; each empty when the
// document has none.
struct TPartesAssinadas {
    common::TTextoLeitor infCFe;
    common::TTextoLeitor assinatura;
};

// The first infCFe of the document, and the Signature child of the element
// named `raiz` (CFe, CFeCanc) that holds it; no signature when another
// element holds infCFe.
TPartesAssinadas PartesAssinadas(const common::TTextoLeitor& documento, std::string_view raiz);

// Fills signature from the signature block given (empty values when it is
// empty), which becomes the reader's document.
void LerAssinatura(common::TLeitor& leitor, const common::TTextoLeitor& assinatura, common::TSignature& signature);

}  // namespace quorlen::sat
