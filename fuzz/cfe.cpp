// The CF-e reader over any bytes, as a text and as a file of any encoding;
// what it read is then written as the full coupon, as the sale data and in
// the INI form.
#include "fiscal/cfe_sat/cfe/CFe.h"

#include <string>

#include "fiscal/cfe_sat/ini/CFeIni.h"
#include "fuzz/Alvo.h"
#include "fuzz/DocumentoSAT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("cfe");
    using quorlen::fuzz::Executar;
    quorlen::fuzz::LerTextoEArquivo<quorlen::sat::TCFe>(std::string(quorlen::fuzz::Texto(dados, tamanho)), pasta,
                                                        [](quorlen::sat::TCFe& cfe) {
                                                            Executar([&] { cfe.GerarXML(false); });
                                                            Executar([&] { cfe.GerarXML(true); });
                                                            Executar([&] { quorlen::sat::GerarIniCFe(cfe); });
                                                        });
    return 0;
}
