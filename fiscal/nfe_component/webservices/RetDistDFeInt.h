#pragma once
// TRetDistDFeInt: reads the reply of the national distribution service
// (retDistDFeInt) with the text-search reader. Each docZip item carries one
// document or event, base64 over gzip, zlib or ZIP; it is decoded and read
// into the item's summary, full document or event.
//
// The reading never raises. An item whose payload cannot be read (bad
// base64, damaged compression, a size over the limit of one item or of the
// whole reply, a field of the wrong kind), whose schema is unknown, or whose
// protocol or registration answers another document or event (not taken)
// stays in the list with what could be read of it, and the reason goes to
// Avisos; the items after it are read all the same, so that the caller never
// asks the service for the same numbers again because of one bad document.
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/common/leitura/Leitor.h"
#include "fiscal/nfe_component/webservices/DistDFeModelo.h"
#include "platform/Compression.h"
#include "platform/DateTime.h"

namespace quorlen::nfecomp {

class TRetDistDFeInt {
public:
    // AtpDFe: the document kind the reply carries ("NFe").
    explicit TRetDistDFeInt(std::string AtpDFe);
    TRetDistDFeInt(const TRetDistDFeInt&) = delete;
    TRetDistDFeInt& operator=(const TRetDistDFeInt&) = delete;

    // Its Arquivo is the reply to read.
    common::TLeitor Leitor;
    std::string versao;
    common::TpcnTipoAmbiente tpAmb = common::TpcnTipoAmbiente::taProducao;
    std::string verAplic;
    int32_t cStat = 0;
    std::string xMotivo;
    platform::TDateTime dhResp = 0;
    std::string ultNSU;
    std::string maxNSU;
    // The whole reply text.
    std::string XML;
    // One item per docZip, in the reply's order. Installing another list
    // hands it to the reply, which frees the old one.
    nfe::ReplaceableList<TdocZipCollection> docZip;
    // The decompressed documents of the reply together may take no more bytes
    // than this: a reply of many items each just under the limit of one item
    // would hold gigabytes. An item that would pass it is not read, with a
    // warning, as an item over the limit of one item is not.
    size_t LimiteDescompactado = platform::kMaxDecompressedSize;
    // One line per item that could not be read in full, and the reason a
    // reply header could not be read: "docZip NSU=<NSU>: <reason>".
    std::vector<std::string> Avisos;

    // Appends the items of Leitor.Arquivo to docZip (a reading starts on an
    // empty list). False when the text holds no retDistDFeInt or its header
    // cannot be read.
    bool LerXml();
    // Loads the file into Leitor.Arquivo and reads it; false also when the
    // file cannot be read.
    bool LerXMLFromFile(const std::filesystem::path& CaminhoArquivo);

private:
    void LerDocZip(TdocZipCollectionItem& item, common::TLeitor& doc) const;
    void LerResumoDocumento(TdocZipCollectionItem& item, common::TLeitor& doc) const;
    void LerResumoEvento(TdocZipCollectionItem& item, common::TLeitor& doc) const;
    void LerDocumentoCompleto(TdocZipCollectionItem& item, common::TLeitor& doc) const;
    void LerEventoCompleto(TdocZipCollectionItem& item, common::TLeitor& doc) const;
    void LerDetEvento(TprocEvento_DetEvento& det, common::TLeitor& doc) const;
    void LerRetEvento(TprocEvento_RetInfEvento& ret, common::TLeitor& doc) const;

    std::string FtpDFe;
};

}  // namespace quorlen::nfecomp
