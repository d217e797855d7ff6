#pragma once
// What the readers of the SAT documents (the coupon and its cancellation)
// share about their signature. Only infCFe is signed: every field is read
// inside the one infCFe the signature names, and the signature block as the
// child of the document element that holds it. A group written anywhere
// else (before infCFe, in a sibling, in a comment) is never a field, while a
// check of the signature would still say it holds; a second infCFe, signed
// or not, leaves no way to tell which one the signature covers, and the
// document is refused before anything is read.
#include <string>
#include <string_view>

#include "fiscal/common/Signature.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::sat {

// The stretches of a document the readers read from; each empty when the
// document has none.
struct TPartesAssinadas {
    common::TTextoLeitor infCFe;
    common::TTextoLeitor assinatura;
    // The signature block's fields, read as a verifier reads them (all
    // empty without one).
    common::TCamposAssinatura campos;
};

// The document's one infCFe, and the Signature of the signature's namespace
// that signs it (common::AssinaturaDoElemento) when the element holding
// infCFe is named `raiz` (CFe, CFeCanc); no signature when another element
// holds infCFe. Raises platform::Exception, before the caller reads a
// field, when the document holds more than one infCFe (under any prefix,
// anywhere) or more than one Signature beside it, or the signature block has
// an element where its layout has none (common::LerAssinatura).
TPartesAssinadas PartesAssinadas(const common::TTextoLeitor& documento, std::string_view raiz);

}  // namespace quorlen::sat
