#pragma once
// TExpandeLogoMarcaConfig: where a printout places an expanded logo.
#include <cstdint>

namespace quorlen::nfecomp {

struct TExpandeLogoMarcaConfig {
    int32_t Altura = 0;
    int32_t Esquerda = 0;
    int32_t Topo = 0;
    int32_t Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

}  // namespace quorlen::nfecomp
