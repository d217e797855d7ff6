// The readers against libxml2's tree of the same text, parsed through the
// library's door as the signature check parses it (UTF-8, no DTD, no entity,
// no network): the structure every reader steps through must hold the
// elements, names, attributes and texts the tree holds
// (EstruturaNaArvore.h), and the NF-e reader must take every field the tree
// holds in the signed element into its member (ValoresNFe.h). Both read the
// text with its line ends as a parser reads them: a reader keeps a CR
// written in a text as written where the canonical form has LF, and the
// comparisons are then exact. A text the door refuses is compared with
// nothing; a text the reader refuses is an answer.
//
// Beside libFuzzer's changes of bytes, the target changes the markup where
// a signature does not see it (MutacoesXml.h): blanks inside tags, wrappers
// holding an element of their own name, character references in texts and
// attributes, texts split into CDATA sections.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/Alvo.h"
#include "fuzz/EstruturaNaArvore.h"
#include "fuzz/MutacoesXml.h"
#include "fuzz/ValoresNFe.h"
#include "platform/XmlParse.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* dados, size_t tamanho, size_t maximo);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* dados, size_t tamanho, size_t maximo, unsigned int semente) {
    quorlen::fuzz::Sorte sorte(semente);
    // A third of the changes are libFuzzer's own, of bytes.
    if (sorte() % 3 == 0) return LLVMFuzzerMutate(dados, tamanho, maximo);
    std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    if (!quorlen::fuzz::MudarMarcacao(texto, sorte) || texto.size() > maximo)
        return LLVMFuzzerMutate(dados, tamanho, maximo);
    std::memcpy(dados, texto.data(), texto.size());
    return texto.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto = quorlen::fuzz::ComoArvore(quorlen::fuzz::Texto(dados, tamanho));
    quorlen::platform::XmlDocPtr documento;
    try {
        documento = quorlen::platform::ParseOutsideXml(texto, "UTF-8");
    } catch (const quorlen::platform::Exception&) {
        return 0;
    }
    quorlen::fuzz::CompararEstrutura(texto, documento.get());
    quorlen::fuzz::CompararValoresDaNota(texto, documento.get());
    return 0;
}
