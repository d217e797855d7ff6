#pragma once
// The exception hierarchy of the platform layer. Everything the library raises
// derives from Exception; messages are in Portuguese where the system speaks it.
#include <stdexcept>
#include <string>

namespace quorlen::platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Raised by range-checked containers and lists in place of std::out_of_range.
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Argument out of range") {}
};

// Raised when a text does not convert to the number or date asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Raised when the program holds no resource of the name asked for.
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& name) : Exception("Resource " + name + " not found") {}
};

// The general exception class of the utility units.
class EDAZoException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace quorlen::platform
