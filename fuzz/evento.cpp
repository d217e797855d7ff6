// The event reader over any bytes: as a text, as the authority's reply, and as
// a file of any encoding.
#include <fstream>
#include <string>

#include "fiscal/nfe/eventos/EventoNFe.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const quorlen::fuzz::PastaTemporaria pasta("evento");
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    quorlen::fuzz::Executar([&] {
        quorlen::nfe::TEventoNFe evento;
        evento.LerXMLFromString(texto);
    });
    quorlen::nfe::TRetEventoNFe retorno;
    retorno.XmlRetorno = texto;
    retorno.LerXml();

    const auto arquivo = pasta / "evento.xml";
    std::ofstream(arquivo, std::ios::binary) << texto;
    quorlen::fuzz::Executar([&] {
        quorlen::nfe::TEventoNFe evento;
        evento.LerXML(arquivo);
    });
    return 0;
}
