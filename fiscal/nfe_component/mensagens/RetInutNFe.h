#pragma once
// TRetInutNFe: reads the voiding reply (retInutNFe), bare or inside a saved
// procInutNFe. LerXml never raises: an empty or unreadable text gives false.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TRetInutNFe {
public:
    std::string versao;
    std::string Id;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    std::string xJust;
    int32_t cUF = 0;
    int32_t ano = 0;
    std::string CNPJ;
    int32_t Modelo = 0;
    int32_t Serie = 0;
    int32_t nNFIni = 0;
    int32_t nNFFin = 0;
    platform::TDateTime dhRecbto = 0;
    std::string nProt;
    std::string XmlRetorno;

    bool LerXml();
};

}  // namespace quorlen::nfecomp
