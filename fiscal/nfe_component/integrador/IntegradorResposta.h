#pragma once
// TIntegradorResposta: the integrator's status block that any reply of the
// fiscal integrator may carry, inside its Integrador element:
//   <Integrador><Identificador><Valor>session</Valor></Identificador>
//     <IntegradorResposta><Codigo>..</Codigo><Valor>..</Valor></IntegradorResposta> ...
// The code "EE" is the integrator's own error.
#include <cstdint>
#include <string>

#include "fiscal/common/leitura/Leitor.h"

namespace quorlen::nfecomp {

class TIntegradorResposta {
public:
    int32_t Identificador = 0;
    std::string Codigo;
    std::string Valor;

    void Clear();
    // Reads the block when the text has an Integrador element (the element
    // names compared exactly, the fields inside them in any letter case);
    // what the text lacks keeps its earlier value.
    void LerResposta(const std::string& XML);

private:
    common::TLeitor FLeitor;
};

}  // namespace quorlen::nfecomp
