#pragma once
// EDAZoSATErro: every refusal of the SAT component and its drivers.
#include "platform/Exception.h"

namespace quorlen::sat {

class EDAZoSATErro : public platform::Exception {
public:
    using Exception::Exception;
};

}  // namespace quorlen::sat
