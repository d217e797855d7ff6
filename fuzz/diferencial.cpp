// The readers against libxml2's tree of the same bytes, parsed through the
// library's door with the encoding its mark or declaration gives (no DTD, no
// entity, no network): the structure every reader steps through, made over
// the characters the program decodes from the bytes (platform::DecodeXml, as
// the signature check and every reader decode them), must hold the
// elements, names, attributes and texts the tree holds, line ends as XML
// reads them (EstruturaNaArvore.h), and the NF-e reader must take every
// field the tree holds in the signed element into its member (ValoresNFe.h).
// A text the door refuses is compared with nothing; a text the program
// refuses (an encoding it does not read) is an answer.
//
// Beside libFuzzer's changes of bytes, the target changes the markup where
// a signature does not see it (MutacoesXml.h): blanks inside tags, wrappers
// holding an element of their own name, character references in texts and
// attributes, texts split into CDATA sections, line ends in texts and
// attributes, and the whole text in another encoding its declaration names.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/Alvo.h"
#include "fuzz/EstruturaNaArvore.h"
#include "fuzz/MutacoesXml.h"
#include "fuzz/ValoresNFe.h"
#include "platform/XmlEncoding.h"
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
    const std::string_view bytes = quorlen::fuzz::Texto(dados, tamanho);
    std::string texto;
    quorlen::platform::XmlDocPtr documento;
    try {
        texto = quorlen::platform::DecodeXml(std::string(bytes));
        documento = quorlen::platform::ParseOutsideXml(bytes);
    } catch (const quorlen::platform::Exception&) {
        return 0;
    }
    quorlen::fuzz::CompararEstrutura(texto, documento.get());
    quorlen::fuzz::CompararValoresDaNota(texto, documento.get());
    return 0;
}
