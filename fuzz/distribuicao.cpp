// The distribution reply over any bytes: cut out of its SOAP reply and
// decoded as the service does, and read as it stands.
#include "fuzz/Distribuicao.h"

#include <string>

#include "fiscal/common/xml/XmlTexto.h"
#include "fiscal/nfe_component/webservices/ConteudoXml.h"
#include "fuzz/Alvo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string texto(quorlen::fuzz::Texto(dados, tamanho));
    std::string resultado = quorlen::nfecomp::PrimeiroConteudo(texto, {"nfeDistDFeInteresseResult", "nfeResultMsg"});
    if (resultado.find('<') == std::string::npos) resultado = quorlen::common::DecodificarTextoXmlExato(resultado);
    if (!resultado.empty()) quorlen::fuzz::LerDistribuicao(resultado);
    quorlen::fuzz::LerDistribuicao(texto);
    return 0;
}
