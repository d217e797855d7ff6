#pragma once
// The exception of the NF-e component and what it builds on (document set,
// INI form, web services).
#include <string>

#include "fiscal/common/DFeException.h"

namespace quorlen::nfecomp {

class EDAZoNFeException : public common::EDAZoDFeException {
public:
    using common::EDAZoDFeException::EDAZoDFeException;
};

}  // namespace quorlen::nfecomp
