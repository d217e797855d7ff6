#pragma once
// The log file of the fiscal components: one line per entry, stamped with
// the moment it was written.
#include <string>

namespace quorlen::common {

// Appends "dd/mm/yy hh:nn:ss:zzz - linha" and CR LF to the file, creating it
// (not its folder) when missing. A log that cannot be written never stops the
// work it records: the line is then lost.
void AnexarLinhaLog(const std::string& ArqLOG, const std::string& linha);

}  // namespace quorlen::common
