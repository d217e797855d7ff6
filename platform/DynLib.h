#pragma once
// A shared library loaded into the process at run time, over dlopen. The
// library is opened with RTLD_NOW | RTLD_LOCAL: every symbol it needs is
// resolved at once, so a broken library fails here rather than at its first
// call, and none of its symbols is offered to libraries loaded later. One
// object holds one handle, given back by Close or the destructor; the system
// unloads the library when no handle is left.
#include <string>

namespace quorlen::platform {

class DynLib {
public:
    DynLib() = default;
    ~DynLib();
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;

    // Opens the library, closing the one held before. A name without a folder
    // is first looked for in the program folder, then by the system loader's
    // own search. False when it cannot be loaded; Error() gives the loader's
    // reason.
    bool Open(const std::string& name);
    bool IsOpen() const { return handle_ != nullptr; }
    // The address of an exported symbol; nullptr when no library is open or
    // it does not export the name (Error() gives the reason).
    void* Symbol(const std::string& name);
    void Close();

    // The loader's reason for the last failure.
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace quorlen::platform
