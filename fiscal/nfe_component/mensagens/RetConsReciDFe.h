#pragma once
// TRetConsReciDFe: reads the receipt-query reply (retConsReci + group tag)
// with the field reader: the header and, when the batch was processed (104),
// one ProtDFe item per protocol group of the root, in document order. The
// reply goes into Leitor before LerXML; LerXML never raises. A header field
// is the first element of its name before the protocols, a protocol's field
// the first of its name in its infProt.
#include <cstdint>
#include <optional>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/Leitor.h"
#include "platform/DateTime.h"
#include "platform/OwnedList.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

class TProtDFeCollectionItem {
public:
    std::string Id;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chDFe;
    platform::TDateTime dhRecbto = 0;
    // Its UTC offset ("-03:00"): the protocol's own, else that of the zone the
    // reader was given, for the state of the key.
    std::string FusoDhRecbto;
    std::string nProt;
    std::string digVal;
    int32_t cStat = 0;
    std::string xMotivo;
    std::string XMLprotDFe;
    int32_t cMSg = 0;
    std::string xMsg;
};

using TProtDFeCollection = platform::OwnedList<TProtDFeCollectionItem>;

class TRetConsReciDFe {
public:
    // AtagGrupoMsg is the document's group tag ("NFe").
    explicit TRetConsReciDFe(const std::string& AtagGrupoMsg);

    common::TLeitor Leitor;
    // The zone a receipt time written without an offset stands in; without
    // one, the program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;
    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    std::string nRec;
    int32_t cStat = 0;
    std::string xMotivo;
    int32_t cUF = 0;
    int32_t cMsg = 0;
    std::string xMsg;

    TProtDFeCollection& ProtDFe() { return FProtDFe; }
    // Copies the given list.
    void SetProtDFe(const TProtDFeCollection& Value) { FProtDFe = Value; }

    // Appends to ProtDFe: read with a fresh object.
    bool LerXML();

private:
    std::string FtagGrupoMsg;
    TProtDFeCollection FProtDFe;
};

}  // namespace quorlen::nfecomp
