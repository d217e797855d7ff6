// The CF-e cancellation reader over any bytes, as a text and as a file of any
// encoding; what it read is then written whole and as the request.
#include "fiscal/cfe_sat/canc/CFeCanc.h"

#include <string>

#include "fuzz/Alvo.h"
#include "fuzz/DocumentoSAT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("cfecanc");
    using quorlen::fuzz::Executar;
    quorlen::fuzz::LerTextoEArquivo<quorlen::sat::TCFeCanc>(std::string(quorlen::fuzz::Texto(dados, tamanho)), pasta,
                                                            [](quorlen::sat::TCFeCanc& canc) {
                                                                Executar([&] { canc.GerarXML(false); });
                                                                Executar([&] { canc.GerarXML(true); });
                                                            });
    return 0;
}
