// Decompression over any bytes: what comes out is never more than the limit
// asked for, and whatever is compressed decompresses to itself.
#include <string>

#include "fuzz/Alvo.h"
#include "platform/Compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view bytes = quorlen::fuzz::Texto(dados, tamanho);
    constexpr size_t kLimite = 1u << 20;
    quorlen::fuzz::Executar([&] {
        quorlen::fuzz::Conferir(quorlen::platform::Decompress(bytes, kLimite).size() <= kLimite,
                                "the output stays within the limit");
    });
    quorlen::fuzz::Conferir(quorlen::platform::Decompress(quorlen::platform::CompressGzip(bytes)) == bytes,
                            "compressed bytes decompress to themselves");
    return 0;
}
