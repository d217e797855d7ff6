// The access key: every part reader over any text, and a key that validates
// carries the check digit its first 43 digits give.
#include <string>

#include "fiscal/common/ChaveAcesso.h"
#include "fuzz/Alvo.h"
#include "platform/Text.h"

namespace common = quorlen::common;
using quorlen::fuzz::Executar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view chave = quorlen::fuzz::Texto(dados, tamanho);
    common::ModeloDaChave(chave);
    common::CodigoUFDaChave(chave);
    common::CNPJCPFDaChave(chave);
    common::SerieDaChave(chave);
    Executar([&] { common::CodigoNumericoDaChave(chave); });
    common::TipoEmissaoDaChave(chave);
    common::CompletarSerie(true, chave);
    int digito = 0;
    common::CalcularDigitoChaveAcessoDFe(digito, chave);
    if (common::ChaveAcessoValida(chave)) {
        const std::string digitos = quorlen::platform::OnlyNumber(chave);
        quorlen::fuzz::Conferir(common::CalcularDigitoChaveAcessoDFe(digito, digitos.substr(0, 43)) &&
                                    digito == common::DigitoDaChave(chave),
                                "a valid key carries the digit of its first 43 digits");
    }
    return 0;
}
