#pragma once
// The SAT device emulator (tests/support/sat_emulator) as a test sees it:
// where its three builds lie, and a handle that scripts the device's answers
// and reads what it received. The handle keeps the library loaded while it
// lives; the component under test, opening the same file, reaches the same
// device. Let the handle go before checking that the component has unloaded
// the library.
//
//   test::SatEmulator device;                       // a fresh device
//   device.Script("EnviarDadosVenda", "123|06000|...");
//   sat.SetNomeDLL(test::SatEmulatorPath().string());
//   ... run the command ...
//   device.Argument("EnviarDadosVenda", 2);         // the sale data as received
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DynLib.h"

namespace quorlen::test {

std::filesystem::path SatEmulatorPath();
// The builds that lack ExtrairLogs and ConsultarUltimaSessaoFiscal.
std::filesystem::path SatEmulatorWithoutExtrairLogsPath();
std::filesystem::path SatEmulatorWithoutUltimaSessaoPath();

// True when the library file is loaded in the process now.
bool IsLoaded(const std::filesystem::path& library);

class SatEmulator {
public:
    // Loads the library and resets its device.
    explicit SatEmulator(const std::filesystem::path& library = SatEmulatorPath());

    // The next call of the command answers this text.
    void Script(const std::string& function, const std::string& answer);
    // Calls of the command since the reset.
    int Calls(const std::string& function);
    // Argument `index` of the command's last call, as received (integers in
    // decimal); nullopt when there was no such call or argument.
    std::optional<std::string> Argument(const std::string& function, int index);

private:
    template <class F>
    F Export(const char* name);

    platform::DynLib library_;
};

}  // namespace quorlen::test
