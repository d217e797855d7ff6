#pragma once
// TProcNFe: joins an authorised NF-e and its authorisation protocol into the
// nfeProc document. The NF-e and the protocol come ready-made (XML_NFe and
// XML_prot), or the NF-e from a file and the protocol from a saved receipt-query
// reply, a saved status-query reply or the object's own protocol fields.
#include <optional>
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/escrita/Gerador.h"
#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace quorlen::nfe {

// Every property of the join but its field writer: what a copy takes and what
// a comparison looks at.
struct TCamposProcNFe {
    std::string PathNFe;
    // Saved receipt-query reply holding one or more protNFe groups.
    std::string PathRetConsReciNFe;
    // Saved status-query reply.
    std::string PathRetConsSitNFe;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chNFe;
    platform::TDateTime dhRecbto = 0;
    // The UTC offset dhRecbto was read with; empty when it was set here.
    std::string FusoDhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    // Layout version written in the versao attributes ("4.00").
    std::string Versao;
    int cMsg = 0;
    std::string xMsg;
    std::string XML_NFe;
    std::string XML_prot;

    bool operator==(const TCamposProcNFe&) const = default;
};

class TProcNFe : public TCamposProcNFe {
public:
    TProcNFe() = default;
    TProcNFe(const TProcNFe&) = delete;
    TProcNFe& operator=(const TProcNFe&) = delete;

    // Holds the nfeProc text and the alerts.
    common::TGerador Gerador;
    // The zone a receipt time from the fields without FusoDhRecbto is written
    // in; without one, the program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Builds nfeProc into Gerador.ArquivoFormatoXML; true when no alert was
    // raised. When both XML texts are empty it first gathers them from the
    // files or the fields and keeps them for later calls.
    bool GerarXML();
    // Copies every property but the field writer.
    void Assign(const TProcNFe& Source);

private:
    void ReunirTextos();
    std::string ProtocoloDoRecibo();
    std::string ProtocoloDaSituacao();
    std::string ProtocoloDosCampos() const;
};

}  // namespace quorlen::nfe
