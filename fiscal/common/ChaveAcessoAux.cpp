/*
 * Pads with zeros by cutting the tail of an over-long string, so surplus leading digits and a long
 * value's minus sign drop out; searching is left to platform::Pos.
 */
#include "fiscal/common/ChaveAcessoAux.h"

#include "platform/Text.h"

namespace quorlen::common {

std::string NumeroComZerosFixo(long long valor, int largura) {
    if (largura <= 0) return {};
    const std::string texto = std::string(static_cast<size_t>(largura), '0') + std::to_string(valor);
    return texto.substr(texto.size() - static_cast<size_t>(largura));
}

int PosicaoAPartirDe(std::string_view parte, std::string_view texto, int inicio) {
    return platform::Pos(parte, texto, inicio);
}

}  // namespace quorlen::common
