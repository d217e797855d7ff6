#pragma once
// Secrets that pass through the SAT component (activation codes, network
// passwords) are masked before a line reaches the log, keeping the line's
// shape: the value gives way to "****", an empty value stays empty.
#include <string>
#include <string_view>

namespace quorlen::sat {

inline constexpr std::string_view kMascara = "****";

// "****" for a value, "" for none.
std::string MascararSegredo(std::string_view valor);
// The text with the content of every codigo, senha and proxy_senha element
// masked: the network configuration's wireless key and passwords. The
// elements are found as a parser sees them, whatever blanks their tags hold,
// and inside CDATA sections too, which carry the configuration in the
// integrator's commands.
std::string MascararRede(std::string_view texto);
// An integrator command with the values of its codigoDeAtivacao, novoCodigo
// and confNovoCodigo parameters masked, and the network configuration it may
// carry masked as MascararRede does.
std::string MascararComandoIntegrador(std::string_view texto);

}  // namespace quorlen::sat
