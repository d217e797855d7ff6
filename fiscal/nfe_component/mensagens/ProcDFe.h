#pragma once
// TProcDFe: the authorisation protocol of one fiscal document and the writer
// of the document-with-protocol group (nfeProc around NFe and protNFe for the
// NF-e; the tags are given at creation, so any document kind fits). The
// protocol comes ready-made (XML_prot, with XML_DFe), or is built from a
// saved receipt-query reply, a saved status-query reply or the object's own
// fields, the document then being read from PathDFe.
#include <optional>
#include <string>

#include "fiscal/common/leitura/DOMLeitura.h"
#include "platform/DateTime.h"
#include "platform/TimeZone.h"

namespace quorlen::nfecomp {

class TProcDFe {
public:
    // AVersao is written in the versao attributes, ANameSpace as it stands in
    // the group's start tag (xmlns="…"), AtagGrupo names the group ("nfeProc")
    // and AtagDFe the document ("NFe").
    TProcDFe(const std::string& AVersao, const std::string& ANameSpace, const std::string& AtagGrupo,
             const std::string& AtagDFe);
    TProcDFe(const TProcDFe&) = delete;
    TProcDFe& operator=(const TProcDFe&) = delete;

    std::string PathDFe;
    std::string PathRetConsReciDFe;
    std::string PathRetConsSitDFe;
    std::string Id;
    common::TDAZoTipoAmbiente tpAmb = common::TDAZoTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chDFe;
    platform::TDateTime dhRecbto = 0;
    // Its UTC offset ("-03:00"), as read; empty when unknown.
    std::string FusoDhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    int cMsg = 0;
    std::string xMsg;
    std::string XML_DFe;
    std::string XML_prot;
    // The zone a receipt time without FusoDhRecbto is written in; without
    // one, the program-wide configuration.
    std::optional<platform::TTimeZoneConf> TimeZoneConf;

    // Every property above; the four values of the constructor stay.
    void Assign(const TProcDFe& Source);
    // The group around the document and its protocol; "" when either text is
    // missing, when only one was given beforehand, or when the document has
    // no "<" + tag + " xmlns" element. When neither text was given both are
    // built first (and kept). Raises platform::Exception "Arquivo não
    // encontrado" for a missing document or protocol file and "Numero da
    // chave da DFe:Nenhum valor informado" for a document without key.
    std::string GerarXML();

private:
    void ReunirTextos();

    std::string FVersao;
    std::string FNameSpace;
    std::string FtagGrupo;
    std::string FtagDFe;
};

}  // namespace quorlen::nfecomp
