#include "bench/EstadoDoAlocador.h"

#include <malloc.h>

#include <cstdlib>

namespace quorlen::bench {

void ApararAlocador() {
    // Touching the blocks would only time the kernel handing out pages the
    // heap never sees: what leaves the heap trimmed is their release and the
    // trim.
    constexpr size_t kBloco = size_t{64} << 20;
    void* blocos[3];
    for (void*& bloco : blocos) benchmark::DoNotOptimize(bloco = std::malloc(kBloco));
    for (void* bloco : blocos) std::free(bloco);
    malloc_trim(0);
}

}  // namespace quorlen::bench
