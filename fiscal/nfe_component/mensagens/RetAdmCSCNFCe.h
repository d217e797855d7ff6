#pragma once
// TRetAdmCSCNFCe: reads the reply of the NFC-e security-code administration
// (retAdmCscNFCe) with its codes. LerXml never raises.
#include <cstdint>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "platform/OwnedList.h"

namespace quorlen::nfecomp {

class TRetdadosCscCollectionItem {
public:
    int32_t idCsc = 0;
    std::string codigoCsc;
};

using TRetdadosCscCollection = platform::OwnedList<TRetdadosCscCollectionItem>;

class TRetAdmCSCNFCe {
public:
    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    nfe::TpcnIndOperacao indOP = nfe::TpcnIndOperacao::ioConsultaCSC;
    int32_t cStat = 0;
    std::string xMotivo;
    TRetdadosCscCollection dadosCsc;
    std::string XmlRetorno;

    bool LerXml();
};

}  // namespace quorlen::nfecomp
