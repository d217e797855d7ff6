#pragma once
// TConsCad: the taxpayer-registry query (ConsCad) for one state, by state
// registration, else CNPJ, else CPF.
#include <string>

namespace quorlen::nfecomp {

class TConsCad {
public:
    std::string UF;
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    std::string Versao;

    // One line, no declaration; values are escaped.
    std::string GerarXML() const;
};

}  // namespace quorlen::nfecomp
