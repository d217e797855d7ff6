#pragma once
// Data built into the program (the tax authorities' service table and the
// like): bytes registered under a name and found again by that name without
// regard to letter case, as the program's raw-data resources are found.
//
//   platform::RegisterResource("DAZoNFeServicos", texto);
//   std::string bytes = platform::ReadResource("DAZONFESERVICOS");
#include <string>
#include <string_view>

namespace quorlen::platform {

// Registers bytes under name; a later registration of the same name replaces
// the earlier one. Safe to call from several threads and during static
// initialisation.
void RegisterResource(std::string_view name, std::string_view bytes);
// The bytes registered under name; raises EResNotFound when there are none.
std::string ReadResource(std::string_view name);

}  // namespace quorlen::platform
