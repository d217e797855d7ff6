// The CF-e cancellation reader over any bytes, as a text and as a file of any
// encoding; what it read is then written whole and as the request.
#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include <fstream>
#include <string>

#include "fuzz/Alvo.h"

namespace {

void Escrever(quorlen::sat::TCFeCanc& canc) {
    quorlen::fuzz::Executar([&] { canc.GerarXML(false); });
    quorlen::fuzz::Executar([&] { canc.GerarXML(true); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("cfecanc");
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    {
        quorlen::sat::TCFeCanc canc;
        quorlen::fuzz::Executar([&] { canc.SetXMLString(texto); });
        Escrever(canc);
    }
    const auto arquivo = pasta / "cfecanc.xml";
    std::ofstream(arquivo, std::ios::binary) << texto;
    quorlen::sat::TCFeCanc canc;
    quorlen::fuzz::Executar([&] { canc.LoadFromFile(arquivo); });
    Escrever(canc);
    return 0;
}
