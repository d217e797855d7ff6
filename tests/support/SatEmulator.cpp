/*
 * Loads an emulator library and drives its device through exported C functions, looked up by name
 * at each call. Text crosses as C strings, so scripted answers and read arguments end at their
 * first NUL.
 */
#include "tests/support/SatEmulator.h"

#include <dlfcn.h>

#include <stdexcept>

namespace quorlen::test {

std::filesystem::path SatEmulatorPath() { return QUORLEN_SAT_EMULATOR; }
std::filesystem::path SatEmulatorWithoutExtrairLogsPath() { return QUORLEN_SAT_EMULATOR_SEM_EXTRAIRLOGS; }
std::filesystem::path SatEmulatorWithoutUltimaSessaoPath() { return QUORLEN_SAT_EMULATOR_SEM_ULTIMASESSAO; }

bool IsLoaded(const std::filesystem::path& library) {
    // RTLD_NOLOAD yields a handle only when the library is already resident, but that handle
    // counts as a reference; dlclose gives it back, so asking does not keep the library loaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

template <class F>
F SatEmulator::Export(const char* name) {
    void* address = library_.Symbol(name);
    if (address == nullptr) throw std::runtime_error("the SAT emulator lacks " + std::string(name));
    // F must match the exported function's real signature; nothing checks the cast.
    return reinterpret_cast<F>(address);
}

SatEmulator::SatEmulator(const std::filesystem::path& library) {
    if (!library_.Open(library.string())) throw std::runtime_error("cannot load the SAT emulator: " + library_.Error());
    Export<void (*)()>("Emulator_Reset")();
}

void SatEmulator::Script(const std::string& function, const std::string& answer) {
    Export<void (*)(const char*, const char*)>("Emulator_Script")(function.c_str(), answer.c_str());
}

int SatEmulator::Calls(const std::string& function) {
    return Export<int (*)(const char*)>("Emulator_Calls")(function.c_str());
}

std::optional<std::string> SatEmulator::Argument(const std::string& function, int index) {
    const char* value = Export<const char* (*)(const char*, int)>("Emulator_Argument")(function.c_str(), index);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace quorlen::test
