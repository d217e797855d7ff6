#pragma once
// Which children named alike go with the document they stand beside (a
// note's protocol beside its NFe, its NFC-e supplement, a reply's own
// protocols): one rule for the readers that step through a text's structure
// (LeitorElementos.h) and for those that walk the object model
// (DOMLeitura.h). A child goes with the document when it is of the
// document's namespace or of none: stored files assembled by hand wrap an NFe
// that declares its namespace in an nfeProc that declares none, and the
// protocol beside it is then of none. Those children keep their document
// order, so the first of them is the document's whichever namespace it is
// in. One of another namespace belongs to another document wherever it
// stands, and is never read for this one.
#include <string_view>
#include <vector>

namespace quorlen::common {

// Of the children given in document order, those that go with a document of
// the namespace `ns` ("" for none), of ns or of none, in document order.
// namespaceDe gives a child's namespace URI.
template <typename Elemento, typename NamespaceDe>
std::vector<Elemento> FilhosDoNamespaceDoDocumento(const std::vector<Elemento>& filhos, std::string_view ns,
                                                   NamespaceDe namespaceDe) {
    std::vector<Elemento> doDocumento;
    for (const Elemento& filho : filhos) {
        const auto uri = namespaceDe(filho);
        if (uri == ns || uri.empty()) doDocumento.push_back(filho);
    }
    return doDocumento;
}

}  // namespace quorlen::common
