// The NF-e INI form over any text: read into a note, then written in the INI
// form and as the document.
#include "fiscal/nfe_component/ini/NFeIni.h"

#include <string>

#include "fiscal/nfe/escrita/NFeW.h"
#include "fiscal/nfe/modelo/NFe.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    // A text without INI marks names a file: only INI texts are read here.
    if (texto.find('[') == std::string::npos || texto.find(']') == std::string::npos ||
        texto.find('=') == std::string::npos)
        return 0;
    const quorlen::nfecomp::TConfiguracoesNFeIni configuracoes;
    quorlen::nfe::TNFe nfe;
    quorlen::fuzz::Executar([&] { quorlen::nfecomp::LerNFeIni(texto, nfe, configuracoes); });
    quorlen::fuzz::Executar([&] { quorlen::nfecomp::GerarNFeIni(nfe, configuracoes); });
    quorlen::fuzz::Executar([&] {
        quorlen::nfe::TNFeW escritor(nfe);
        escritor.GerarXml();
    });
    return 0;
}
