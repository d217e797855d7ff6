#pragma once
// The signature block of a signed document as the signature check and an
// independent verifier read it: the one Signature element of the signature's
// namespace beside the signed element, each of its fields where the XML
// signature layout puts it (the certificate in KeyInfo's X509Data), and an
// element where that layout has none refused, as a verifier refuses it: a
// look-alike nested elsewhere or placed before the real element is never
// shown as the signature.
#include "fiscal/common/Signature.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// The Signature element of the signature's namespace that signs `assinado`
// (an element): the child of assinado's parent, else assinado's own child.
// Empty when there is none. Raises platform::Exception when assinado's
// parent holds more than one element named Signature, as the check refuses
// such a document.
TTextoLeitor AssinaturaDoElemento(const TTextoLeitor& assinado);

// Fills the four texts from the Signature element given (all empty when it
// is empty). Raises platform::Exception naming the element that stands where
// the signature layout has none.
void LerAssinatura(const TTextoLeitor& assinatura, TCamposAssinatura& campos);

}  // namespace quorlen::common
