#pragma once
// TRetConsSitNFe: reads the protocol-query reply (retConsSitNFe; the
// synchronous batch reply too): the header, the authorisation protocol into
// protNFe, the cancellation group into retCancNFe and every procEventoNFe
// into procEventoNFe. LerXml never raises.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/eventos/RetEventoNFe.h"
#include "fiscal/nfe_component/mensagens/ProcDFe.h"
#include "platform/DateTime.h"
#include "platform/OwnedList.h"

namespace quorlen::nfecomp {

class TRetCancNFe {
public:
    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    std::string chNFE;
    platform::TDateTime dhRecbto = 0;
    // Its UTC offset (see FusoDoMomento).
    std::string FusoDhRecbto;
    std::string nProt;
};

class TRetEventoNFeCollectionItem {
public:
    nfe::TRetEventoNFe RetEventoNFe;
};

using TRetEventoNFeCollection = platform::OwnedList<TRetEventoNFeCollectionItem>;

class TRetConsSitNFe {
public:
    // Versao is the service's layout version, written by protNFe.
    explicit TRetConsSitNFe(const std::string& Versao);

    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    platform::TDateTime dhRecbto = 0;
    std::string chNfe;
    std::string nRec;
    TProcDFe protNFe;
    std::string XMLprotNFe;
    TRetCancNFe retCancNFe;
    std::string XmlRetorno;
    // The zone the protocol's, the cancellation's and the events' moments
    // written without an offset stand in, for the state of the key; without
    // one, the program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Null until a reading reaches the events; each such reading makes a new list.
    TRetEventoNFeCollection* procEventoNFe() const { return FprocEventoNFe.get(); }

    bool LerXml();

private:
    std::unique_ptr<TRetEventoNFeCollection> FprocEventoNFe;
};

}  // namespace quorlen::nfecomp
