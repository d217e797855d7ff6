// The event INI form over any text: read, then written as the request.
#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    // A text without INI marks names a file: only INI texts are read here.
    if (texto.find('[') == std::string::npos || texto.find('=') == std::string::npos) return 0;
    for (const bool cce : {false, true}) {
        quorlen::nfe::TEventoNFe lote;
        quorlen::fuzz::Executar([&] {
            lote.LerFromIni(texto, cce);
            lote.GerarXml();
        });
    }
    return 0;
}
