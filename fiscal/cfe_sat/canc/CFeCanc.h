#pragma once
// TCFeCanc: the cancellation of a CF-e, the "CFeCanc" document that names the
// cancelled coupon by its key and carries the identification, issuer,
// consumer and total of the cancellation. It is read from XML (SetXMLString,
// LoadFromFile) or filled field by field, and written as the full document or
// in the reduced form the application sends to the SAT device (GerarXML). It
// keeps the text it was last read from or generated as (XMLOriginal).
#include <cstdint>
#include <filesystem>
#include <string>

#include "fiscal/cfe_sat/canc/CFeCancPartes.h"
#include "fiscal/common/Signature.h"
#include "platform/OwnedList.h"

namespace quorlen::sat {

class TCFeCanc {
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
    // File last loaded or saved.
    std::string NomeArquivo;

    // Writer options, kept by Clear.
    bool IdentarXML = false;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    int32_t TamanhoIdentacao = 3;

    // The text last read or generated; empty after Clear and ClearSessao.
    const std::string& XMLOriginal() const { return FXMLOriginal; }
    // XMLOriginal, or the full document generated now when it is empty.
    std::string AsXMLString();
    // Reads the text into the document (cleared first) and keeps it, byte for
    // byte, as XMLOriginal. A date or time that is not digits raises the field
    // reader's conversion error; XMLOriginal then keeps its previous value.
    void SetXMLString(const std::string& AValue);
    // The file decoded once (byte-order mark, else valid UTF-8, else
    // Windows-1252), its lines ended by CR LF, read through SetXMLString.
    // File errors raise platform::Exception.
    bool LoadFromFile(const std::filesystem::path& AFileName);
    // Writes AsXMLString as it is, replacing the file (no folder is created,
    // no line break added). File errors raise platform::Exception.
    bool SaveToFile(const std::filesystem::path& AFileName);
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

private:
    std::string FXMLOriginal;
};

namespace canc {

// The documents of a cancellation batch; New gives a document with
// TCFeCanc's defaults.
using TLoteCFeCancCollection = platform::OwnedList<TCFeCanc>;

}  // namespace canc

}  // namespace quorlen::sat
