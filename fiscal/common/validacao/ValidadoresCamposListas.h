#pragma once
// The lists behind the field-value checks, kept apart from the rules that read
// them.
#include <span>
#include <string_view>

namespace quorlen::common::listas {

// Service-list codes as numbers (101 is item 1.01).
std::span<const int> ItensListaServico();
// Country codes of four digits, leading zeros kept.
std::span<const std::string_view> CodigosPaises();
// Municipality codes valid only as listed: their check digit breaks the rule.
std::span<const std::string_view> MunicipiosExcecao();
// State codes of the identification and the keys, 90 and 91 included.
std::span<const int> CodigosUF();
// State abbreviations of the addresses, EX included.
std::span<const std::string_view> SiglasUF();

}  // namespace quorlen::common::listas
