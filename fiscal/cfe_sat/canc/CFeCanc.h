#pragma once
// TCFeCanc: the cancellation of a CF-e, the "CFeCanc" document that names the
// cancelled coupon by its key and carries the identification, issuer,
// consumer and total of the cancellation. It is read from XML (SetXMLString,
// LoadFromFile) or filled field by field, and written as the full document or
// in the reduced form the application sends to the SAT device (GerarXML). It
// keeps the text it was last read from or generated as (XMLOriginal).
#include <string>

#include "fiscal/cfe_sat/DocumentoSAT.h"
#include "fiscal/cfe_sat/canc/CFeCancPartes.h"
#include "fiscal/common/Signature.h"
#include "platform/OwnedList.h"

namespace quorlen::sat {

class TCFeCanc : public TDocumentoSAT<TCFeCanc> {
public:
    TCFeCanc() = default;
    TCFeCanc(const TCFeCanc&) = delete;
    TCFeCanc& operator=(const TCFeCanc&) = delete;

    canc::TInfCFe infCFe;
    canc::Tide ide;
    canc::TEmit Emit;
    canc::TDest Dest;
    canc::TTotal Total;
    canc::TInfAdic InfAdic;
    common::TSignature signature;

    // Reads the text into the document (cleared first) and keeps it as
    // XMLOriginal: its bytes decoded as its mark or declaration says
    // (platform::DecodeXml), UTF-8 text kept byte for byte. An encoding the
    // program does not read raises platform::XmlEncodingRefused, naming it.
    // A date or time that is not digits raises the field reader's conversion
    // error, leaving the document as read so far and XMLOriginal empty.
    void SetXMLString(std::string AValue);
    // As SetXMLString, reading `documento`: AValue with its structure already
    // made (a batch's cancellation).
    void SetXMLString(std::string AValue, const common::TTextoLeitor& documento);
    // Writes the document (the reduced form with ApenasTagsAplicacao) into
    // XMLOriginal and returns it. The writer's alerts are not kept: the text
    // comes whatever they say.
    std::string GerarXML(bool ApenasTagsAplicacao);

    // infCFe, the whole of ide and the issuer, then ClearSessao.
    void Clear();
    // What belongs to one cancellation: XMLOriginal, NomeArquivo, the
    // per-cancellation part of ide, the consumer, total, observations and
    // signature. infCFe, the issuer and the device's part of ide stay.
    void ClearSessao();
};

namespace canc {

// The documents of a cancellation batch; New gives a document with
// TCFeCanc's defaults.
using TLoteCFeCancCollection = platform::OwnedList<TCFeCanc>;

}  // namespace canc

}  // namespace quorlen::sat
