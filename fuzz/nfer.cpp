// The NF-e reader over any text, as the component hands it a document.
#include "fiscal/nfe/modelo/NFe.h"
#include "fiscal/nfe/leitura/NFeR.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    quorlen::nfe::TNFe nfe;
    quorlen::nfe::TNFeR leitor(nfe);
    quorlen::fuzz::Executar([&] {
        leitor.Leitor.SetArquivo(std::string(quorlen::fuzz::Texto(dados, tamanho)));
        leitor.LerXml();
    });
    return 0;
}
