/*
 * Appends one stamped line to a log file, opening it anew for each call; a failed open raises
 * nothing and writes nothing.
 */
#include "fiscal/common/ArquivoLog.h"

#include <fstream>

#include "platform/Clock.h"
#include "platform/DateTime.h"

namespace quorlen::common {

void AnexarLinhaLog(const std::string& ArqLOG, const std::string& linha) {
    std::ofstream arquivo(ArqLOG, std::ios::binary | std::ios::app);
    arquivo << platform::FormatDateTime("dd/mm/yy hh:nn:ss:zzz", platform::Now()) << " - " << linha << "\r\n";
}

}  // namespace quorlen::common
