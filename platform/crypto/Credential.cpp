/*
 * Takes over the certificate, key and chain by move; keyHolder_ is declared before key_, so member
 * destruction in reverse order frees the key while its holder still lives.
 */
#include "platform/crypto/Credential.h"

#include <utility>

namespace quorlen::platform::crypto {

Credential::Credential(X509Ptr certificate, PkeyPtr key, std::vector<X509Ptr> chain,
                       std::shared_ptr<const void> keyHolder, bool keyOnToken, bool keySupportsPss)
    : keyHolder_(std::move(keyHolder)),
      certificate_(std::move(certificate)),
      key_(std::move(key)),
      chain_(std::move(chain)),
      keyOnToken_(keyOnToken),
      keySupportsPss_(keySupportsPss) {}

}  // namespace quorlen::platform::crypto
