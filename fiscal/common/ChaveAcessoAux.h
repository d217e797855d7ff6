#pragma once
// The second family of key and field helpers that the field writer, the field
// reader and the distribution request call. Each twin answers exactly as the
// routine it is named after, so it simply forwards to it.
#include <string>
#include <string_view>

#include "fiscal/common/ChaveAcesso.h"
#include "fiscal/common/validacao/ValidadoresCampos.h"

namespace quorlen::common {

inline bool CalcularDigitoChaveAcesso(int& digito, std::string_view texto) {
    return CalcularDigitoChaveAcessoDFe(digito, texto);
}
inline bool ChaveAcessoValidaAux(std::string_view chave) { return ChaveAcessoValida(chave); }
inline std::string ModeloDaChaveAux(std::string_view chave) { return ModeloDaChave(chave); }
inline std::string CNPJCPFDaChaveAux(std::string_view chave) { return CNPJCPFDaChave(chave); }
inline int SerieDaChaveAux(std::string_view chave) { return SerieDaChave(chave); }
inline int TipoEmissaoDaChaveAux(std::string_view chave) { return TipoEmissaoDaChave(chave); }
inline bool AnoMesValidoAux(std::string_view texto) { return AnoMesValido(texto); }
inline bool CodigoUFValidoAux(int codigo) { return CodigoUFValido(codigo); }
inline bool CNPJValidoAux(std::string_view cnpj) { return CNPJValido(cnpj); }
inline bool CPFValidoAux(std::string_view cpf) { return CPFValido(cpf); }
inline bool SomenteDigitosAux(std::string_view texto) { return SomenteDigitos(texto); }

// width zeros followed by the decimal value, of which the last width characters
// are kept: 42 at width 5 is "00042", 1234567 at width 5 is "34567".
std::string NumeroComZerosFixo(long long valor, int largura);

// 1-based position of the first occurrence of parte in texto at or after
// inicio; 0 when there is none, when parte is empty or inicio is below 1.
int PosicaoAPartirDe(std::string_view parte, std::string_view texto, int inicio);

}  // namespace quorlen::common
