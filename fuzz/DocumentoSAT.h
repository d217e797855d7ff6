#pragma once
// What the targets of the SAT documents share: the bytes read into a fresh
// document as a text and as a file of any encoding, each reading followed by
// the writings the target asks for.
#include <fstream>
#include <string>

#include "fuzz/Alvo.h"

namespace quorlen::fuzz {

template <class Documento, class Escrever>
void LerTextoEArquivo(const std::string& texto, const PastaTemporaria& pasta, Escrever escrever) {
    {
        Documento documento;
        Executar([&] { documento.SetXMLString(texto); });
        escrever(documento);
    }
    const auto arquivo = pasta / "documento.xml";
    std::ofstream(arquivo, std::ios::binary) << texto;
    Documento documento;
    Executar([&] { documento.LoadFromFile(arquivo); });
    escrever(documento);
}

}  // namespace quorlen::fuzz
