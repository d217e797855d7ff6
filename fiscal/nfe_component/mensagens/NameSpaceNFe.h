#pragma once
// The namespace of the national NF-e layouts, which every request and reply
// of the NF-e web services declares.
namespace quorlen::nfecomp {

inline constexpr const char* NAME_SPACE_NFE = "http://www.portalfiscal.inf.br/nfe";

}  // namespace quorlen::nfecomp
