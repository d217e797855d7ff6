#pragma once
// TCFe: one CF-e (model 59), the fiscal coupon a SAT device issues, in memory.
// It is filled from XML (SetXMLString, LoadFromFile), from INI or field by
// field, and written out as the full coupon or as the sale data the
// application sends to the device (GerarXML). It keeps the text it was last
// read from or generated as (XMLOriginal). Texts are UTF-8 throughout.
#include <string>

#include "fiscal/cfe_sat/DocumentoSAT.h"
#include "fiscal/cfe_sat/cfe/CFeAdicionais.h"
#include "fiscal/cfe_sat/cfe/CFeIdentificacao.h"
#include "fiscal/cfe_sat/cfe/CFeItens.h"
#include "fiscal/cfe_sat/cfe/CFePagamento.h"
#include "fiscal/cfe_sat/cfe/CFeParticipantes.h"
#include "fiscal/cfe_sat/cfe/CFeTotais.h"
#include "fiscal/common/Signature.h"
#include "platform/OwnedList.h"

namespace quorlen::sat {

class TCFe : public TDocumentoSAT<TCFe> {
public:
    // Every part made and cleared, the writer options at their defaults.
    TCFe();
    TCFe(const TCFe&) = delete;
    TCFe& operator=(const TCFe&) = delete;

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TMPCollection Pagto;
    TInfAdic InfAdic;
    // Tax-authority observations at infCFe level (layouts from 0.08).
    TobsFiscoCollection obsFisco;
    common::TSignature signature;

    // Writer option, kept by Clear: street numbers of one or two digits are
    // written with three.
    bool AjustarTagNro = true;

    // Reads the text into the document (the reader decides whether the
    // document is cleared first) and keeps it as XMLOriginal: its bytes
    // decoded as its mark or declaration says (platform::DecodeXml), UTF-8
    // text kept byte for byte. A text declaring UTF-8 reaches the reader
    // without its declaration. An encoding the program does not read raises
    // platform::XmlEncodingRefused, naming it. Errors of the reader pass
    // through; the fields read until then stay and XMLOriginal keeps its
    // previous value.
    void SetXMLString(std::string AValue);
    // As SetXMLString, reading `documento`: AValue as the reader takes it,
    // with its structure already made (a batch's coupon).
    void SetXMLString(std::string AValue, const common::TTextoLeitor& documento);
    // Writes the document (the sale data alone with ApenasTagsAplicacao),
    // declared UTF-8, into XMLOriginal and returns it. The writer's alerts
    // are not kept: the text comes whatever they say.
    std::string GerarXML(bool ApenasTagsAplicacao);
    // Reads the INI form of a coupon (fiscal/cfe_sat/ini/CFeIni.h), given as
    // text or as the name of its file, into the document without clearing it
    // first: absent values keep or take their defaults, and items, payments
    // and observations are appended. A text that is neither INI content nor
    // a file name, and a missing file, raise EDAZoException and leave the
    // document as it was. An error while reading the sections clears the
    // document and gives false.
    bool LoadFromIni(const std::string& IniArquivoOuString);

    // infCFe, the whole of ide and the issuer, then ClearSessao.
    void Clear();
    // What belongs to one sale: XMLOriginal, NomeArquivo, the per-sale part
    // of ide, the customer, delivery, items, totals, payments, additional
    // information, observations and signature. infCFe, the issuer and the
    // device's part of ide stay.
    void ClearSessao();
};

// A batch of whole documents; New gives a document with TCFe's defaults.
using TLoteCFeCollection = platform::OwnedList<TCFe>;

}  // namespace quorlen::sat
