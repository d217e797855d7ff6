#pragma once
// TretEnvDFe: reads the asynchronous batch reply (retEnviNFe): the header and
// the receipt group infRec. LerXml never raises: an empty or unparseable text
// gives false, a reply without infRec leaves infRec as it was.
#include <cstdint>
#include <string>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TInfRec {
public:
    std::string nRec;
    platform::TDateTime dhRecbto = 0;
    int32_t tMed = 0;
};

class TretEnvDFe {
public:
    std::string versao;
    common::TDAZoTipoAmbiente tpAmb = common::TDAZoTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    TInfRec infRec;
    std::string XmlRetorno;

    bool LerXml();
};

}  // namespace quorlen::nfecomp
