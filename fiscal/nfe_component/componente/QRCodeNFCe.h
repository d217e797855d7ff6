#pragma once
// The QR code printed on an NFC-e: the state's consultation address carrying
// the note's key and, depending on the version and on the emission being
// offline, its data, followed by a SHA-1 hash of them under the taxpayer's
// security code (CSC), which the tax authority checks.
#include <string>

#include "fiscal/common/conversao/Conversao.h"
#include "fiscal/nfe/conversao/ConversaoNFe.h"
#include "platform/Currency.h"

namespace quorlen::nfecomp {

struct TQRCodeNFCe {
    // The state's "URL-QRCode" address for the version.
    std::string URLBase;
    nfe::TpcnVersaoQrCode Versao = nfe::TpcnVersaoQrCode::veqr200;
    int cUF = 0;
    common::TpcnTipoAmbiente TipoAmbiente = common::TpcnTipoAmbiente::taHomologacao;
    // Only its digits count.
    std::string ChaveNFe;
    std::string Destinatario;
    // As the document writes dhEmi: "2024-05-14T18:42:07-03:00".
    std::string DataHoraEmissao;
    platform::Currency ValorTotalNF;
    platform::Currency ValorTotalICMS;
    std::string DigestValue;
    // The CSC's identifier, a number (anything else counts as 0).
    std::string IdCSC;
    std::string CSC;
};

// The QR code's address. Raises EDAZoNFeException when the CSC is empty: a
// hash without it can never match at the authority.
std::string MontarURLQRCode(const TQRCodeNFCe& QRCode);

}  // namespace quorlen::nfecomp
