// The CF-e INI form over any text: read into a coupon, then written as the
// full coupon and in the INI form again.
#include "fiscal/cfe_sat/ini/CFeIni.h"

#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    // A text without INI marks names a file: only INI texts are read here.
    if (texto.find('[') == std::string::npos || texto.find(']') == std::string::npos ||
        texto.find('=') == std::string::npos)
        return 0;
    quorlen::sat::TCFe cfe;
    quorlen::fuzz::Executar([&] { cfe.LoadFromIni(texto); });
    quorlen::fuzz::Executar([&] { cfe.GerarXML(false); });
    quorlen::fuzz::Executar([&] { quorlen::sat::GerarIniCFe(cfe); });
    return 0;
}
