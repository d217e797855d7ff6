#include "platform/DynLib.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/ProgramFolder.h"

namespace quorlen::platform {

namespace {

std::string LoaderError() {
    const char* reason = dlerror();
    return reason ? reason : std::string();
}

// A bare name found beside the program is that file; anything else goes to
// the loader as given (a path, or a name for its search).
std::string Resolve(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    std::error_code error;
    const std::filesystem::path local = ProgramFolder() / name;
    return std::filesystem::is_regular_file(local, error) ? local.string() : name;
}

}  // namespace

DynLib::~DynLib() { Close(); }

bool DynLib::Open(const std::string& name) {
    Close();
    error_.clear();
    dlerror();
    handle_ = dlopen(Resolve(name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) error_ = LoaderError();
    return handle_ != nullptr;
}

void* DynLib::Symbol(const std::string& name) {
    error_.clear();
    if (handle_ == nullptr) {
        error_ = "no library is open";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    if (address == nullptr) error_ = LoaderError();
    return address;
}

void DynLib::Close() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace quorlen::platform
