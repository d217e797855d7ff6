#pragma once
// Where the elements of a reader's text lie, as a parser sees them, for the
// readers of signed documents. A signature covers one element: every field is
// read inside it, and the signature block, the supplement and the protocol as
// children of the elements that hold it. An element ends at the first end tag
// of its name after it: no element of the fiscal layouts holds one of its own
// name. Nothing written beside them
// (before the signed element, inside a sibling, in a comment) is ever taken
// for a field, while a signature check would still say the document holds.
// The stretches given share the text's document and its tag index.
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// The first element named `nome` in document order, as the signature check
// finds it: from its start tag through the first end tag of its name after
// it (a signed element holds no other of its name), or its empty-element tag
// alone. Empty when the text has none, or it never closes.
TTextoLeitor PrimeiroElemento(const TTextoLeitor& texto, std::string_view nome);

// The element of `texto` that holds `elemento` (a stretch of the same text,
// from a start tag through its end tag) as one of its children. Empty when
// none does (elemento is the root) or the markup around it does not close.
TTextoLeitor ElementoPai(const TTextoLeitor& texto, const TTextoLeitor& elemento);

// The first child element named `nome` of the element `pai`, passing over
// its child `lido` (empty, or one of pai's children, such as the large signed
// element read apart) without looking inside it: an element inside another
// child is none of pai's. Empty when pai has no such child.
TTextoLeitor ElementoFilho(const TTextoLeitor& pai, std::string_view nome, const TTextoLeitor& lido = {});

// The element up to where its child `filho` (a stretch of it) starts: the
// fields it holds itself before that child, none of the child's. The whole
// element when filho is empty or no stretch of it.
TTextoLeitor AntesDoFilho(const TTextoLeitor& elemento, const TTextoLeitor& filho);

// Every child element named `nome` of the element `pai`, in document order;
// an element inside another child is none of pai's.
std::vector<TTextoLeitor> ElementosFilhos(const TTextoLeitor& pai, std::string_view nome);

// The element's name as its start tag writes it; empty for an empty text.
std::string_view NomeDoElemento(const TTextoLeitor& elemento);

// Gives a reader its whole document back however its reading ends, for a
// reader that reads the elements of its document one at a time.
class DocumentoRestaurado {
public:
    explicit DocumentoRestaurado(TLeitor& leitor) : FLeitor(leitor), FDocumento(leitor.Arquivo()) {}
    DocumentoRestaurado(const DocumentoRestaurado&) = delete;
    DocumentoRestaurado& operator=(const DocumentoRestaurado&) = delete;
    ~DocumentoRestaurado() { FLeitor.SetElemento(FDocumento); }

    const TTextoLeitor& Documento() const { return FDocumento; }

private:
    TLeitor& FLeitor;
    const TTextoLeitor FDocumento;
};

}  // namespace quorlen::common
