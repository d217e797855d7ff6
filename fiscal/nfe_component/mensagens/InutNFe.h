#pragma once
// TinutNFe: the voiding request of a range of NF-e numbers (inutNFe), written
// for the web service and read back from a saved request or procInutNFe.
#include <cstdint>
#include <string>

#include "fiscal/common/Signature.h"
#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe_component/mensagens/RetInutNFe.h"

namespace quorlen::nfecomp {

class TinutNFe {
public:
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    int32_t cUF = 0;
    int32_t ano = 0;
    std::string CNPJ;
    int32_t modelo = 0;
    int32_t serie = 0;
    int32_t nNFIni = 0;
    int32_t nNFFin = 0;
    std::string xJust;
    std::string ID;
    std::string Versao;
    TRetInutNFe RetInutNFe;
    common::TSignature signature;
    std::string XML;

    // One line, no declaration. Sets ID and takes a four-digit ano down to
    // two digits; the Signature block follows infInut when signature.URI is
    // set. xJust is escaped.
    std::string GerarXML();
    // Read a saved request or procInutNFe; false (never an exception) when it
    // cannot be read.
    bool LerXML(const std::string& CaminhoArquivo);
    bool LerXMLFromString(const std::string& AXML);
    // The digits of ID + "-ped-inu.xml".
    std::string ObterNomeArquivo() const;
};

}  // namespace quorlen::nfecomp
