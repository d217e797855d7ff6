#pragma once
// TDAZoSATResposta: a device answer split into its fields. The answer is a
// text of fields separated by "|", with no quoting: the session number, the
// return code, an optional four-digit error code, the message, the tax
// authority's code and message, then what the command returns.
#include <cstdint>
#include <string>
#include <vector>

namespace quorlen::sat {

class TDAZoSATResposta {
public:
    int32_t numeroSessao = 0;
    int32_t codigoDeRetorno = 0;
    int32_t codigoDeErro = 0;
    std::string mensagemRetorno;
    int32_t codigoSEFAZ = 0;
    std::string mensagemSEFAZ;

    // The fields, in order (none for an empty answer).
    const std::vector<std::string>& RetornoLst() const { return FRetornoLst; }
    const std::string& RetornoStr() const { return FRetornoStr; }
    // Clears, keeps the answer and splits it. Session and return code come
    // from the first two fields (0 when not a number) once there are two;
    // with the message and the tax authority's two fields present the message
    // is field 2, or 3 after an error code, else it is the whole answer.
    void SetRetornoStr(const std::string& AValue);

    void Clear() { *this = TDAZoSATResposta{}; }

private:
    std::vector<std::string> FRetornoLst;
    std::string FRetornoStr;
};

}  // namespace quorlen::sat
