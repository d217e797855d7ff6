#pragma once
// The enumerations of the signing and transport facade.
#include "fiscal/common/xml/XmlTextoAssinatura.h"

namespace quorlen::nfecomp {

// Cryptography and certificate back end.
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
// HTTP back end.
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
// XML-signature back end.
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
// The combined choice the configuration keeps.
enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomIndy, libWinCrypt, libCustom };
// A3: smart card or token.
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };
using common::TSSLDgst;
enum class TSSLHashOutput { outHexa, outBase64, outBinary };
enum class TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
// The TLS version the HTTP back end asks for.
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };

}  // namespace quorlen::nfecomp
