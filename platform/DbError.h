#pragma once
// Errors of the database layer: a refused connection or statement. The
// message is the server's or the client library's own text.
#include "platform/Exception.h"

namespace quorlen::platform {

class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace quorlen::platform
