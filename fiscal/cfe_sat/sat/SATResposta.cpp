/*
 * Splits a device answer at each "|" and turns the leading fields into typed members, with the
 * message fields one place further on when an error code comes third.
 */
#include "fiscal/cfe_sat/sat/SATResposta.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

namespace quorlen::sat {

namespace {

// An empty field keeps its place, so "1||" gives three entries, the last two empty.
std::vector<std::string> Campos(const std::string& texto) {
    std::vector<std::string> campos;
    if (texto.empty()) return campos;
    size_t inicio = 0;
    for (size_t barra; (barra = texto.find('|', inicio)) != std::string::npos; inicio = barra + 1)
        campos.push_back(texto.substr(inicio, barra - inicio));
    campos.push_back(texto.substr(inicio));
    return campos;
}

bool CodigoDeErro(const std::string& campo) {
    const std::string texto = platform::Trim(campo);
    return texto.size() == 4 && platform::StrIsNumber(texto);
}

}  // namespace

void TDAZoSATResposta::SetRetornoStr(const std::string& AValue) {
    Clear();
    FRetornoStr = AValue;
    FRetornoLst = Campos(AValue);
    const size_t n = FRetornoLst.size();
    if (n > 1) {
        numeroSessao = platform::StrToIntDef(FRetornoLst[0], 0);
        codigoDeRetorno = platform::StrToIntDef(FRetornoLst[1], 0);
    }
    size_t i = 2;
    if (n >= 3 && CodigoDeErro(FRetornoLst[2])) {
        codigoDeErro = platform::StrToIntDef(FRetornoLst[2], 0);
        i = 3;
    }
    // The message needs two more fields after it: five fields are enough without an error code,
    // six are needed with one. Otherwise codigoSEFAZ and mensagemSEFAZ keep their cleared values.
    if (i + 2 < n) {
        mensagemRetorno = platform::Trim(FRetornoLst[i]);
        codigoSEFAZ = platform::StrToIntDef(FRetornoLst[i + 1], 0);
        mensagemSEFAZ = platform::Trim(FRetornoLst[i + 2]);
    } else {
        mensagemRetorno = AValue;
    }
}

}  // namespace quorlen::sat
