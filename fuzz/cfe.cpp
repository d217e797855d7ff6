// The CF-e reader over any bytes, as a text and as a file of any encoding;
// what it read is then written as the full coupon, as the sale data and in
// the INI form.
#include "fiscal/cfe_sat/cfe/CFe.h"

#include <fstream>
#include <string>

#include "fiscal/cfe_sat/ini/CFeIni.h"
#include "fuzz/Alvo.h"

namespace {

void Escrever(quorlen::sat::TCFe& cfe) {
    quorlen::fuzz::Executar([&] { cfe.GerarXML(false); });
    quorlen::fuzz::Executar([&] { cfe.GerarXML(true); });
    quorlen::fuzz::Executar([&] { quorlen::sat::GerarIniCFe(cfe); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("cfe");
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    {
        quorlen::sat::TCFe cfe;
        quorlen::fuzz::Executar([&] { cfe.SetXMLString(texto); });
        Escrever(cfe);
    }
    const auto arquivo = pasta / "cfe.xml";
    std::ofstream(arquivo, std::ios::binary) << texto;
    quorlen::sat::TCFe cfe;
    quorlen::fuzz::Executar([&] { cfe.LoadFromFile(arquivo); });
    Escrever(cfe);
    return 0;
}
