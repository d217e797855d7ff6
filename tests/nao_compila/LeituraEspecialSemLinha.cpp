// Must not build: a special of the reader whose tag names no row of its
// table. The reader would never call it and would read the row as any other,
// so the build stops and says so.
#include <string>

#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/common/tabelas/Leitura.h"

namespace quorlen::common::tabelas {

struct TLidoComEspecial {
    std::string CFOP;
};

constexpr Campo<TLidoComEspecial> kLidoComEspecial[] = {
    Valor("T01", "CFOP", tcEsp, 4, 4, 1, &TLidoComEspecial::CFOP, "CFOP"),
};

void SoDigitos(common::TLeitor&, TLidoComEspecial&, const Campo<TLidoComEspecial>&) {}

constexpr leitura::EspecialLeitura<TLidoComEspecial> kCFOPComOutraTag[] = {{"CFOp", &SoDigitos}};

void LerComEspecial(common::TLeitor& leitor, TLidoComEspecial& lido) {
    leitura::LerCampos<TLidoComEspecial>(leitor, lido, leitura::kTabelaLida<kLidoComEspecial, kCFOPComOutraTag>, 4.00);
}

}  // namespace quorlen::common::tabelas
