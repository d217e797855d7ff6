// The documents of a distribution reply over any bytes: the input, gzipped
// and in base64, is the one docZip of a reply, under each schema the service
// names, so that the fuzzer works on the summaries, documents and events
// themselves rather than on their compression.
#include <string>

#include "fuzz/Alvo.h"
#include "fuzz/Distribuicao.h"
#include "platform/Base64.h"
#include "platform/Compression.h"

namespace {

constexpr const char* kSchemas[] = {"resNFe_v1.01.xsd", "resEvento_v1.01.xsd", "procNFe_v4.00.xsd",
                                    "procEventoNFe_v1.00.xsd"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string conteudo =
        quorlen::platform::EncodeBase64(quorlen::platform::CompressGzip(quorlen::fuzz::Texto(dados, tamanho)));
    for (const char* schema : kSchemas) {
        quorlen::fuzz::LerDistribuicao(
            "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
            "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000001</ultNSU>"
            "<maxNSU>000000000000001</maxNSU><loteDistDFeInt><docZip NSU=\"000000000000001\" schema=\"" +
            std::string(schema) + "\">" + conteudo + "</docZip></loteDistDFeInt></retDistDFeInt>");
    }
    return 0;
}
