#pragma once
// The INI form of a CF-e: sections named after the coupon's groups, one key
// per field, and sections numbered with three digits (Produto001, ICMS001,
// pag001, ObsFisco001...) for the items, their taxes and observations, the
// payments and the tax authority's observations. TCFe::LoadFromIni reads one;
// GerarIniCFe writes one. The two sides share most names but are not exact
// mirrors: the reader also accepts other key names and takes some values from
// other sections than the writer puts them in.
#include <string>

#include "fiscal/cfe_sat/cfe/CFe.h"

namespace quorlen::sat {

// The INI text of the coupon, lines ended by CR LF, no blank line between
// sections. Every section is written, also when its values are empty or 0,
// except the numbered ones of an empty list. Numbers are written with "." as
// the decimal separator: money without trailing zeros, floating-point values
// in their shortest form; the emission moment as "dd/mm/yyyy hh:nn:ss", or
// "dd/mm/yyyy" at midnight. The document is not changed.
std::string GerarIniCFe(const TCFe& CFe);

}  // namespace quorlen::sat
