#pragma once
// The elements of a reader's text as a parser sees them, for the readers of
// signed documents: steps through the document's structure (the first
// element of a name, an element's parent, its child of a name), never
// searches of the text. A signature covers one element: every field is read
// inside it, and the signature block, the supplement and the protocol as
// children of the elements that hold it. Nothing written beside them (before
// the signed element, inside a sibling, in a comment, in a wrapper of the
// same name) is ever taken for a field, while a signature check would still
// say the document holds. The texts given share the text's document and its
// structure.
#include <string_view>
#include <vector>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/leitura/LeitorTexto.h"

namespace quorlen::common {

// The first element named `nome` whose start tag lies in the text, in
// document order, as the signature check finds it. Empty when there is none.
TTextoLeitor PrimeiroElemento(const TTextoLeitor& texto, std::string_view nome);

// The first element named `nome` whatever the case of its letters whose start
// tag lies in the text, in document order, as an element of its document
// (a field as TLeitor::rCampo finds it); kNenhum when there is none.
uint32_t PrimeiroCampo(const TTextoLeitor& texto, std::string_view nome);

// The elements named `nome` whose start tags lie in the text, in document
// order.
std::vector<TTextoLeitor> ElementosNomeados(const TTextoLeitor& texto, std::string_view nome);

// The element that holds `elemento` (an element of the same document) as one
// of its children, when it lies in `texto`. Empty when none does (elemento is
// the root, or no element).
TTextoLeitor ElementoPai(const TTextoLeitor& texto, const TTextoLeitor& elemento);

// The first child element named `nome` of the element `pai`: an element
// inside another child is none of pai's. Empty when pai has no such child or
// is no element.
TTextoLeitor ElementoFilho(const TTextoLeitor& pai, std::string_view nome);

// The first child element named `nome` of the group `pai`, as an element of
// its document: of the element pai is, or, for a text of several elements
// (a document with its declaration), the first of those that lie in it that
// has the name. A whole document that is its root element is that element's
// text and the document at once: asked for its root's name, it gives the
// root. kNenhum when there is none. The next one of the name is the
// element's next sibling of the name (platform::XmlStructure::NextSiblingNamed).
uint32_t FilhoNomeado(const TTextoLeitor& pai, std::string_view nome);

// Every child element named `nome` of the element `pai`, in document order.
std::vector<TTextoLeitor> ElementosFilhos(const TTextoLeitor& pai, std::string_view nome);

// The children named `nome` (as their start tags write it) of the element
// `pai` that go with `documento`, the element they stand beside: the protocol
// beside a note's NFe, the supplement beside its infNFe, a reply's own
// protocols. Those of documento's namespace or of none, in document order
// (NamespaceDoDocumento.h); one of another namespace is never
// read for this document. FilhoDoDocumento gives the first, empty when there
// is none.
std::vector<TTextoLeitor> FilhosDoDocumento(const TTextoLeitor& pai, std::string_view nome,
                                            const TTextoLeitor& documento);
TTextoLeitor FilhoDoDocumento(const TTextoLeitor& pai, std::string_view nome, const TTextoLeitor& documento);

// The element up to where its child `filho` starts: the fields it holds
// itself before that child, none of the child's. The whole element when
// filho is empty or no part of it.
TTextoLeitor AntesDoFilho(const TTextoLeitor& elemento, const TTextoLeitor& filho);

// The element's qualified name as its start tag writes it, and its namespace
// URI; empty for a text that is no element.
std::string_view NomeDoElemento(const TTextoLeitor& elemento);
std::string NamespaceDoElemento(const TTextoLeitor& elemento);

// An attribute of the element's own start tag as XML gives it (references
// decoded), trimmed; empty when the element lacks it or the text is no
// element. Never the attribute of an element inside it.
std::string AtributoDoElemento(const TTextoLeitor& elemento, std::string_view nome);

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
