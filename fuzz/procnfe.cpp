// The protocol wrapper over any saved reply: read as a receipt-query reply and
// as a status-query reply, joined to a fixed NF-e.
#include <fstream>
#include <string>

#include "fiscal/nfe/modelo/ProcNFe.h"
#include "fuzz/Alvo.h"

namespace {

constexpr const char* kNFe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<infNFe versao=\"4.00\" Id=\"NFe35240311222333000181550010000000011000000015\"><ide><cUF>35</cUF></ide>"
    "</infNFe></NFe>\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("procnfe");
    static const bool notaEscrita = static_cast<bool>(std::ofstream(pasta / "nfe.xml", std::ios::binary) << kNFe);
    (void)notaEscrita;
    const auto resposta = pasta / "resposta.xml";
    std::ofstream(resposta, std::ios::binary) << quorlen::fuzz::Texto(dados, tamanho);
    for (const bool recibo : {true, false}) {
        quorlen::nfe::TProcNFe proc;
        proc.Versao = "4.00";
        proc.PathNFe = (pasta / "nfe.xml").string();
        (recibo ? proc.PathRetConsReciNFe : proc.PathRetConsSitNFe) = resposta.string();
        quorlen::fuzz::Executar([&] { proc.GerarXML(); });
    }
    return 0;
}
