#pragma once
// TConsReciDFe: the receipt query (consReci + group suffix, consReciNFe for
// the NF-e), written through the field writer so that a receipt of the wrong
// length is reported as an alert.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"

namespace quorlen::nfecomp {

class TConsReciDFe {
public:
    // ANameSpace is the attribute text as it stands (xmlns="…").
    TConsReciDFe(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupoMsg);

    common::TGerador Gerador;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string nRec;

    // The text goes to Gerador.ArquivoFormatoXML; true when the writer raised
    // no alert (a receipt must have 15 characters).
    bool GerarXML();
    // The digits of nRec + "-ped-rec.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string FVersao;
    std::string FNameSpace;
    std::string FtagGrupoMsg;
};

}  // namespace quorlen::nfecomp
