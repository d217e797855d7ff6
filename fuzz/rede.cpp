// The SAT network settings over any bytes, as a text and as a file: reading
// never raises, and what was read is written again. (Written and read once
// more, a text need not come out the same: blanks are collapsed before line
// breaks are taken out, so a break between two blanks leaves two.)
#include <fstream>
#include <string>

#include "fiscal/cfe_sat/rede/Rede.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("rede");
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    quorlen::fuzz::Executar([&] {
        quorlen::sat::TRede rede;
        rede.SetXMLString(texto);
        quorlen::sat::TRede relida;
        relida.SetXMLString(rede.AsXMLString());
    });

    const auto arquivo = pasta / "rede.xml";
    std::ofstream(arquivo, std::ios::binary) << texto;
    quorlen::fuzz::Executar([&] { quorlen::sat::TRede().LoadFromFile(arquivo); });
    return 0;
}
