/*
 * Assembles the QR code address around one parameter string used twice: hashed with SHA-1 after
 * the token id and the CSC are appended, then written into the address with the token id and the
 * hash. The CSC enters the hash but not the address. veqr200 gives positional fields separated by
 * "|"; any other version gives named query parameters. Field order and letter case are part of
 * what is hashed, so a change to either changes the hash.
 */
#include "fiscal/nfe_component/componente/QRCodeNFCe.h"

#include "fiscal/nfe_component/componente/NFeException.h"
#include "platform/Base64.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/crypto/Digest.h"

namespace quorlen::nfecomp {

namespace {

// The states whose authorities take the hexadecimal forms in lower case.
bool HexMinusculo(int cUF) { return cUF == 35 || cUF == 41 || cUF == 50; }

// Applies the state's letter case to the digest and the emission date. The final hash bypasses
// this function and stays in upper case for every state.
std::string Hex(const std::string& bytes, int cUF) {
    const std::string hex = platform::HexUpper(bytes);
    return HexMinusculo(cUF) ? platform::LowerCaseAscii(hex) : hex;
}

}  // namespace

std::string MontarURLQRCode(const TQRCodeNFCe& QRCode) {
    if (QRCode.CSC.empty())
        throw EDAZoNFeException(
            "CSC (Código de Segurança do Contribuinte) não informado: o QR-Code da NFC-e não pode ser gerado sem "
            "ele. Informe o CSC e o seu identificador (IdCSC) na configuração.");

    const bool versao2 = QRCode.Versao == nfe::TpcnVersaoQrCode::veqr200;
    const std::string chave = platform::OnlyNumber(QRCode.ChaveNFe);
    const std::string destinatario = platform::Trim(QRCode.Destinatario);
    const std::string ambiente = common::TipoAmbienteParaTexto(QRCode.TipoAmbiente);
    const std::string digestHex = Hex(QRCode.DigestValue, QRCode.cUF);
    const int idCSC = platform::StrToIntDef(platform::Trim(QRCode.IdCSC), 0);
    // An IdCSC of "000001" becomes "1" in version 2 and "000001" otherwise. The hash and the
    // address must carry this same text.
    const std::string idToken = versao2 ? std::to_string(idCSC) : platform::IntToStrZero(idCSC, 6);
    const std::string total = QRCode.ValorTotalNF.Format(2);

    std::string parametros;
    if (versao2) {
        // Both layouts end exactly where idToken is appended, here after a "|". Copy counts from
        // 1, so characters 9 and 10 of "2024-05-14T18:42:07-03:00" give the day, "14".
        parametros = chave + "|2|" + ambiente + "|";
        // Offline emission (type 9 in the key) carries what the authority has
        // not seen yet: the day, the total and the digest.
        if (platform::Copy(chave, 35, 1) == "9")
            parametros += platform::Copy(QRCode.DataHoraEmissao, 9, 2) + "|" + total + "|" + digestHex + "|";
    } else {
        parametros = "chNFe=" + chave + "&nVersao=100&tpAmb=" + ambiente;
        if (!destinatario.empty()) parametros += "&cDest=" + destinatario;
        parametros += "&dhEmi=" + Hex(QRCode.DataHoraEmissao, QRCode.cUF) + "&vNF=" + total +
                      "&vICMS=" + QRCode.ValorTotalICMS.Format(2) + "&digVal=" + digestHex + "&cIdToken=";
    }
    const std::string hash = platform::HexUpper(
        platform::crypto::Digest(platform::crypto::DigestAlgorithm::Sha1, parametros + idToken + QRCode.CSC));

    if (versao2) {
        // A base address that already holds "?p=" is continued as it stands.
        const std::string inicio = platform::Pos("?p=", QRCode.URLBase) > 0 ? "" : "?p=";
        return QRCode.URLBase + inicio + parametros + idToken + "|" + hash;
    }
    const std::string separador = platform::Pos("?", QRCode.URLBase) > 0 ? "&" : "?";
    return QRCode.URLBase + separador + parametros + idToken + "&cHashQRCode=" + hash;
}

}  // namespace quorlen::nfecomp
