#pragma once
// The empty XML-Signature element that the signing back end fills in, for the
// digest algorithm of the signing facade.
#include <string>
#include <string_view>

namespace quorlen::common {

// Digest algorithms of the signing and transport facade.
enum class TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };

// SignatureMethod and DigestMethod follow the digest: RSA-SHA256/SHA-256,
// RSA-SHA512/SHA-512, RSA-SHA1/SHA-1 for any other. The attribute texts are
// written directly after the element names, so they carry their own blank.
std::string ModeloElementoAssinatura(std::string_view identificador, bool incluirX509Data,
                                     std::string_view atributosSignature, TSSLDgst digest,
                                     std::string_view atributosSignatureValue);

}  // namespace quorlen::common
