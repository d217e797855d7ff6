#pragma once
// Errors of the database layer: a refused connection or statement. The
// message is the server's or the client library's own text.
#include "platform/Exception.h"

namespace quorlen::platform {

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The failure left the session broken: the message begins with or carries
// "no connection to the server", and opening the connection again may help.
class EConnectionLost : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace quorlen::platform
