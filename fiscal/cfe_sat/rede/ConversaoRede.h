#pragma once
// The enumerations of a SAT device's network settings with their codes in the
// "config" document, run through the shared code-table engine: an unknown
// code reads as the first member with ok false, a member without a row writes
// the empty text.
#include <string>
#include <string_view>

namespace quorlen::sat {

enum class TTipoInterface { infETHE, infWIFI };

enum class TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };

enum class TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };

std::string InterfaceRedeTexto(TTipoInterface valor);
TTipoInterface InterfaceRedeDeTexto(bool& ok, std::string_view texto);

// segNONE is the empty code.
std::string SegurancaRedeTexto(TSegSemFio valor);
TSegSemFio SegurancaRedeDeTexto(bool& ok, std::string_view texto);

std::string TipoLanTexto(TTipoLan valor);
TTipoLan TipoLanDeTexto(bool& ok, std::string_view texto);

}  // namespace quorlen::sat
