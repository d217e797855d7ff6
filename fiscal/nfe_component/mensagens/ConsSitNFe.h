#pragma once
// TConsSitNFe: the protocol query of one NF-e by its key (consSitNFe).
#include <string>

#include "fiscal/common/conversao/Conversao.h"

namespace quorlen::nfecomp {

class TConsSitNFe {
public:
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string chNFe;
    std::string Versao;

    std::string GerarXML() const;
    // The key's digits + "-ped-sit.xml".
    std::string ObterNomeArquivo() const;
};

}  // namespace quorlen::nfecomp
