#pragma once
// The exception of the fiscal-document layers. Messages reach the user as they
// are written, in Portuguese.
#include <string>

#include "platform/Exception.h"

namespace quorlen::common {

class EDAZoDFeException : public platform::EDAZoException {
public:
    explicit EDAZoDFeException(const std::string& msg) : platform::EDAZoException(msg) {}
    // Takes the message as it is; the integer only tells this form apart from
    // the one above, for the callers that name it.
    EDAZoDFeException(const std::string& msg, int /*dummy*/) : platform::EDAZoException(msg) {}
};

// Raised by the certificate code when a certificate refuses to export its key.
class EDAZoDFeExceptionNoPrivateKey : public EDAZoDFeException {
public:
    using EDAZoDFeException::EDAZoDFeException;
};

}  // namespace quorlen::common
