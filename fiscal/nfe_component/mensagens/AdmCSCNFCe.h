#pragma once
// TAdmCSCNFCe: the request of the NFC-e security-code administration
// (admCscNFCe): query, new code or revocation of one code.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"

namespace quorlen::nfecomp {

class TAdmCSCNFCe {
public:
    std::string Versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    nfe::TpcnIndOperacao indOP = nfe::TpcnIndOperacao::ioConsultaCSC;
    std::string raizCNPJ;
    int32_t idCsc = 0;
    std::string codigoCsc;

    // One line, no declaration; the code to revoke is written only for a
    // revocation, its number with six digits. Texts are escaped.
    std::string GerarXML() const;
    // The current time "yyyymmddhhnnss" + "-ped-csc.xml".
    std::string ObterNomeArquivo() const;
};

}  // namespace quorlen::nfecomp
