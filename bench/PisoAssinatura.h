#pragma once
// What any signer of an NF-e must do, the native floor its signing is held
// to: parsing the text, canonicalising infNFe in context, its SHA-1 and one
// RSA-2048 signature of a SignedInfo-sized text.
#include <libxml/tree.h>

#include <memory>
#include <string>

#include "platform/crypto/Credential.h"
#include "platform/crypto/Pkcs12.h"

namespace quorlen::bench {

// The first element of that name from `no` on, its children before its
// siblings.
xmlNodePtr ElementoXml(xmlNodePtr no, const char* nome);

class PisoAssinatura {
public:
    // With the benchmarks' A1 (Pfx()).
    PisoAssinatura();
    void Assinar(const std::string& xml) const;

private:
    std::shared_ptr<const platform::crypto::Credential> credencial_;
    std::string signedInfo_;
};

}  // namespace quorlen::bench
