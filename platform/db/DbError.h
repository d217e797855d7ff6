#pragma once
// Errors of the database layer: a refused connection or statement. The
// message is the server's or the client library's own text; the SQLSTATE
// tells the kind of failure without reading that text.
#include <string>

#include "platform/Exception.h"

namespace quorlen::platform {

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const std::string& message, std::string sqlState = {})
        : Exception(message), sqlState_(std::move(sqlState)) {}

    // The five-character SQLSTATE: the server's for a refused statement. A
    // connection that could not be opened has no code from the server, so it
    // gets the one of its state: "28P01" when the server asked for a password
    // (none was found, or the one given was refused; a server that refuses
    // the session after accepting the password also counts), else "08001".
    // A broken session is "08006", a statement without any session "08003".
    // Empty for a misuse of the layer (a closed dataset, a missing field).
    const std::string& SqlState() const { return sqlState_; }

private:
    std::string sqlState_;
};

// The failure left the session broken: the message begins with or carries
// "no connection to the server", and opening the connection again may help.
// Its SQLSTATE is always of class 08.
class EConnectionLost : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace quorlen::platform
